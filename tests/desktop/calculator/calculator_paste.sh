#!/usr/bin/env bash
# Pasting what another program put on the desktop clipboard: Paste
# (Shift+Insert) picks numbers and their operators out of a sentence,
# Paste Only Numbers gives every number the mark "#", and the Paste items
# are usable only while the clipboard holds text (checked when the
# calculator is activated again). The tape is read back through Copy.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

install_windir
# Only an image on the clipboard: nothing to paste.
import -window root "$work/screen.png"
xclip -selection clipboard -t image/png -i "$work/screen.png"
start_calculator
menu e
shot calculator-edit-menu-no-text
keys Escape Escape
# Paste is grayed, so its key does nothing: no "Unable to get applicable
# input." box a moment later, and the tape below holds only what is pasted
# afterwards.
keys shift+Insert
sleep 1
xdotool search --all --onlyvisible --pid "$program_pid" --name "^Error$" > /dev/null 2>&1 \
  && fail "Shift+Insert pasted while the clipboard held no text"

with_other_program_active put_clipboard 'Total: 12 apples 7'
menu e
shot calculator-edit-menu-text
keys Escape Escape
keys shift+Insert
# 12 takes the first operator character after it (the "l" of apples); 7
# has none and is taken as "=".
expect_tape $'12\t l\n7\t =\n'

# The tape the calculator copied pastes back into the same lines.
keys shift+Insert
expect_tape $'12\t l\n7\t =\n12\t l\n7\t =\n'

# Paste Only Numbers (Edit > Special) keeps the sign of -3 and marks both.
with_other_program_active put_clipboard $'5\n-3\n'
menu e s p
expect_tape $'12\t l\n7\t =\n12\t l\n7\t =\n5\t #\n-3\t #\n'
exit_calculator
echo "calculator: Paste and Paste Only Numbers take text from another program"
