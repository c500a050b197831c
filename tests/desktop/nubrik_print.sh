#!/usr/bin/env bash
# Printing from the calculator on the desktop: with win.ini's device on the
# PDF driver, File > Print writes the tape to a fresh PDF in the port's
# folder, and a second job never overwrites the first.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/desktop_lib.sh"
command -v pdftotext > /dev/null || fail "pdftotext is missing (poppler-utils)"

pdfs="$work/pdf"
mkdir -p "$pdfs"
printf '[windows]\r\ndevice=Nubrik PDF,PDF,%s\r\n' "$pdfs" > "$WINDIR/win.ini"

start_program "$nubrik"
warning="$(wait_window "^Warning$")"
activate "$warning"
keys Return
window="$(wait_window_of_class Nubrik "Vesk's Nubrik")"
activate "$window"
keys 1 2 KP_Decimal 5 KP_Add 3 KP_Enter

# The job's end names the file in a box "Print" (no notification service
# runs on the test's bus); Enter closes it.
print_tape() {
  keys alt
  keys f
  keys p
  local notice
  notice="$(wait_window "^Print$")"
  activate "$notice"
  keys Return
  for _ in $(seq 50); do
    xdotool search --all --onlyvisible --pid "$program_pid" --name "^Print$" > /dev/null 2>&1 || break
    sleep 0.1
  done
  activate "$window"
}
wait_pdfs() {
  for _ in $(seq 100); do
    [ "$(find "$pdfs" -name '*.pdf' -size +0 | wc -l)" -ge "$1" ] && return 0
    sleep 0.1
  done
  ls -la "$pdfs" >&2
  fail "expected $1 PDF files"
}

print_tape
wait_pdfs 1
print_tape
wait_pdfs 2
sleep 0.5
shot nubrik-printed
for pdf in "$pdfs"/*.pdf; do
  text="$(pdftotext "$pdf" -)"
  grep -q "15.5" <<< "$text" || { echo "$text" >&2; fail "the printed tape lacks the total"; }
done

keys alt+f
keys x
wait_window "^Confirmation$" > /dev/null
keys n
wait_exit 0
echo "nubrik: the tape prints to a fresh PDF per job"
