#!/usr/bin/env bash
# File > Print to the PDF driver (win.ini device=Nubrik PDF,PDF,<folder>):
# every print is a new file in the folder; the title is "Vesk's Nubrik
# Tape" or the saved tape's file name; half-inch margins, the first entry
# three line heights below the title, values right-aligned; a long tape
# breaks onto a second page that starts at the top margin without title.
# Each job's end names the file in an information box.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

folder="$work/printed"
mkdir -p "$folder"
install_windir
set_printer "Nubrik PDF,PDF,$folder"

start_calculator
type_text "12+3000="
menu f p
confirm_print_notice
first="$(wait_pdfs "$folder" 1)"
expected=$'Vesk\'s Nubrik Tape\n12 +\n3,000 =\n3,012 T'
[ "$(pdf_lines "$first")" = "$expected" ] || { pdf_lines "$first" >&2; fail "the printed tape is not the tape"; }

# Geometry in points (72 to the inch): word boxes of pdftotext -bbox.
pdftotext -bbox "$first" - | awk '
  /<word/ {
    match($0, /yMin="[0-9.]+"/); top = substr($0, RSTART + 6, RLENGTH - 7) + 0
    match($0, /xMax="[0-9.]+"/); right = substr($0, RSTART + 6, RLENGTH - 7) + 0
    sub(/.*">/, ""); sub(/<.*/, "")
    if (n == 0) titleTop = top
    if ($0 ~ /^[0-9,]+$/) { tops[++values] = top; rights[values] = right }
    n++
  }
  function near(a, b) { return a - b < 0.5 && b - a < 0.5 }
  END {
    pitch = tops[2] - tops[1]
    if (!near(titleTop, 36)) { print "title top " titleTop ", not the half-inch margin"; exit 1 }
    if (!near(tops[1] - titleTop, 3 * pitch)) { print "first entry " tops[1] - titleTop " below the title, line height " pitch; exit 1 }
    for (i = 2; i <= values; i++)
      if (!near(rights[i], rights[1])) { print "value " i " ends at " rights[i] ", value 1 at " rights[1]; exit 1 }
  }' >&2 || fail "the printed page is not laid out like the tape"

# A second print is a second file; the first stays as it was.
cp "$first" "$work/first.pdf"
menu f p
confirm_print_notice
files="$(wait_pdfs "$folder" 2)"
second="$(echo "$files" | tail -n 1)"
[ "$second" != "$first" ] || fail "the second print did not get a file of its own"
[ "$(pdf_lines "$second")" = "$expected" ] || fail "the second print is not the tape"
cmp -s "$first" "$work/first.pdf" || fail "the second print changed the first file"

# A saved tape prints under its file name.
menu f a
choose_file_name "Save File As" "$work/MAY.QX"
wait_file_size "$work/MAY.QX" 49
activate "$window"
menu f p
confirm_print_notice
third="$(wait_pdfs "$folder" 3 | tail -n 1)"
case "$(basename "$third")" in MAY.QX-*.pdf) ;; *) fail "the print of MAY.QX is named $(basename "$third")" ;; esac
[ "$(pdf_lines "$third" | head -n 1)" = "MAY.QX" ] || fail "the print of MAY.QX is titled \"$(pdf_lines "$third" | head -n 1)\""
exit_calculator

# 100 lines pasted as "1 =" … "100 =" need a second page.
put_clipboard "$(seq 1 100)"
start_calculator
keys shift+Insert
long_tape="$(for i in $(seq 1 100); do printf '%s\t =\n' "$i"; done; echo x)"
expect_tape "${long_tape%x}"
menu f p
confirm_print_notice
long="$(wait_pdfs "$folder" 4 | tail -n 1)"
[ "$(pdfinfo "$long" | awk '/^Pages:/ { print $2 }')" = 2 ] || fail "100 lines did not print on two pages"
pdf_lines -f 1 -l 1 "$long" | head -n 1 | grep -qx "Vesk's Nubrik Tape" || fail "the first page has no title"
! pdf_lines -f 2 -l 2 "$long" | grep -q "Nubrik" || fail "the second page repeats the title"
[ "$(pdf_lines "$long" | tail -n +2 | tr '\n' ' ')" = "$(for i in $(seq 1 100); do printf '%s = ' "$i"; done)" ] \
  || fail "the long tape did not print every line once, in order"
# The page breaks where the next entry would pass the bottom margin (a
# line height above the lower half inch); page 2 starts at the top margin.
pdftotext -bbox "$long" - | awk '
  /<page/ { match($0, /height="[0-9.]+"/); height = substr($0, RSTART + 8, RLENGTH - 9) + 0; page++ }
  /<word/ && />[0-9]+</ {
    match($0, /yMin="[0-9.]+"/); top = substr($0, RSTART + 6, RLENGTH - 7) + 0
    if (page == 1) { firstPage++; tops[firstPage] = top } else if (!secondTop) secondTop = top
  }
  END {
    pitch = tops[2] - tops[1]
    bottom = height - pitch - 36
    expected = 0
    for (y = tops[1] - pitch; y <= bottom + 0.5; y += pitch) expected++
    if (firstPage != expected) { print "page 1 holds " firstPage " entries, expected " expected; exit 1 }
    if (secondTop - 36 > 0.5 || 36 - secondTop > 0.5) { print "page 2 starts at " secondTop; exit 1 }
  }' >&2 || fail "the long tape does not break pages at the bottom margin"
exit_calculator

# A folder port (a trailing "/", as the layer writes the documents folder)
# that does not exist yet is made by the first job, not by the start.
install_windir
set_printer "Nubrik PDF,PDF,$work/documents/"
start_calculator
[ ! -e "$work/documents" ] || fail "the documents folder was made at start-up"
type_text "7="
menu f p
confirm_print_notice
made="$(wait_pdfs "$work/documents" 1)"
[ "$(pdf_lines "$made" | tail -n 1)" = "7 T" ] || fail "the print into the new folder is not the tape"
exit_calculator
echo "calculator: printing to the PDF driver, the file named when done"
