#!/usr/bin/env bash
# Real input into the probe program: typed text reaches the edit field
# (with the keypad's decimal point), an accelerator works, a click presses
# a button, a resize by the window manager reaches the program as WM_SIZE,
# keep-on-top becomes the window manager's "above" state, and File > Exit
# chosen with the mouse ends the program with exit code 0.
set -euo pipefail
probe="$1"
shots="$2"
source "$(dirname "$0")/desktop_lib.sh"

log="$work/probe.log"
export NUBRIK_PROBE_LOG="$log"
start_program "$probe"
window="$(wait_window "Nubrik Desktop Probe")"
activate "$window"
shot probe-start

xdotool type --delay 60 "12"
keys KP_Decimal KP_5 KP_Add 3
shot probe-typed
keys F5
wait_log "^text 12.5+3$" "$log"

# A real click on the OK button (below the menu bar, about 20 pixels high).
xdotool mousemove --window "$window" 55 86 click 1
wait_log "^command 11$" "$log"

xdotool windowsize --sync "$window" 420 240 || fail "the window could not be resized"
wait_log "^size 420 " "$log"

keys alt+f
shot probe-menu-file
keys t
for _ in $(seq 50); do
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && break
  sleep 0.1
done
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "keep on top did not reach the window manager"

# The menu by mouse: File on the menu bar, then its last item, E&xit.
activate "$window"
xdotool mousemove --window "$window" 14 8 click 1
popup=""
for _ in $(seq 50); do
  for id in $(xdotool search --all --onlyvisible --pid "$program_pid" --name '^$' 2> /dev/null); do
    xwininfo -id "$id" | grep -q "Override Redirect State: yes" && popup="$id"
  done
  [ -n "$popup" ] && break
  sleep 0.1
done
[ -n "$popup" ] || fail "the File menu did not open on a click"
shot probe-menu-by-mouse
height="$(xwininfo -id "$popup" | sed -n 's/^ *Height: *//p')"
xdotool mousemove --window "$popup" 20 "$((height - 10))" click 1
wait_exit 0
grep -q "^command 101$" "$log" || fail "E&xit was not chosen"
echo "probe: keys, a click, menus, resize and keep-on-top work"
