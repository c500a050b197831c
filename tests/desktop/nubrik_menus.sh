#!/usr/bin/env bash
# The calculator on a real desktop: its main window appears (class "Nubrik",
# title "Vesk's Nubrik"), each menu opens from the keyboard and is
# photographed, and Alt+F, x (E&xit) ends it with exit code 0.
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

activate "$window"
keys alt+f
shot nubrik-exit-menu
keys x
shot nubrik-after-exit
wait_exit 0
echo "nubrik: main window, menus and Exit work"
