#!/usr/bin/env bash
# Starts real programs of the layer without a display, or with one that
# cannot be opened, and checks that each says so in one line of its own and
# ends with status 1 (never an abort, never a silent headless run), and that
# NUBRIK_BACKEND=headless runs the same binary on the headless backend.
#   program_start.sh <nubrik-help> [<more programs> ...]
set -uo pipefail

help_viewer="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs a program in a clean environment (no display of any kind, a runtime
# folder with nothing in it) plus the given settings, at most 20 seconds.
run() {  # program, VAR=value ...
  local program="$1"; shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u NUBRIK_BACKEND \
    XDG_RUNTIME_DIR="$work/runtime" WINDIR="$work" "$@" \
    timeout -s KILL 20 "$program" > "$work/out" 2> "$work/err"
  status=$?
}

expect_one_line() {  # case name, program, expected line
  local name="$1" program="$2" line="$3"
  [ "$status" -eq 1 ] || fail "$name: $program ended with status $status, not 1"
  [ -s "$work/out" ] && fail "$name: $program wrote to standard output: $(head -c 200 "$work/out")"
  [ "$(cat "$work/err")" = "$line" ] || fail "$name: $program said \"$(head -c 400 "$work/err")\", not \"$line\""
}

mkdir -m 700 "$work/runtime"
if [ -n "${NUBRIK_BUILT_WITHOUT_QT:-}" ]; then
  without_qt=" (built without the desktop backend; NUBRIK_BACKEND=headless runs without one)"
fi

# A display number nobody listens on: the lowest free one from :4242 up.
number=4242
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done

for program in "$@"; do
  name="$(basename "$program")"
  # case | settings | the one line expected
  while IFS='|' read -r case settings line; do
    [ -z "$case" ] && continue
    # shellcheck disable=SC2086 # settings are words on purpose
    run "$program" $settings
    [ -n "${without_qt:-}" ] && line="$name: cannot open the display$without_qt"
    expect_one_line "$case" "$name" "${line//@/$name}"
  done <<TABLE
no display at all|NUBRIK_BACKEND=|@: cannot open the display (DISPLAY is not set)
the desktop chosen by name|NUBRIK_BACKEND=qt|@: cannot open the display (DISPLAY is not set)
a display nobody answers|DISPLAY=:$number|@: cannot open the display (no X server accepts connections at DISPLAY=:$number)
a display name that is no name|DISPLAY=nonsense|@: cannot open the display (DISPLAY=nonsense is not a display name)
X11 chosen for Qt without a display|QT_QPA_PLATFORM=xcb|@: cannot open the display (DISPLAY is not set)
Wayland chosen without a compositor|QT_QPA_PLATFORM=wayland|@: cannot open the display (no Wayland compositor accepts connections at WAYLAND_DISPLAY=wayland-0)
a list of platforms, none of them usable|QT_QPA_PLATFORM=wayland;xcb|@: cannot open the display (no Wayland compositor accepts connections at WAYLAND_DISPLAY=wayland-0)
TABLE

  # An unknown backend is refused whatever the display.
  run "$program" NUBRIK_BACKEND=curses
  expect_one_line "unknown backend" "$name" "$name: NUBRIK_BACKEND=curses names no backend (use qt or headless)"
done

# Chosen explicitly, the headless backend runs the program: the help
# viewer without a file complains in a message box, which the headless
# backend reports and answers (nobody is there to read it).
run "$help_viewer" NUBRIK_BACKEND=headless
[ "$status" -eq 1 ] || fail "headless: nubrik-help ended with status $status, not 1"
grep -q '^headless: unexpected message box "No help file was named."' "$work/err" \
  || fail "headless: nubrik-help did not reach the headless backend: $(head -c 400 "$work/err")"
grep -q "cannot open the display" "$work/err" && fail "headless: nubrik-help looked for a display"

# The calculator runs on the headless backend too: its window activates
# and asks the clipboard for text at once, then it waits for input.
for program in "${@:2}"; do
  [ "$(basename "$program")" = nubrik ] || continue
  printf '[Nubrik]\nPath=%s\n' "$work" > "$work/win.ini"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM NUBRIK_BACKEND=headless \
    XDG_RUNTIME_DIR="$work/runtime" WINDIR="$work" \
    timeout -s TERM 3 "$program" > "$work/out" 2> "$work/err"
  status=$?
  [ "$status" -eq 124 ] || fail "headless: nubrik ended with status $status instead of waiting: $(head -c 400 "$work/err")"
  rm -f "$work/win.ini"
done

# Qt's offscreen platform is the user's choice of a desktop with no
# display: the program starts on it and waits for the user.
if [ -z "${NUBRIK_BUILT_WITHOUT_QT:-}" ]; then
  env -u DISPLAY -u WAYLAND_DISPLAY -u NUBRIK_BACKEND QT_QPA_PLATFORM=offscreen \
    XDG_RUNTIME_DIR="$work/runtime" WINDIR="$work" \
    timeout -s TERM 3 "$help_viewer" > "$work/out" 2> "$work/err"
  status=$?
  [ "$status" -eq 124 ] || fail "offscreen: nubrik-help ended with status $status instead of waiting for the user"
  grep -q "cannot open the display\|^headless:" "$work/err" && fail "offscreen: $(head -c 400 "$work/err")"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "program start: all cases passed"
