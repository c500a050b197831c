#!/usr/bin/env bash
# The guided demonstration on a real desktop, as a newcomer meets it: the
# installer installs from the distribution folder by real keystrokes, the
# offer of the demonstration is accepted, and the whole script runs with
# the real calculator, Next clicked and the timed steps left to
# their timer, to "Thank you for your time.  Demonstration complete.".
# The four steps that open a menu are photographed with it open. From
# outside it checks that the calculator is there throughout and gone at
# the end, that the user's nubrik.ini comes back byte for byte and that the
# dialog ends on the closing sentence. Then two more runs from the Demo
# button end early: a click on Stop Demo while a timed step's menu is
# open, and the window manager closing the dialog.
set -euo pipefail
dist="$1"
shots="$2"
here="$(dirname "$0")"
source "$here/../desktop_lib.sh"
source "$here/demo_lib.sh"
shot_prefix=demo

calculator_pid=""
trap '[ -n "$calculator_pid" ] && kill "$calculator_pid" 2> /dev/null; desktop_cleanup' EXIT

Title="Vesk's Nubrik Demonstration"
First="Vesk's Nubrik allows you to decide what to display on the screen.  For example, you probably don't need to show the number pad."
Complete="Thank you for your time.  Demonstration complete."

# An open menu is a pop-up of the calculator: a shown window that the
# window manager leaves alone (override-redirect).
calculator_menu_count() {
  local id count=0
  for id in $(xdotool search --all --onlyvisible --pid "$calculator_pid" --name '' 2> /dev/null); do
    xwininfo -id "$id" 2> /dev/null | grep -q "Override Redirect State: yes" && count=$((count + 1))
  done
  echo "$count"
}

wait_menu() {
  local open="$1"
  for _ in $(seq 60); do
    if [ "$open" = yes ]; then
      [ "$(calculator_menu_count)" -gt 0 ] && return 0
    else
      [ "$(calculator_menu_count)" = 0 ] && return 0
    fi
    sleep 0.1
  done
  fail "the calculator's menu did not $([ "$open" = yes ] && echo open || echo close)"
}

still_running() {
  kill -0 "$calculator_pid" 2> /dev/null || fail "the calculator ended during the demonstration ($1)"
  [ -n "$(calculator_windows)" ] || fail "the calculator's window is gone during the demonstration ($1)"
}

# The demonstration has ended: its dialog and the calculator are gone and
# nubrik.ini is the user's file again, byte for byte.
expect_ended() {
  wait_window_gone "^$Title\$"
  for _ in $(seq 100); do
    kill -0 "$calculator_pid" 2> /dev/null || break
    sleep 0.1
  done
  kill -0 "$calculator_pid" 2> /dev/null && fail "the calculator was not closed $1"
  calculator_pid=""
  [ -z "$(calculator_windows)" ] || fail "a calculator window is left $1"
  cmp "$work/user-nubrik.ini" "$target/nubrik.ini" || {
    diff "$work/user-nubrik.ini" "$target/nubrik.ini" >&2 || true
    fail "nubrik.ini is not the user's file again $1"
  }
  [ -e "$target/qxuser.ini" ] && fail "the set-aside copy qxuser.ini is left $1"
  return 0
}

# A demonstration has begun: sets $calculator, $calculator_pid and $demo,
# and waits until the calculator's About box has gone by itself (three
# seconds after its start).
await_demo() {
  calculator="$(wait_calculator)"
  calculator_pid="$(xdotool getwindowpid "$calculator")"
  demo="$(wait_window "^$Title\$")"
  for _ in $(seq 100); do
    xdotool search --all --onlyvisible --pid "$calculator_pid" --name "^About Nubrik$" > /dev/null 2>&1 || break
    sleep 0.1
  done
  wait_menu no
}

# The Demo button of the main dialog, by its mnemonic.
start_demo_from_main() {
  activate "$main"
  keys alt+d
  await_demo
}

# A real click on a button of the dialog, given by its centre in the
# dialog's 142x67 dialog units. A click does not depend on which window
# has the focus: the calculator takes it whenever its layout changes.
click_in_demo() {
  local x="$1" y="$2"
  eval "$(xdotool getwindowgeometry --shell "$demo")"
  xdotool mousemove --window "$demo" $((WIDTH * x / 142)) $((HEIGHT * y / 67)) click 1
}

