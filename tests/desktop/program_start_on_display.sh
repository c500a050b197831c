#!/usr/bin/env bash
# On a live display: a screen the X server does not have is refused in one
# line before Qt starts, and NUBRIK_BACKEND=headless keeps a program off the
# display even though one is there.
#   program_start_on_display.sh <nubrik-help>
set -uo pipefail
viewer="$1"
name="$(basename "$viewer")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

screenless="${DISPLAY%.*}.7"
env -u NUBRIK_BACKEND -u QT_QPA_PLATFORM DISPLAY="$screenless" WINDIR="$work" \
  timeout -s KILL 20 "$viewer" > "$work/out" 2> "$work/err"
status=$?
expected="$name: cannot open the display (DISPLAY=$screenless names a screen the X server does not have)"
[ "$status" -eq 1 ] || fail "a missing screen: status $status, not 1"
[ "$(cat "$work/out" "$work/err")" = "$expected" ] || fail "a missing screen: \"$(head -c 400 "$work/err")\", not \"$expected\""

env NUBRIK_BACKEND=headless WINDIR="$work" timeout -s KILL 20 "$viewer" > "$work/out" 2> "$work/err"
status=$?
[ "$status" -eq 1 ] || fail "headless on a display: status $status, not 1"
grep -q '^headless: unexpected message box "No help file was named."' "$work/err" \
  || fail "headless on a display: the program did not run headless: $(head -c 400 "$work/err")"

[ "$failures" -eq 0 ] || exit 1
echo "program start on a display: all cases passed"
