#!/usr/bin/env bash
# Showing and hiding a bar is a layout of the program's own: the window
# ends exactly at the height the layout asked for, so the tape keeps its
# lines however often a bar is toggled. A drag of the frame by the user
# still snaps to whole tape lines.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

# The window manager's size hints: base height and height step.
height_hints() {
  xprop -id "$window" WM_NORMAL_HINTS | awk '
    /program specified base size/ { base = $NF }
    /program specified resize increment/ { step = $NF }
    END { print base, step }'
}

install_windir
start_calculator
type_text "1+2+3+4+5+6+7+8="
full="$(window_height)"

# Memory hidden, shown, hidden, shown: two heights only, and the same two
# every time round.
menu c c m
without="$(wait_height_change "$full")"
for round in 1 2 3; do
  menu c c m
  now="$(wait_height_change "$without")"
  sleep 0.5  # a second configure from the window manager would come now
  now="$(window_height)"
  [ "$now" = "$full" ] || fail "round $round: showing the memory bar gave $now px, not the $full px it had"
  menu c c m
  now="$(wait_height_change "$full")"
  sleep 0.5
  now="$(window_height)"
  [ "$now" = "$without" ] || fail "round $round: hiding the memory bar gave $now px, not $without px"
done
shot calculator-bar-toggled

# The hints describe the window's own height: a whole number of tape
# lines above the base.
read -r base step <<< "$(height_hints)"
[ -n "$base" ] && [ -n "$step" ] && [ "$step" -gt 0 ] || fail "no height step in the size hints"
[ $(( (without - base) % step )) = 0 ] || fail "height $without is not base $base plus whole steps of $step"

# A drag to a height between two lines ends on a whole line.
xdotool windowsize "$window" "$(xwininfo -id "$window" | awk '/^  Width:/ { print $2 }')" $((without + step + step / 2))
sleep 1
now="$(window_height)"
[ $(( (now - base) % step )) = 0 ] || fail "a resize to $((without + step + step / 2)) px ended at $now px, between two lines"
exit_calculator
echo "calculator: toggling a bar keeps the window's height and the tape's lines"
