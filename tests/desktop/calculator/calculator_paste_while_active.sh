#!/usr/bin/env bash
# Text that another program puts on the clipboard while the calculator
# stays the active window (a clipboard manager, a command-line tool) can be
# pasted at once: Shift+Insert and Ctrl+V look at the clipboard as it is
# now, not as it was when the window was last activated.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

install_windir
# Only an image on the clipboard when the calculator starts: Paste is grayed.
import -window root "$work/screen.png"
xclip -selection clipboard -t image/png -i "$work/screen.png"
start_calculator

# xclip takes the clipboard without a window of its own: the calculator
# stays active throughout.
put_clipboard '40 + 2'
[ "$(xdotool getactivewindow)" = "$window" ] || fail "the calculator lost the focus to xclip"
keys shift+Insert
expect_tape $'40\t +\n2\t =\n'

put_clipboard '5'
[ "$(xdotool getactivewindow)" = "$window" ] || fail "the calculator lost the focus to xclip"
keys ctrl+v
expect_tape $'40\t +\n2\t =\n5\t =\n'

# Back to an image: the key does nothing (no "Unable to get applicable
# input." box), and the Edit menu shows Paste grayed.
xclip -selection clipboard -t image/png -i "$work/screen.png"
sleep 0.5
keys shift+Insert
sleep 1
xdotool search --all --onlyvisible --pid "$program_pid" --name "^Error$" > /dev/null 2>&1 \
  && fail "Shift+Insert pasted while the clipboard held no text"
menu e
shot calculator-paste-while-active-no-text
keys Escape Escape
# A copy by the calculator takes the clipboard from the xclip that serves
# the image, which then ends.
expect_entry 0
exit_calculator
echo "calculator: Paste takes text put on the clipboard while the window stays active"
