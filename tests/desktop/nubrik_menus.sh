#!/usr/bin/env bash
# The calculator on a real desktop: its main window appears (class "Nubrik",
# title "Vesk's Nubrik"), takes typed numbers, each menu opens from the
# keyboard and is photographed, Keep On Top reaches the window manager, and
# Alt+F, x (E&xit) ends it with exit code 0.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/desktop_lib.sh"

start_program "$nubrik"
# A fresh WINDIR is not an installation: the calculator says so first.
warning="$(wait_window "^Warning$")"
activate "$warning"
shot nubrik-not-installed
keys Return
window="$(wait_window_of_class Nubrik "Vesk's Nubrik")"
activate "$window"
shot nubrik-main
keys 1 2 KP_Decimal 5 KP_Add 3 KP_Enter
shot nubrik-typed

# Edit > Select All, Edit > Copy: other programs get the tape as text
# with the desktop's line ends.
keys alt
keys e
keys a
keys alt
keys e
keys c
xclip -selection clipboard -o > "$work/clipboard" 2> /dev/null || fail "the copied tape is not on the desktop clipboard"
grep -q "12.5" "$work/clipboard" && grep -q "15.5" "$work/clipboard" \
  || { cat -A "$work/clipboard" >&2; fail "the clipboard lacks the tape's lines"; }
if grep -q $'\r' "$work/clipboard"; then fail "the clipboard text has CR LF line ends"; fi

# Alt alone enters the menu bar and a letter opens that menu (Alt+letter
# may belong to a button of the main window).
for menu in f e c h; do
  keys alt
  keys "$menu"
  shot "nubrik-menu-$menu"
  keys Escape Escape
done

# A nested pop-up: Configure > Components.
keys alt
keys c
keys Right
shot nubrik-menu-c-components
keys Escape Escape Escape

# Configure > Keep On Top becomes the window manager's "above" state.
keys alt
keys c
keys k
above=no
for _ in $(seq 50); do
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && { above=yes; break; }
  sleep 0.1
done
[ "$above" = yes ] || fail "Keep On Top did not reach the window manager"

activate "$window"
keys alt+f
shot nubrik-exit-menu
keys x
# The tape holds a sum: the calculator offers to save it first.
confirmation="$(wait_window "^Confirmation$")"
shot nubrik-save-tape
xprop -id "$confirmation" _MOTIF_WM_HINTS WM_NORMAL_HINTS > "$work/box-hints" || true
keys n
wait_exit 0
echo "nubrik: main window, menus and Exit work"
