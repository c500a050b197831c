#!/usr/bin/env bash
# A tape saved with File > Save As comes back in a later run with File >
# Open. Files that are not tapes (garbage, a count out of range) are
# refused with a message; the tape keeps its lines and a later Save does
# not write over the refused file without asking.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

tape_file="$work/MAY.QX"
tape_lines=$'12\t +\n30\t =\n42\t T\n'
install_windir

start_calculator
type_text "12+30="
menu f a
choose_file_name "Save File As" "$tape_file"
# Header of 13 bytes and 12 bytes for each of the three entries.
wait_file_size "$tape_file" 49
[ "$(head -c 7 "$tape_file" | od -An -c | tr -s ' ')" = " N u b r i k \0" ] \
  || fail "the saved tape does not start with its signature"
exit_calculator

start_calculator
expect_entry "0"
menu f o
choose_file_name "Open File" "$tape_file"
expect_tape "$tape_lines"

# name | file contents (printf format)
bad_files=(
  "garbage|\\x13\\x37garbage\\xff\\xfe\\x00\\x01 not a tape"
  "count-151|Nubrik\\x00\\x00\\x00\\x00\\x40\\x97\\x00"
  "count-negative|Nubrik\\x00\\x00\\x00\\x00\\x40\\xff\\xff"
)
for row in "${bad_files[@]}"; do
  IFS='|' read -r name contents <<< "$row"
  echo "case $name"
  bad="$work/$name.QX"
  printf "$contents" > "$bad"
  cp "$bad" "$work/$name.orig"
  activate "$window"
  menu f o
  choose_file_name "Open File" "$bad"
  # The message has no caption of its own: the default "Error".
  box="$(wait_window "^Error$")"
  shot "calculator-open-$name"
  activate "$box"
  keys Return
  activate "$window"
  expect_tape "$tape_lines"

  # The tape's name went back to MAY.QX (not yet confirmed): Save asks
  # before writing over it (the question's caption is the file name),
  # and the refused file is left alone.
  menu f s
  question="$(wait_window_of_class Nubrik "$tape_file")"
  activate "$question"
  keys Escape
  cmp -s "$bad" "$work/$name.orig" || fail "the refused file $name was written to"
done
exit_calculator
echo "calculator: tapes are saved and opened again; bad files are refused"
