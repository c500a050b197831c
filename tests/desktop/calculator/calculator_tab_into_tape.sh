#!/usr/bin/env bash
# Tab moves the focus into the tape list with its top visible line
# selected (Copy then holds just that line); a digit typed there goes to
# the calculator, and the focus is back on the main window, so the next
# digit extends the same entry.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

install_windir
start_calculator
type_text "12+30="
keys Tab
shot calculator-tab-into-tape
mark_clipboard
keys ctrl+Insert
wait_clipboard_is $'12\t +\n'

type_text "7"
expect_entry "7"
type_text "8"
expect_entry "78"
# The calculation goes on from the typed entry: 78 + 2 = 80.
type_text "+2="
expect_entry "80"
exit_calculator
echo "calculator: Tab into the tape, and typing there goes back to the calculator"
