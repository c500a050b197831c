# Helpers for the calculator's desktop tests, on top of desktop_lib.sh:
# an installed WINDIR, the calculator started and its main window active,
# menu choices by keys, and the desktop clipboard read back through xclip
# (another program, as a user's editor would be).
# Sourced by the scripts after desktop_lib.sh; they set $nubrik and $shots.

# Marks the fresh WINDIR as the installation so that no warning appears;
# the arguments are extra lines for nubrik.ini's [Nubrik] section.
install_windir() {
  printf '[Nubrik]\nPath=%s\n' "$WINDIR" > "$WINDIR/win.ini"
  { echo "[Nubrik]"; for line in "$@"; do echo "$line"; done; } > "$WINDIR/nubrik.ini"
}

# Adds a [windows] section to win.ini naming the printer device.
set_printer() {
  printf '[windows]\ndevice=%s\n' "$1" >> "$WINDIR/win.ini"
}

# Starts the calculator and makes its main window the active one; prints
# nothing, sets $window.
start_calculator() {
  start_program "$nubrik"
  window="$(wait_window_of_class Nubrik "Vesk's Nubrik")"
  activate "$window"
}

# Alt alone enters the menu bar; each further argument is a letter typed
# there (Alt+letter may belong to a bar button of the main window).
menu() {
  keys alt
  local letter
  for letter in "$@"; do
    keys "$letter"
  done
}

# Typed text through XTEST, one key per character.
type_text() {
  xdotool type --delay 60 "$1"
  sleep 0.3
}

clipboard() {
  xclip -o -selection clipboard "$@" 2> /dev/null
}

# Puts a marker on the clipboard (owned by xclip) so that a copy by the
# calculator can be told apart from what was there before.
mark_clipboard() {
  printf '%s' "--marker $$--" | xclip -selection clipboard
  wait_clipboard_is "--marker $$--"
}

# Waits until the clipboard holds exactly the text (in the target given as
# the optional second argument); fails with both texts shown otherwise.
wait_clipboard_is() {
  local expected="$1" target="${2:-}" got=""
  local args=()
  [ -n "$target" ] && args=(-t "$target")
  for _ in $(seq 100); do
    got="$(clipboard "${args[@]}"; echo x)"
    got="${got%x}"
    [ "$got" = "$expected" ] && return 0
    sleep 0.1
  done
  echo "--- expected${target:+ ($target)}:" >&2
  printf '%s' "$expected" | od -c >&2
  echo "--- clipboard holds:" >&2
  printf '%s' "$got" | od -c >&2
  fail "the clipboard does not hold the expected text${target:+ as $target}"
}

# The entry line through Copy Entry (Alt+Insert).
expect_entry() {
  mark_clipboard
  keys alt+Insert
  wait_clipboard_is "$1"
}

# The whole tape through Edit > Select All and Copy (Ctrl+Insert): plain
# text (LF line ends on the desktop) and, when given, the RTF text.
expect_tape() {
  local plain="$1" rtf="${2:-}"
  mark_clipboard
  menu e a
  keys ctrl+Insert
  wait_clipboard_is "$plain"
  [ -z "$rtf" ] || wait_clipboard_is "$rtf" text/rtf
}

# Ends the calculator through File > Exit, answering No when it asks to
# save the tape (as a fresh profile does).
exit_calculator() {
  activate "$window"
  menu f x
  local deadline=$((SECONDS + 10))
  while kill -0 "$program_pid" 2> /dev/null && [ $SECONDS -lt $deadline ]; do
    if xdotool search --all --onlyvisible --pid "$program_pid" --name "^Confirmation$" > /dev/null 2>&1; then
      keys n
    fi
    sleep 0.2
  done
  wait_exit 0
}

# Types text with real keys; each "~" in it is the Enter key.
type_sequence() {
  local rest="$1" chunk
  while :; do
    chunk="${rest%%\~*}"
    [ -n "$chunk" ] && type_text "$chunk"
    [ "$chunk" = "$rest" ] && break
    keys Return
    rest="${rest#*\~}"
  done
}

# Another program takes the focus while the command given runs (a user
# copying in an editor), then the calculator is activated again, which is
# when it looks at the clipboard anew.
with_other_program_active() {
  local title="other-program-$$"
  xmessage -title "$title" -geometry +600+100 "another program" > /dev/null 2>&1 &
  local other=$!
  local id
  # xmessage does not name its process on the window: found by its title.
  id="$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" 2> /dev/null | head -n 1)" \
    || { kill "$other" 2> /dev/null; fail "the other program's window did not appear"; }
  xdotool windowactivate --sync "$id" > /dev/null 2>&1 || true
  "$@"
  # Qt takes a focus change back and forth within a fraction of a second
  # for no change at all; a user's visit to the other program is longer.
  sleep 1
  kill "$other" 2> /dev/null || true
  wait "$other" 2> /dev/null || true
  activate "$window"
}

# Puts text on the desktop clipboard from xclip (the argument) and waits
# until it is there.
put_clipboard() {
  printf '%s' "$1" | xclip -selection clipboard
  wait_clipboard_is "$1"
}

