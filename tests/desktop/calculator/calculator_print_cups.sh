#!/usr/bin/env bash
# File > Print to a CUPS queue (win.ini device=<queue>,CUPS,<port>): the
# job reaches a private cupsd whose queue prints into a file, through the
# generic PDF driver of cups-filters (a raw queue with a file: device
# completes its jobs without writing anything in CUPS 2.4). The PDF that
# comes out holds the title and the tape.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"
trap 'stop_private_cups; desktop_cleanup' EXIT

ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
[ -f "$ppd" ] || fail "$ppd is missing (cups-filters, which scripts/setup installs with CUPS)"
start_private_cups
output="$work/cups-out"
mkdir -p "$output"
chmod 1777 "$output"
lpadmin -p nubrik-tape -E -v "file:$output/tape.pdf" -P "$ppd" 2> "$work/lpadmin.err" \
  || { cat "$work/lpadmin.err" >&2; cups_log; fail "the queue could not be made"; }

install_windir
set_printer "nubrik-tape,CUPS,unused"
start_calculator
type_text "12+30="
menu f p

# The job is done when the scheduler lists it as completed and the file
# it wrote is a whole PDF.
done=no
for _ in $(seq 300); do
  if lpstat -W completed -o nubrik-tape 2> /dev/null | grep -q "^nubrik-tape-" \
    && pdftotext "$output/tape.pdf" /dev/null 2> /dev/null; then
    done=yes
    break
  fi
  sleep 0.2
done
[ "$done" = yes ] || { cat "$work/program.log" >&2; cups_log; fail "the print job did not come out of the queue"; }
[ "$(pdf_lines "$output/tape.pdf")" = $'Vesk\'s Nubrik Tape\n12 +\n30 =\n42 T' ] \
  || { pdf_lines "$output/tape.pdf" >&2; fail "the printed tape is not the tape"; }
exit_calculator
echo "calculator: printing through CUPS"
