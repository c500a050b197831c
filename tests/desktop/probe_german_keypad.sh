#!/usr/bin/env bash
# Under a German locale and keyboard layout the keypad's decimal key types
# a comma; the programs still get a point, and their numbers stay in the C
# locale's form.
set -euo pipefail
probe="$1"
shots="$2"
source "$(dirname "$0")/desktop_lib.sh"

setxkbmap de || fail "the German layout is not available"
restore_layout() { setxkbmap us || true; desktop_cleanup; }
trap restore_layout EXIT

log="$work/probe.log"
export NUBRIK_PROBE_LOG="$log"
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 start_program "$probe"
window="$(wait_window "Nubrik Desktop Probe")"
activate "$window"
# Num Lock on (a fresh X server starts with it off), so that the keypad
# types digits and its decimal key, which is KP_Delete's key.
keys Num_Lock
keys KP_End KP_Delete KP_Begin
keys Num_Lock
shot probe-german-keypad
keys F5
wait_log "^text 1.5$" "$log"
keys alt+f
keys x
wait_exit 0
echo "probe: the keypad's decimal key types a point under a German layout"
