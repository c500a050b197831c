# Helpers for the installer's desktop tests, on top of desktop_lib.sh: a
# temporary home and configuration folder, the install from the
# distribution folder by real keystrokes, and the calculator's main window
# found whichever program started it.
# Sourced by the scripts after desktop_lib.sh; they set $dist and $shots.

source "$(dirname "${BASH_SOURCE[0]}")/../calculator/desktop_calc_lib.sh"

export HOME="$work/home"
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
target="$HOME/Nubrik"

# The calculator's main windows (class "Nubrik", title "Vesk's Nubrik") of
# any program but the installer, shown or iconic, one id a line.
calculator_windows() {
  local id
  for id in $(xdotool search --all --class '^Nubrik$' 2> /dev/null); do
    [ "$(xdotool getwindowname "$id" 2> /dev/null)" = "Vesk's Nubrik" ] || continue
    [ "$(xdotool getwindowpid "$id" 2> /dev/null)" = "$program_pid" ] && continue
    # Only a top-level window that the window manager manages.
    xprop -id "$id" WM_STATE 2> /dev/null | grep -q "window state" || continue
    echo "$id"
  done
}

# Prints the id of the calculator's main window once there is one.
wait_calculator() {
  local id
  for _ in $(seq 200); do
    id="$(calculator_windows | head -n 1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no calculator window appeared"
}

# Starts the installer in the distribution folder and installs into
# ~/Nubrik with real keys. The arguments are keys typed in the install
# dialog after its "From:" field has the focus (the options), e.g.
# "Tab Tab Tab Tab Tab space" to start with the desktop. The dialog is photographed
# as $shot_prefix-install-options. Ends with the question
# "Program installed.  Would you like to see a demonstration?" open; its
# window id is in $offer.
install_by_keys() {
  cd "$dist"
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program ./install
  main="$(wait_window "^Vesk's Nubrik Installation$")"
  activate "$main"
  keys Return
  local dialog question
  dialog="$(wait_window "^Install Vesk's Nubrik$")"
  activate "$dialog"
  [ $# -gt 0 ] && keys "$@"
  shot "$shot_prefix-install-options"
  keys alt+o
  question="$(wait_window "^$target\$")"
  activate "$question"
  keys Return
  # Without a Program Manager server on the desktop the install says so
  # first; with one the group is made and the offer comes at once.
  offer=""
  local id
  for _ in $(seq 200); do
    if id="$(xdotool search --all --onlyvisible --pid "$program_pid" --name "^Information$" 2> /dev/null | head -n 1)" \
       && [ -n "$id" ]; then
      activate "$id"
      keys Return
    fi
    offer="$(xdotool search --all --onlyvisible --pid "$program_pid" --name "^Nubrik$" 2> /dev/null | head -n 1 || true)"
    [ -n "$offer" ] && break
    sleep 0.1
  done
  [ -n "$offer" ] || fail "the installer did not offer the demonstration; $(shown_titles)"
  cd - > /dev/null
}

# Un-Install from the main dialog: Yes, No to removing the group, then the
# two reminders.
uninstall_by_keys() {
  activate "$main"
  keys alt+u
  local box
  box="$(wait_window "^Nubrik$")"
  activate "$box"
  keys y
  box="$(wait_window "^Question$")"
  activate "$box"
  keys n
  box="$(wait_window "^Nubrik$")"
  activate "$box"
  keys Return
  sleep 0.5
  box="$(wait_window "^Nubrik$")"
  activate "$box"
  keys Return
  sleep 0.5
}