# Waits for a file to exist with the given size in bytes.
wait_file_size() {
  local path="$1" size="$2"
  for _ in $(seq 100); do
    [ -f "$path" ] && [ "$(stat -c %s "$path")" = "$size" ] && return 0
    sleep 0.1
  done
  ls -l "$path" >&2 2> /dev/null || true
  fail "$path was not written with $size bytes"
}

# Chooses a file name in the calculator's file name dialog (its caption
# given): the field starts selected, so the typed name replaces it.
choose_file_name() {
  local caption="$1" path="$2" dialog
  dialog="$(wait_window_of_class Nubrik "$caption")"
  activate "$dialog"
  type_text "$path"
  keys Return
}

# Waits until the folder holds the given number of complete PDF files
# (pdftotext can read each of them); prints their paths, oldest first.
wait_pdfs() {
  local folder="$1" count="$2" files
  for _ in $(seq 150); do
    files="$(ls -1tr "$folder"/*.pdf 2> /dev/null || true)"
    if [ -n "$files" ] && [ "$(echo "$files" | wc -l)" = "$count" ]; then
      local complete=yes file
      while read -r file; do
        pdftotext "$file" /dev/null 2> /dev/null || complete=no
      done <<< "$files"
      [ "$complete" = yes ] && { echo "$files"; return 0; }
    fi
    sleep 0.2
  done
  ls -l "$folder" >&2
  fail "$count printed PDF files did not appear in $folder"
}

# The words of a PDF page by page, one line of text per line, without the
# empty lines and page breaks pdftotext adds.
pdf_lines() {
  pdftotext "$@" - | tr -d '\f' | sed '/^$/d'
}

# A private CUPS scheduler for one test: its own configuration, spool and
# logs in a folder of its own, reached through a socket of its own (no port
# shared with anything else on the machine), allowed to print into files.
# Exports CUPS_SERVER for the programs started afterwards; the script stops
# it on exit with stop_private_cups.
cups_pid=""
cups_root=""
start_private_cups() {
  # The filters run as user lp and read the queue's PPD from here, so this
  # folder is readable by all (unlike $work).
  cups_root="$(mktemp -d)"
  chmod 755 "$cups_root"
  local root="$cups_root"
  for tool in cupsd lpadmin lpstat; do
    command -v "$tool" > /dev/null || fail "$tool is missing (scripts/setup installs CUPS)"
  done
  [ "$(id -u)" = 0 ] || fail "a private cupsd needs root here (it runs its filters as user lp)"
  mkdir -p "$root"/{spool,tmp,cache,state,log,run}
  chmod 1777 "$root/tmp"
  cat > "$root/cupsd.conf" <<CONF
Listen $root/run/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  cat > "$root/cups-files.conf" <<CONF
ServerRoot $root
RequestRoot $root/spool
TempDir $root/tmp
CacheDir $root/cache
StateDir $root/state
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
Printcap $root/run/printcap
FileDevice Yes
CONF
  cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" > "$root/log/cupsd.out" 2>&1 &
  cups_pid=$!
  export CUPS_SERVER="$root/run/cups.sock"
  for _ in $(seq 100); do
    lpstat -r 2> /dev/null | grep -q "is running" && return 0
    kill -0 "$cups_pid" 2> /dev/null || break
    sleep 0.1
  done
  cat "$root/log/cupsd.out" "$root/log/error_log" >&2 2> /dev/null || true
  fail "the private cupsd did not start"
}

stop_private_cups() {
  if [ -n "$cups_pid" ] && kill -0 "$cups_pid" 2> /dev/null; then
    kill "$cups_pid" 2> /dev/null || true
    wait "$cups_pid" 2> /dev/null || true
  fi
  cups_pid=""
  [ -z "$cups_root" ] || rm -rf "$cups_root"
  cups_root=""
}

# Shows the scheduler's log when a test fails.
cups_log() {
  echo "--- cupsd error_log" >&2
  tail -n 40 "$cups_root/log/error_log" >&2 2> /dev/null || true
}

# Waits until no visible window of the program (or of the pid given as
# second argument) has a title matching the pattern.
wait_window_gone() {
  local title="$1" pid="${2:-$program_pid}"
  for _ in $(seq 100); do
    xdotool search --all --onlyvisible --pid "$pid" --name "$title" > /dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window titled \"$title\" is still there"
}

# The height of the main window's client area in pixels.
window_height() {
  xwininfo -id "$window" | awk '/^  Height:/ { print $2 }'
}

# Waits until the main window's height differs from the given one; prints
# the new height.
wait_height_change() {
  local before="$1" now
  for _ in $(seq 50); do
    now="$(window_height)"
    [ "$now" != "$before" ] && { echo "$now"; return 0; }
    sleep 0.1
  done
  fail "the main window kept its height of $before pixels"
}

# A print to the PDF driver names its file when the job is done: with no
# notification service on the test's bus, in an information box "Print".
# Closes the box with Enter.
confirm_print_notice() {
  local notice
  notice="$(wait_window_of_class Nubrik "Print")"
  activate "$notice"
  keys Return
  wait_window_gone "^Print$"
  activate "$window"
}
