#!/usr/bin/env bash
# The mouse wheel over the tape scrolls it while the keyboard stays with
# the main window: 20 lines with 12 visible show 9 to 20; one notch up
# shows 6 to 17, and Tab then selects the top visible line, 6.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

install_windir "HistLines=12"
put_clipboard "$(seq 1 20)"
start_calculator
keys shift+Insert
# Button 4 is a notch of the wheel away from the user, over the tape.
xdotool mousemove --window "$window" 60 80 click 4
sleep 0.5
shot calculator-tape-wheeled
type_text "5"
expect_entry "5"
keys Tab
mark_clipboard
keys ctrl+Insert
wait_clipboard_is $'6\t =\n'
exit_calculator
echo "calculator: the wheel scrolls the tape, the keyboard stays"
