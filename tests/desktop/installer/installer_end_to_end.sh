#!/usr/bin/env bash
# A newcomer's first run on a real desktop, with real keystrokes: install
# starts from the distribution folder, installs into the folder Nubrik of a
# temporary home (chosen syntax RPN, started with the desktop), the
# session's Program Manager puts the group "Vesk's Applications" into the
# home's menu folders, the installed calculator starts from there and opens
# its help, and Un-Install removes every listed file and the group again.
# Screenshots of the main dialog, the install dialog, its help and the
# calculator's help.
set -euo pipefail
dist="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"

export HOME="$work/home"
mkdir -p "$HOME"
# The menu folders of that home, and a session of this test's own, so its
# Program Manager writes there (a session another test left lingering has
# another home).
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
group="nubrik-vesk-s-applications"
menu_file="$XDG_CONFIG_HOME/menus/applications-merged/$group.menu"
directory_file="$XDG_DATA_HOME/desktop-directories/$group.directory"
target="$HOME/Nubrik"
calculator_pid=""
viewer_pid=""
end_others() {
  for pid in $viewer_pid $calculator_pid; do
    kill "$pid" 2> /dev/null || true
  done
}
trap 'end_others; desktop_cleanup' EXIT

# Like wait_window, for a moment when the program's windows come and go
# (the status window while the group is made): a search that meets a window
# as it goes fails at once, so it is tried again.
wait_window_steadily() {
  local title="$1" id
  for _ in $(seq 80); do
    id="$(xdotool search --all --onlyvisible --pid "$program_pid" --name "$title" 2> /dev/null | head -n 1)" || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.25
  done
  fail "no window titled \"$title\" appeared; $(shown_titles)"
}

# Waits until no visible window of the program has that title.
wait_gone() {
  for _ in $(seq 100); do
    xdotool search --all --onlyvisible --pid "$program_pid" --name "$1" > /dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window \"$1\" stayed"
}

cd "$dist"
start_program ./install
main="$(wait_window "^Vesk's Nubrik Installation$")"
activate "$main"
sleep 0.5
shot installer-main
# The dialog alone, with its frame: the picture of the first run in the README.
import -frame -window "$main" "$shots/installer-main-window.png" || fail "screenshot of the main dialog failed"

# Install is the default button.
keys Return
dialog="$(wait_window "^Install Vesk's Nubrik$")"
activate "$dialog"
sleep 0.5
shot installer-install-dialog

keys alt+h
help="$(wait_window "^Vesk's Nubrik Installation Help$")"
activate "$help"
sleep 0.5
shot installer-help
keys Return
wait_gone "^Vesk's Nubrik Installation Help$"
activate "$dialog"

# From the "From:" field: To, then the syntax group (RPN is the third),
# then the check box.
keys Tab Tab Down Down Tab space
shot installer-install-choices
keys alt+o
question="$(wait_window "^$target\$")"
activate "$question"
keys Return
# The session's Program Manager takes the group: no message comes before
# the offer of the demonstration.
demo="$(wait_window_steadily "^Nubrik$")"
[ "$(xdotool search --all --onlyvisible --pid "$program_pid" --name "^Information\$" 2> /dev/null)" = "" ] \
  || fail "the install did not reach the Program Manager"
activate "$demo"
shot installer-demo-question
keys n
wait_gone "^Nubrik$"
sleep 0.5
activate "$main"
shot installer-installed

# Every listed file is there, whole; the programs still run.
while read -r required name; do
  cmp -s "$dist/$name" "$target/$name" || fail "$name was not copied whole"
  if [ "$required" = 1 ]; then
    [ -x "$target/$name" ] || fail "$name lost its execute permission"
  fi
done < "$dist/PACKING.LST"
grep -qx "Path=$target" "$WINDIR/win.ini" || fail "win.ini does not record $target"
grep -qx "load=$target/nubrik" "$WINDIR/win.ini" || fail "the load= line does not name the calculator"
grep -qx "Syntax=263" "$target/nubrik.ini" || fail "nubrik.ini does not start the calculator in RPN"