# Next stands at 19,52 (28x12).
next() {
  click_in_demo 33 58
  sleep 0.7
  still_running "after Next for step $1"
}

# Stop Demo stands at 78,52 (44x12).
click_stop_demo() { click_in_demo 100 58; }

# A step that opens a menu: waits for the menu, photographs it, then waits
# for the following timed step to close it.
photograph_menu() {
  local step="$1"
  wait_menu yes
  sleep 0.5
  shot "$(printf 'demo-step-%02d' "$step")"
  wait_menu no
  sleep 0.5
  still_running "after the timed steps $step and $((step + 1))"
}

install_by_keys

# The user's own settings, with one of their own beside the installer's:
# the demonstration must give back exactly these bytes.
printf 'Decimals=3\n; kept as written\n' >> "$target/nubrik.ini"
cp "$target/nubrik.ini" "$work/user-nubrik.ini"

activate "$offer"
shot demo-offer
keys y
await_demo
grep -q "^\[Demonstration\]" "$target/nubrik.ini" || fail "the demonstration does not run on settings of its own"
shot demo-start

next 0                     # the sentence, then the timer
/usr/bin/python3 "$here/wait_label.py" "$program_pid" "$Title" "$First" 5 \
  || fail "the dialog does not show the first step's sentence"
photograph_menu 1          # Configure > Components, Number Pad highlighted; 2 closes it
for step in 3 4 5; do next "$step"; done
# Between the steps the calculator stays locked: what the user types there
# changes nothing on it.
activate "$calculator"
[ "$(xdotool getactivewindow)" = "$calculator" ] || fail "the calculator did not take the focus"
import -window "$calculator" "$work/locked-before.png"
keys 9 9 plus 4 Return Escape BackSpace
import -window "$calculator" "$work/locked-after.png"
[ "$(compare -metric AE "$work/locked-before.png" "$work/locked-after.png" null: 2>&1)" = 0 ] || {
  cp "$work/locked-before.png" "$work/locked-after.png" "$shots/" 2> /dev/null
  fail "keys typed into the locked calculator changed it (see locked-*.png)"
}
next 6
next 7                     # the timer again
photograph_menu 8          # the File menu; 9 closes it
for step in 10 11 12 13 14 15; do next "$step"; done
next 16                    # opens its menu at once, with the timer
photograph_menu 16         # Configure > Syntax; 17 closes it by the timer
for step in 18 19 20 21 22 23; do next "$step"; done   # 23 sets the timer
photograph_menu 24         # the Edit menu; 25 closes it
for step in 26 27 28; do next "$step"; done
next 29
/usr/bin/python3 "$here/wait_label.py" "$program_pid" "$Title" "$Complete" \
  || fail "the dialog does not end on the closing sentence"
sleep 0.5
shot demo-complete
still_running "at the closing sentence"

# Stop Demo, by its mnemonic, ends it: the calculator is closed and the
# settings are the user's.
activate "$demo"
[ "$(xdotool getactivewindow)" = "$demo" ] || fail "the dialog did not take the focus"
keys alt+s
expect_ended "after Stop Demo at the end"

# Stopped in a timed step, its menu open in the calculator: the user
# clicks Stop Demo. The click first closes the menu (a pop-up takes the
# pointer), so the user clicks again if the dialog is still there.
start_demo_from_main
next 0
wait_menu yes
shot demo-stopped-menu-open
for clicks in 1 2 3; do
  click_stop_demo
  sleep 1
  xdotool search --all --onlyvisible --pid "$program_pid" --name "^$Title\$" > /dev/null 2>&1 || break
done
echo "Stop Demo with the menu open: $clicks click(s)"
expect_ended "after a click on Stop Demo in step 1"

# The window manager closes the dialog (Alt+F4 in openbox) in the middle.
start_demo_from_main
next 0
wait_menu yes
wait_menu no
sleep 0.5
next 3
activate "$demo"
[ "$(xdotool getactivewindow)" = "$demo" ] || fail "the dialog did not take the focus"
keys alt+F4
expect_ended "after the window manager closed the dialog"

activate "$main"
shot demo-after
keys Escape
wait_exit 0
echo "demonstration: every step ran on the desktop, the user's settings are back"
