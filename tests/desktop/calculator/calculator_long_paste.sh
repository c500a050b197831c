#!/usr/bin/env bash
# A paste of 100 MB of figures from another program: the window keeps
# painting while it runs (the tape shows the lines so far, so screenshots
# taken meanwhile differ), its memory stays bounded by about the text
# itself, and the tape ends with the last 150 numbers, each once.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

install_windir
start_calculator
last=12000000
seq 1 "$last" > "$work/figures.txt"
xclip -selection clipboard -i "$work/figures.txt"
sleep 0.5
keys shift+Insert
# The window's column (tape at the top) every 0.3 s for 3 s.
geometry="$(xdotool getwindowgeometry --shell "$window")"
eval "$geometry"
for i in $(seq 10); do
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/during-$i.png"
  sleep 0.3
done
mkdir -p "$shots"
cp "$work/during-3.png" "$shots/calculator-long-paste-during.png"
distinct="$(md5sum "$work"/during-*.png | cut -d' ' -f1 | sort -u | wc -l)"
[ "$distinct" -ge 3 ] || fail "the window did not repaint during the paste ($distinct distinct pictures)"

# The tape through Copy: the last 150 numbers with their "=" (grouped as
# the tape shows them). Copying waits until the paste has ended.
expected="$(seq $((last - 149)) "$last" | awk '{ s = $0; g = ""; while (length(s) > 3) { g = "," substr(s, length(s) - 2) g; s = substr(s, 1, length(s) - 3) } printf "%s%s\t =\n", s, g }')"
expect_tape "$expected"$'\n'
peak="$(awk '/^VmHWM:/ { print $2 }' "/proc/$program_pid/status")"
# Before, the paste took about 15 times the text; the text is 97 MB here.
[ "$peak" -lt 600000 ] || fail "the paste took $peak kB at its peak"
exit_calculator
echo "calculator: a 100 MB paste keeps painting, stays bounded in memory (peak $peak kB) and keeps the last lines"
