#!/usr/bin/env bash
# Two calculators in one session: the second is active; a program of the
# session activates the first one's main window through the session, and
# the window manager shows it active (_NET_ACTIVE_WINDOW on the root).
set -euo pipefail
nubrik="$1"
activator="$2"
shots="$3"
source "$(dirname "$0")/desktop_lib.sh"

pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; wait "$pid" 2> /dev/null || true; done; desktop_cleanup' EXIT

active_window() {
  xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'
}

# Waits until the window manager's active window is the given one.
wait_active() {
  local want="$1" id
  for _ in $(seq 100); do
    id="$(active_window)"
    [ -n "$id" ] && [ $((id)) -eq $(($want)) ] && return 0
    sleep 0.1
  done
  fail "window $want is not active (the active window is ${id:-none})"
}

# Each calculator has a Windows directory of its own, so each one starts as
# the first run after installing does (with its warning).
start_calculator() {
  mkdir -p "$work/windir-$1"
  WINDIR="$work/windir-$1" "$nubrik" > "$work/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  local warning
  warning="$(wait_window "^Warning$")"
  activate "$warning"
  keys Return
}

start_calculator first
first="$(wait_window_of_class Nubrik "Vesk's Nubrik")"
start_calculator second
second="$(wait_window_of_class Nubrik "Vesk's Nubrik")"
activate "$second"
wait_active "$second"

"$activator" Nubrik > "$work/activator.log" 2>&1 || { cat "$work/activator.log" >&2; fail "the activator failed ($?)"; }
wait_active "$first"
shot nubrik-session-activation
echo "PASS: the first calculator was activated through the session"
