#!/usr/bin/env bash
# A typed key flashes its button where the user can see it: between the
# key and a moment later the window shows pixels that are neither the
# look before the key nor the look after it (the entry line and the tape
# keep their change). Captures of the window are taken as fast as xwd
# runs, a few within the flash.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

# A capture that fails (the window being redrawn by the server) counts as
# the look before the key.
capture() { xwd -silent -id "$window" > "$1" 2> /dev/null || cp "$work/before.xwd" "$1"; }

# Pixels of the capture that differ from the first image and are back to
# it in the final one: the flash's own.
transient_pixels() {
  local before="$1" during="$2" after="$3"
  convert "$before" "$during" -compose difference -composite -threshold 0 "$work/changed.png"
  convert "$before" "$after" -compose difference -composite -threshold 0 -negate "$work/kept.png"
  convert "$work/changed.png" "$work/kept.png" -compose multiply -composite -colorspace gray \
    -format "%[fx:round(mean*w*h)]" info:
}

install_windir
mkdir -p "$shots"
start_calculator
type_text "1"
sleep 1
# The window as it stands once the start-up has settled.
window="$(wait_window_of_class Nubrik "Vesk's Nubrik")"
seen=0
for key in 5 6 plus; do
  xwd -silent -id "$window" > "$work/before.xwd" || fail "the main window could not be captured"
  xdotool key "$key"
  for i in $(seq 1 8); do
    capture "$work/during-$i.xwd"
  done
  sleep 0.5
  capture "$work/after.xwd"
  for i in $(seq 1 8); do
    count="$(transient_pixels "$work/before.xwd" "$work/during-$i.xwd" "$work/after.xwd")"
    if [ "$count" -gt 100 ]; then
      seen=$((seen + 1))
      convert "$work/during-$i.xwd" "$shots/calculator-key-flash-$key.png" 2> /dev/null || true
      break
    fi
  done
done
[ "$seen" = 3 ] || fail "the pressed look of a typed key reached the screen for $seen of 3 keys"
expect_entry "156"
exit_calculator
echo "calculator: a typed key's button is seen pressed"
