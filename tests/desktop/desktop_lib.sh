# Helpers for the desktop test scripts: one program under test per script,
# started with a fresh WINDIR, its windows found and keys sent through
# XTEST (the window manager gives the focus; synthetic events sent to a
# window are ignored by Qt), screenshots of the whole screen.
# Sourced by the scripts; scripts/test-desktop provides the display.

if [ -z "${DISPLAY:-}" ]; then
  echo "$(basename "$0"): needs an X display: run it through scripts/test-desktop" >&2
  exit 1
fi

work="$(mktemp -d)"
export WINDIR="$work/windir"
mkdir -p "$WINDIR"
program_pid=""

desktop_cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2> /dev/null; then
    kill "$program_pid" 2> /dev/null || true
    wait "$program_pid" 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap desktop_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -f "$work/program.log" ]; then
    echo "--- program output" >&2
    cat "$work/program.log" >&2
  fi
  exit 1
}

start_program() {
  "$@" > "$work/program.log" 2>&1 &
  program_pid=$!
}

# Prints the id of the program's visible window whose title matches.
wait_window() {
  local title="$1" id
  id="$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$program_pid" --name "$title" 2> /dev/null | head -n 1)" \
    || fail "no window titled \"$title\" appeared; $(shown_titles)"
  [ -n "$id" ] || fail "no window titled \"$title\" appeared; $(shown_titles)"
  echo "$id"
}

# The titles of the program's visible windows, for a failure's message.
shown_titles() {
  local id titles=""
  for id in $(xdotool search --all --onlyvisible --pid "$program_pid" --name '.' 2> /dev/null); do
    titles+="\"$(xdotool getwindowname "$id" 2> /dev/null)\" "
  done
  echo "shown: ${titles:-nothing}"
}

activate() {
  xdotool windowactivate --sync "$1" > /dev/null 2>&1 || fail "window $1 could not be activated"
  sleep 0.3
}

# Keys through XTEST, to whatever window has the focus.
keys() {
  xdotool key --delay 60 "$@"
  sleep 0.3
}

shot() {
  mkdir -p "$shots"
  import -window root "$shots/$1.png" || fail "screenshot $1 failed"
}

# Waits until the log file has a line matching the pattern.
wait_log() {
  local pattern="$1" log="$2"
  for _ in $(seq 100); do
    grep -q -- "$pattern" "$log" 2> /dev/null && return 0
    sleep 0.1
  done
  echo "--- $log" >&2
  cat "$log" >&2 2> /dev/null || true
  fail "no line \"$pattern\" in the log"
}

# Waits for the program to end and checks its exit code.
wait_exit() {
  local expected="$1" code
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2> /dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2> /dev/null && fail "the program did not end"
  code=0
  wait "$program_pid" || code=$?
  program_pid=""
  [ "$code" = "$expected" ] || fail "exit code $code, expected $expected"
}

# Prints the id of the program's visible window of the class with exactly that title.
wait_window_of_class() {
  local class="$1" title="$2" id
  for _ in $(seq 200); do
    for id in $(xdotool search --all --onlyvisible --pid "$program_pid" --class "^$class\$" 2> /dev/null); do
      if [ "$(xdotool getwindowname "$id" 2> /dev/null)" = "$title" ]; then
        echo "$id"
        return 0
      fi
    done
    kill -0 "$program_pid" 2> /dev/null || fail "the program ended before its window appeared"
    sleep 0.1
  done
  fail "no window of class $class titled \"$title\" appeared"
}
