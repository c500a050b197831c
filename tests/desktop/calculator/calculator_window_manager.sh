#!/usr/bin/env bash
# What the window manager offers and how owned windows stack: the
# start-up About box stays above the main window when the main window is
# clicked, goes with it when it is minimised and comes back with it; a
# dialog can be neither resized nor maximised; the main window can be
# minimised and resized, and a maximise (which openbox offers for any
# window whose frame can be dragged) leaves its size as it was.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }
# The window's place in the manager's stacking order, bottom first.
stacking_position() {
  local id list i=0
  id="$(printf '0x%x' "$1")"
  list="$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g')"
  for entry in $list; do
    [ "$((entry))" = "$(($1))" ] && { echo "$i"; return; }
    i=$((i + 1))
  done
  echo -1
}
visible() { xwininfo -id "$1" | grep -q "Map State: IsViewable"; }

install_windir
start_program "$nubrik"
window="$(wait_window_of_class Nubrik "Vesk's Nubrik")"
splash="$(wait_window "^About Nubrik$")"
# A click on the main window's entry line while the box shows.
xdotool mousemove --window "$window" 100 205 click 1
sleep 0.5
[ "$(stacking_position "$splash")" -gt "$(stacking_position "$window")" ] || fail "the start-up box fell behind the main window"
shot calculator-splash-above-main

actions "$window" | grep -q _NET_WM_ACTION_MINIMIZE || fail "the main window cannot be minimised"
actions "$window" | grep -q _NET_WM_ACTION_RESIZE || fail "the main window cannot be resized"

# Minimised, the main window takes the box along; restored, it brings it back.
xdotool windowminimize --sync "$window"
for _ in $(seq 30); do visible "$splash" || break; sleep 0.1; done
visible "$splash" && fail "the start-up box stayed on the screen while the main window is minimised"
sleep 3.5  # longer than the box's three seconds: it waits while hidden
xdotool windowactivate --sync "$window" > /dev/null 2>&1 || true
for _ in $(seq 30); do visible "$splash" && break; sleep 0.1; done
visible "$splash" || fail "the start-up box did not come back with the main window"
wait_window_gone "^About Nubrik$"

# A double click on the caption is openbox's maximise: the window keeps its
# height and the tape its lines.
activate "$window"
height="$(window_height)"
left="$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $NF }')"
top="$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $NF }')"
xdotool mousemove $((left + 60)) $((top - 8)) click --repeat 2 --delay 80 1
sleep 1.5
[ "$(window_height)" = "$height" ] || fail "a maximise made the main window $(window_height) px tall, not $height px"
xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED && fail "the main window stayed maximised"

activate "$window"
menu c c t
dialog="$(wait_window_of_class Nubrik "Tape Configuration")"
sleep 0.5
dialog_actions="$(actions "$dialog")"
case "$dialog_actions" in *MAXIMIZE*|*RESIZE*) fail "the dialog offers to resize or maximise: $dialog_actions" ;; esac
keys Escape
wait_window_gone "^Tape Configuration$"
exit_calculator
echo "calculator: owned windows stay above and go with their owner; dialogs keep their size"
