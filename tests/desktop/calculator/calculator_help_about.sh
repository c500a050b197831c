#!/usr/bin/env bash
# Help and About on the desktop: the start-up About box goes away by
# itself; Help > Getting Started opens the help viewer at that topic, a
# second topic reuses the same viewer, and ending the calculator closes
# it. Help > About shows "About Nubrik" with OK: Esc leaves it open, Enter
# closes it.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

install_windir
cp "$(dirname "$nubrik")/nubrik.hlp" "$WINDIR/"
start_calculator
# The start-up box shows for three seconds, the main window usable meanwhile.
splash="$(wait_window "^About Nubrik$")"
splash_height="$(xwininfo -id "$splash" | awk '/^  Height:/ { print $2 }')"
type_text "7"
expect_entry "7"
wait_window_gone "^About Nubrik$"

# The viewer is a program of its own: found by its title on the display.
help_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "^Nubrik Help - $1\$" 2> /dev/null | head -n 1
}
menu h g
viewer="$(help_window "Getting Started")" || fail "Help > Getting Started opened no viewer at that topic"
viewer_pid="$(xdotool getwindowpid "$viewer")"
sleep 0.5  # the viewer draws its text after its window is mapped
shot calculator-help-getting-started

activate "$window"
menu h k
keyboard="$(help_window "Keyboard")" || fail "Help > Keyboard did not show that topic"
[ "$keyboard" = "$viewer" ] || fail "Help > Keyboard opened a second viewer window"
[ "$(xdotool getwindowpid "$keyboard")" = "$viewer_pid" ] || fail "Help > Keyboard started a second viewer"
[ "$(xdotool search --onlyvisible --name "^Nubrik Help" | wc -l)" = 1 ] || fail "more than one help viewer is open"

activate "$window"
menu h a
about="$(wait_window "^About Nubrik$")"
activate "$about"
# The box from the menu is taller than the start-up one: it shows its OK.
about_height="$(xwininfo -id "$about" | awk '/^  Height:/ { print $2 }')"
[ "$about_height" -gt "$splash_height" ] || fail "the About box ($about_height px) is not taller than the start-up box ($splash_height px)"
sleep 0.5  # the box paints its icon after it is mapped
shot calculator-about
keys Escape
# Esc is not a way out of this box: it is still there a moment later.
sleep 1
xdotool search --all --onlyvisible --pid "$program_pid" --name "^About Nubrik$" > /dev/null 2>&1 || fail "Esc closed the About box"
keys Return
wait_window_gone "^About Nubrik$"

exit_calculator
for _ in $(seq 100); do
  state="$(awk '{ print $3 }' "/proc/$viewer_pid/stat" 2> /dev/null || echo gone)"
  [ "$state" = gone ] || [ "$state" = Z ] && break
  sleep 0.1
done
[ "$state" = gone ] || [ "$state" = Z ] || fail "the help viewer is still running after the calculator ended"
xdotool search --onlyvisible --name "^Nubrik Help" > /dev/null 2>&1 && fail "the help viewer's window is still open"
echo "calculator: help topics in one viewer, closed at exit; the About box"