# The group in the menu folders: the merged menu with both launchers, the
# submenu's directory entry, and a launcher per item with its program, its
# title and its icon, the PNG beside the program, in the hicolor theme.
[ -f "$menu_file" ] || fail "no merged menu for the group"
[ -f "$directory_file" ] || fail "no directory entry for the group"
grep -qx "Name=Vesk's Applications" "$directory_file" || fail "the submenu is not titled Vesk's Applications"
desktop-file-validate "$directory_file" || fail "the directory entry does not validate"
while IFS='|' read -r item program name; do
  launcher="$XDG_DATA_HOME/applications/${group}_$item.desktop"
  grep -q "<Filename>${group}_$item.desktop</Filename>" "$menu_file" || fail "the menu does not list $name"
  [ -f "$launcher" ] || fail "no launcher for $name"
  grep -qx "Name=$name" "$launcher" || fail "the launcher of $name has another title"
  grep -qx "Exec=\"$target/$program\"" "$launcher" || fail "the launcher of $name starts another program"
  grep -qx "Icon=${group}_$item" "$launcher" || fail "the launcher of $name has another icon"
  desktop-file-validate "$launcher" || fail "the launcher of $name does not validate"
  icons=("$XDG_DATA_HOME"/icons/hicolor/*/apps/"${group}_$item.png")
  [ -f "${icons[0]}" ] || fail "the icon of $name is not in the theme"
  cmp -s "${icons[0]}" "$target/$program.png" || fail "the icon of $name is not the program's own"
done <<'ITEMS'
vesk-s-nubrik|nubrik|Vesk's Nubrik
install-nubrik|install|Install Nubrik
ITEMS

# The installed calculator starts without a warning and opens its help.
"$target/nubrik" > "$work/calculator.log" 2>&1 &
calculator_pid=$!
calculator=""
for _ in $(seq 200); do
  for id in $(xdotool search --all --onlyvisible --pid "$calculator_pid" --class "^Nubrik\$" 2> /dev/null); do
    [ "$(xdotool getwindowname "$id")" = "Vesk's Nubrik" ] && calculator="$id"
  done
  [ -n "$calculator" ] && break
  sleep 0.1
done
[ -n "$calculator" ] || fail "the installed calculator did not show its window"
activate "$calculator"
# It starts in RPN, as chosen: 12 Enter 30 + gives 42.
keys 1 2 Return 3 0 plus
sleep 0.5
import -frame -window "$calculator" "$shots/installer-calculator-window.png" || fail "screenshot of the calculator failed"
keys alt
keys h
keys g
viewer="$(timeout 20 xdotool search --sync --onlyvisible --name "^Nubrik Help - Getting Started\$" 2> /dev/null | head -n 1)" \
  || fail "the installed calculator's help did not open"
viewer_pid="$(xdotool getwindowpid "$viewer")"
sleep 0.5
shot installer-calculator-help
activate "$calculator"
keys alt
keys f
keys x
# The tape holds a sum: the calculator offers to save it first.
confirmation="$(timeout 20 xdotool search --sync --onlyvisible --pid "$calculator_pid" --name "^Confirmation\$" 2> /dev/null | head -n 1)" \
  || fail "the calculator did not offer to save its tape"
activate "$confirmation"
keys n
for _ in $(seq 100); do
  kill -0 "$calculator_pid" 2> /dev/null || break
  sleep 0.1
done
kill -0 "$calculator_pid" 2> /dev/null && fail "the installed calculator did not end"
calculator_pid=""

# Un-Install: Yes, Yes to removing the group, then the farewell.
activate "$main"
keys alt+u
sure="$(wait_window "^Nubrik$")"
activate "$sure"
keys y
question="$(wait_window "^Question$")"
activate "$question"
keys y
sleep 0.5
farewell="$(wait_window "^Nubrik$")"
activate "$farewell"
shot installer-removed
keys Return
sleep 0.5
activate "$main"
while read -r required name; do
  [ -e "$target/$name" ] && fail "$name is still installed"
done < "$dist/PACKING.LST"
[ -e "$target/nubrik.ini" ] && fail "nubrik.ini is still installed"
[ -d "$target" ] || fail "the folder itself went too"
grep -q "^\[Nubrik\]" "$WINDIR/win.ini" && fail "win.ini still records the installation"
# Nothing of the group is left in the menu folders.
left="$(find "$XDG_CONFIG_HOME/menus" "$XDG_DATA_HOME" -name "$group*" 2> /dev/null)"
[ -z "$left" ] || fail "the group was left in the menu folders: $left"

keys Escape
wait_exit 0
# The session ends after its last program, its Program Manager with it.
session_left() {
  local process exe
  for process in /proc/[0-9]*; do
    exe="$(readlink "$process/exe" 2> /dev/null)" || continue
    case "$exe" in
      */nubrik-session | */nubrik-progman) ;;
      *) continue ;;
    esac
    grep -qzx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "$process/environ" 2> /dev/null && return 0
  done
  return 1
}
for _ in $(seq 100); do
  session_left || break
  sleep 0.1
done
session_left && fail "the session server or its Program Manager stayed after the last program"
echo "installer: installed with its menu group, ran with help, removed"
