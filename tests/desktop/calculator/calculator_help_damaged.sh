#!/usr/bin/env bash
# A damaged help file: Help > Getting Started starts the viewer, which says
# the file is damaged; ending the calculator while that message is up ends
# the viewer too, and so does killing the calculator outright.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

viewer_gone() {
  local pid="$1" state
  for _ in $(seq 100); do
    state="$(awk '{ print $3 }' "/proc/$pid/stat" 2> /dev/null || echo gone)"
    { [ "$state" = gone ] || [ "$state" = Z ]; } && return 0
    sleep 0.1
  done
  return 1
}

open_damaged_help() {
  menu h g
  box="$(timeout 20 xdotool search --sync --onlyvisible --name "^Nubrik Help\$" 2> /dev/null | head -n 1)" \
    || fail "the viewer showed no message about the damaged file"
  viewer_pid="$(xdotool getwindowpid "$box")"
}

install_windir
printf 'NUBRIK\0\1\2\3 not a help file\n' > "$WINDIR/nubrik.hlp"
start_calculator
wait_window_gone "^About Nubrik$"
open_damaged_help
sleep 0.5
shot calculator-help-damaged
exit_calculator
viewer_gone "$viewer_pid" || fail "the help viewer still runs after the calculator ended"

start_calculator
wait_window_gone "^About Nubrik$"
open_damaged_help
kill -KILL "$program_pid"
wait "$program_pid" 2> /dev/null || true
program_pid=""
viewer_gone "$viewer_pid" || fail "the help viewer still runs after the calculator was killed"
echo "calculator: a damaged help file is reported and its viewer ends with the calculator"
