#!/usr/bin/env bash
# The main window's components on the desktop: every component shown, then
# each bar hidden from Configure > Components by keys and the tape hidden in
# the Tape Configuration dialog, each change making the window shorter, so
# that only the entry line is left and still works. Then a tape of 20 lines
# with 12 visible, lines selected with Shift+arrows in the list: Copy holds
# exactly those. Screenshots of each state.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

install_windir
start_calculator
type_text "12+30="
shot calculator-all-components
height="$(window_height)"

# Letters of Memory, Statistics, Functions, Trigonometry, Finance, Number Pad.
for letter in m s f r i n; do
  menu c c "$letter"
  height="$(wait_height_change "$height")"
done
menu c c t
dialog="$(wait_window_of_class Nubrik "Tape Configuration")"
activate "$dialog"
# The focus starts on "Show List?": Space unchecks it, Enter is OK.
keys space
keys Return
wait_height_change "$height" > /dev/null
activate "$window"
type_text "5"
expect_entry "5"
shot calculator-entry-line-only
exit_calculator

# 20 lines, 12 of them visible: Tab selects the top visible one (9), and
# Shift+Down three times extends the selection to 12.
install_windir "HistLines=12"
put_clipboard "$(seq 1 20)"
start_calculator
keys shift+Insert
keys Tab
keys shift+Down shift+Down shift+Down
shot calculator-tape-selection
mark_clipboard
keys ctrl+Insert
wait_clipboard_is $'9\t =\n10\t =\n11\t =\n12\t =\n'
# Shift+Up takes the last one back.
keys shift+Up
mark_clipboard
keys ctrl+Insert
wait_clipboard_is $'9\t =\n10\t =\n11\t =\n'
exit_calculator
echo "calculator: components shown and hidden; selecting tape lines with Shift+arrows"
