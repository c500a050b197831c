#!/usr/bin/env bash
# Starting with the desktop, on a real display: the install, asked to start
# the calculator with the desktop, leaves the autostart entry
# nubrik-load.desktop in the configuration folder; a login is simulated by
# running that entry's command as a session manager does (no shell), and a
# calculator starts minimised without taking the focus from the program the
# user is in. Restored, it works and ends; the removal takes the entry
# away again.
set -euo pipefail
dist="$1"
shots="$2"
here="$(dirname "$0")"
source "$here/../desktop_lib.sh"
source "$here/demo_lib.sh"
shot_prefix=start-with-desktop

calculator_pid=""
other_pid=""
trap 'for pid in $calculator_pid $other_pid; do kill "$pid" 2> /dev/null || true; done; desktop_cleanup' EXIT

entry="$XDG_CONFIG_HOME/autostart/nubrik-load.desktop"

# From the "From:" field: To, the three syntax buttons (each a tab stop),
# then the check box.
install_by_keys Tab Tab Tab Tab Tab space
activate "$offer"
keys n
wait_window_gone "^Nubrik$"
grep -qx "load=$target/nubrik" "$WINDIR/win.ini" || { cat "$WINDIR/win.ini" >&2; fail "the load= line does not name the calculator"; }
[ -f "$entry" ] || fail "the install left no autostart entry $entry"
mkdir -p "$shots" && cp "$entry" "$shots/nubrik-load.desktop"

# The user is busy in another program when the login's programs start.
title="other-program-$$"
xmessage -title "$title" -geometry +600+300 "the user's own program" > /dev/null 2>&1 &
other_pid=$!
other="$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" 2> /dev/null | head -n 1)" \
  || fail "the other program's window did not appear"
activate "$other"
[ "$(xdotool getactivewindow)" = "$other" ] || fail "the other program did not get the focus"

# A login's session has no WINDIR of its own: the entry must say where win.ini is.
env -u WINDIR /usr/bin/python3 "$here/run_autostart_entry.py" "$entry" > "$work/login.out" 2> "$work/login.err" \
  || { cat "$work/login.out" "$work/login.err" >&2; fail "the entry's command failed"; }
[ -x "$(head -n 1 "$work/login.out")" ] || { cat "$work/login.out" >&2; fail "the entry does not start a program"; }

calculator="$(wait_calculator)"
calculator_pid="$(xdotool getwindowpid "$calculator")"
# Give the window manager and the program time to settle on a state.
sleep 2
xprop -id "$calculator" WM_STATE | grep -q "window state: Iconic" \
  || { xprop -id "$calculator" WM_STATE >&2; fail "the calculator did not start iconic"; }
xprop -id "$calculator" _NET_WM_STATE | grep -q "_NET_WM_STATE_HIDDEN" \
  || { xprop -id "$calculator" _NET_WM_STATE >&2; fail "the window manager does not show the calculator hidden"; }
[ "$(xdotool getactivewindow)" = "$other" ] || fail "the calculator took the focus at login"
if xdotool search --all --pid "$calculator_pid" --name "^Warning$" > /dev/null 2>&1; then
  fail "the calculator started at login does not find its installation"
fi
shot start-with-desktop-minimised
[ -s "$work/login.err" ] && { cat "$work/login.err" >&2; fail "the login's command complained"; }

# Restored by the user it is an ordinary calculator, and it ends as one.
# Its start-up About box, hidden with the iconic window, goes by itself
# three seconds after the start.
xdotool windowactivate --sync "$calculator" > /dev/null 2>&1 || fail "the minimised calculator could not be restored"
sleep 0.5
xprop -id "$calculator" WM_STATE | grep -q "window state: Normal" || fail "the calculator was not restored"
for _ in $(seq 100); do
  xdotool search --all --onlyvisible --pid "$calculator_pid" --name "^About Nubrik$" > /dev/null 2>&1 || break
  sleep 0.1
done
activate "$calculator"
keys 4 0 plus 2 Return
expect_entry "42"
shot start-with-desktop-restored
keys alt
keys f
keys x
for _ in $(seq 100); do
  kill -0 "$calculator_pid" 2> /dev/null || break
  if id="$(xdotool search --all --onlyvisible --pid "$calculator_pid" --name "^Confirmation$" 2> /dev/null | head -n 1)" \
     && [ -n "$id" ]; then
    activate "$id"
    keys n
  fi
  sleep 0.1
done
kill -0 "$calculator_pid" 2> /dev/null && fail "the restored calculator did not end"
calculator_pid=""

# The removal takes the program off the line, and the entry goes with it.
uninstall_by_keys
grep -q "^load=.*nubrik" "$WINDIR/win.ini" && fail "the load= line still names the calculator"
[ -e "$entry" ] && fail "the autostart entry is left after the removal"

activate "$main"
keys Escape
wait_exit 0
echo "start with the desktop: minimised at login without the focus, entry removed with the program"
