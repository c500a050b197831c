#!/usr/bin/env bash
# Typing in each of the three syntaxes with real keys, the syntax chosen
# from the Configure > Syntax menu by keys or read from nubrik.ini. What
# the calculator shows is read through the desktop clipboard: the entry
# line by Copy Entry (Alt+Insert), the tape by Select All and Copy
# (Ctrl+Insert) as text/plain (value, tab, prefix and mark, LF) and as
# text/rtf.
set -euo pipefail
nubrik="$1"
shots="$2"
source "$(dirname "$0")/../desktop_lib.sh"
source "$(dirname "$0")/desktop_calc_lib.sh"

rtf_header='{\rtf1\ansi \tqr\tx2160\tqc\tx2520 '

# name | nubrik.ini Syntax (empty: none) | menu letter under Syntax (empty:
# none) | typed text (~ is the Enter key) | entry | tape text | tape RTF.
# A line after a total is preceded by an empty tape line.
cases=(
  "calculator-by-menu|263|c|12+30=|42|12\t +\n30\t =\n42\t T\n|\\tab 12\\tab  +\\line \\tab 30\\tab  =\\line \\tab 42\\tab  T\\par }"
  "nubrik-by-menu||n|5+3+2-T|6|5\t +\n3\t +\n2\t -\n6\t T\n|\\tab 5\\tab  +\\line \\tab 3\\tab  +\\line \\tab 2\\tab  -\\line \\tab 6\\tab  T\\par }"
  "rpn-by-profile|263||2~3+|5|2\t E\n3\t +\n|\\tab 2\\tab  E\\line \\tab 3\\tab  +\\par }"
  "rpn-by-menu||r|2~10^|1,024|2\t E\n10\t ^\n|\\tab 2\\tab  E\\line \\tab 10\\tab  ^\\par }"
  "nubrik-by-profile|262||200x5%+|210|200\t x\n5\t %\n10\t T\n\n210\t+%\n|\\tab 200\\tab  x\\line \\tab 5\\tab  %\\line \\tab 10\\tab  T\\line \\line \\tab 210\\tab +%\\par }"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name syntax letter typed entry tape rtf <<< "$row"
  echo "case $name"
  if [ -n "$syntax" ]; then install_windir "Syntax=$syntax"; else install_windir; fi
  start_calculator
  if [ -n "$letter" ]; then
    menu c y "$letter"
  fi
  type_sequence "$typed"
  expect_entry "$entry"
  shot "calculator-syntax-$name"
  tape="$(printf '%b' "$tape"; echo x)"
  expect_tape "${tape%x}" "$rtf_header$rtf"
  exit_calculator
done
echo "calculator: the three syntaxes type, total and copy as expected"
