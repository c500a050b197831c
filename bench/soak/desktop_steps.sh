#!/usr/bin/env bash
# The desktop soak's run on the display that scripts/test-desktop gives
# (bench/soak/desktop starts it): bursts of random keys through XTEST to
# the calculator, pastes of random text put on the clipboard by xclip, and
# after each burst the checks:
#   - the process lives; an end is allowed only after the question about
#     the unsaved tape was seen ("Confirmation") and answered No,
#   - the main window (class Nubrik, "Vesk's Nubrik") is there,
#   - it answers: Copy Entry (Alt+Insert) puts the entry on the clipboard.
# The tape is kept unsaved: the exit style stays Ask About Saving, file
# dialogs and the Tape Configuration dialog get Esc as soon as they show.
# Another program's window (the help viewer) is closed with Alt+F4; now and
# then the focus goes to another program (xmessage) and back.
#   desktop_steps.sh <nubrik> <minutes> <seed> <mixed|alt-h>
set -uo pipefail
nubrik="$1"
minutes="$2"
seed="$3"
mode="$4"
[ -n "${DISPLAY:-}" ] || { echo "desktop_steps.sh: no display (bench/soak/desktop gives one)" >&2; exit 1; }

work="$(mktemp -d)"
findings="$(pwd)/build/soak-desktop"
export HOME="$work/home"
export WINDIR="$work/windir"
mkdir -p "$HOME" "$WINDIR"
RANDOM="$seed"
main_title="Vesk's Nubrik"

pid=""
confirmation_seen=no
burst=0
keys_sent=0
pastes=0
choice=""
ends=0
current_keys=()
previous_keys=()

other_pid=""
other_window=""

cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then
    kill "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
  fi
  if [ -n "$other_pid" ]; then
    kill "$other_pid" 2> /dev/null
    wait "$other_pid" 2> /dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

summary() {
  echo "desktop soak: seed $seed, mode $mode, $burst bursts, $keys_sent keys, $pastes pastes," \
    "$ends ends after the question answered No"
}

fail() {
  mkdir -p "$findings"
  import -window root "$findings/seed-$seed-burst-$burst.png" 2> /dev/null
  cp "$work/program.log" "$findings/seed-$seed-burst-$burst.log" 2> /dev/null
  echo "FAIL: $*" >&2
  echo "seed $seed, mode $mode, burst $burst" >&2
  echo "keys of the burst before: ${previous_keys[*]:-none}" >&2
  echo "keys of this burst: ${current_keys[*]:-none}" >&2
  echo "screen and program output: $findings/seed-$seed-burst-$burst.{png,log}" >&2
  summary >&2
  exit 1
}

# The ids of visible top-level windows of a process (all processes when no pid).
windows_of() {
  if [ -n "${1:-}" ]; then
    xdotool search --all --onlyvisible --pid "$1" --name '' 2> /dev/null
  else
    xdotool search --all --onlyvisible --name '' 2> /dev/null
  fi
}

main_window() {
  local id
  for id in $(windows_of "$pid"); do
    [ "$(xdotool getwindowname "$id" 2> /dev/null)" = "$main_title" ] && { echo "$id"; return 0; }
  done
  return 1
}

# A window manager may refuse to activate a window: never waited for long.
activate() {
  timeout 3 xdotool windowactivate --sync "$1" > /dev/null 2>&1
}

press() {
  xdotool key --delay 20 "$@" 2> /dev/null
  sleep 0.08
}

start_calculator() {
  printf '[Nubrik]\nPath=%s\n' "$WINDIR" > "$WINDIR/win.ini"
  printf '[Nubrik]\nExit Style=2\n' > "$WINDIR/nubrik.ini"
  "$nubrik" >> "$work/program.log" 2>&1 &
  pid=$!
  local window=""
  for _ in $(seq 200); do
    window="$(main_window)" && break
    kill -0 "$pid" 2> /dev/null || fail "the calculator ended while starting"
    sleep 0.1
  done
  [ -n "$window" ] || fail "the main window did not appear"
  sleep 3.5  # the About box of the start goes by itself
  activate "$window"
  make_tape_unsaved
}

# Another program's window, for the focus to go to and come back from
# (while a menu of the calculator is open, as often as not).
start_other_program() {
  xmessage -title "soak-other-$$" -geometry +600+100 "another program" > /dev/null 2>&1 &
  other_pid=$!
  other_window="$(timeout 20 xdotool search --sync --onlyvisible --name "^soak-other-$$\$" 2> /dev/null | head -n 1)"
  [ -n "$other_window" ] || fail "the other program's window did not appear"
}

focus_away_and_back() {
  activate "$other_window"
  sleep 0.3
  local window
  window="$(main_window)" && activate "$window"
}

# A tape line in every syntax (7 +), so that closing must ask.
make_tape_unsaved() {
  press 7
  press KP_Add
  confirmation_seen=no
}

# What the calculator shows besides its main window, handled as it shows:
# the question is answered No (or Esc: Cancel), a dialog gets Esc, so
# that no save and no change of the exit style happen behind the checks.
answer_windows() {
  local id name
  for id in $(windows_of "$pid"); do
    name="$(xdotool getwindowname "$id" 2> /dev/null)" || continue
    case "$name" in
      "$main_title" | "") ;;
      Confirmation)
        confirmation_seen=yes
        activate "$id"
        if [ $((RANDOM % 4)) = 0 ]; then press Escape; else press n; fi
        ;;
      *)
        activate "$id"
        press Escape
        ;;
    esac
  done
}

# An end of the process is a finding unless the question came first.
check_alive() {
  kill -0 "$pid" 2> /dev/null && return 0
  local code=0
  wait "$pid" || code=$?
  pid=""
  if [ "$code" = 0 ] && [ "$confirmation_seen" = yes ]; then
    ends=$((ends + 1))
    start_calculator
    return 1
  fi
  [ "$code" = 0 ] && fail "the calculator ended without asking about its unsaved tape"
  fail "the calculator ended with status $code"
}

# The choices below set globals instead of printing, so that every draw
# of RANDOM happens in this shell and a seed repeats the run.
pick() {
  local -n list="$1"
  choice="${list[RANDOM % ${#list[@]}]}"
}

paste_texts=("12 apples 7" "-3.5" $'1\n2\n3\n' "x+/=" "1e308*10" "" "%%%" $'\t\t9\r\n' "0.000000001"
  "99999999999999999999" "Total: 12,50 EUR" "abc")
paste_keys=(shift+Insert ctrl+u ctrl+v)

# Puts random text on the clipboard (xclip owns it, as another program
# would) and picks a paste key.
paste_random_text() {
  pick paste_texts
  local text="$choice" n=$((RANDOM % 40))
  for _ in $(seq "$n"); do text+=" $((RANDOM - 16384))"; done
  printf '%s' "$text" | xclip -selection clipboard 2> /dev/null
  pastes=$((pastes + 1))
  current_keys+=("[clipboard]")
  pick paste_keys
}

typed_keys=(0 1 2 3 4 5 6 7 8 9 period plus minus asterisk slash Return KP_Add KP_Subtract KP_Multiply
  KP_Divide KP_Enter KP_Decimal BackSpace Delete Insert t s p e percent equal Escape)
moving_keys=(Tab shift+Tab Up Down Home End Prior Next shift+Up shift+Down ctrl+Up ctrl+Down space)
shortcut_keys=(ctrl+Insert shift+Insert ctrl+Delete alt+Insert ctrl+c ctrl+u shift+Delete F1)
menu_letters=(f e c h n o s a p x t d l u y k r m i g b)

arrow_keys=(Left Right Up Down Escape Return)
closing_keys=(alt+F4 alt+f)
menu_arrows=(Left Right Up Down)

mixed_key() {
  local roll=$((RANDOM % 100))
  if [ $roll -lt 45 ]; then pick typed_keys
  elif [ $roll -lt 60 ]; then pick moving_keys
  elif [ $roll -lt 70 ]; then pick shortcut_keys
  elif [ $roll -lt 78 ]; then choice=alt
  elif [ $roll -lt 88 ]; then pick menu_letters
  elif [ $roll -lt 93 ]; then pick arrow_keys
  elif [ $roll -lt 97 ]; then paste_random_text
  elif [ $roll -lt 98 ]; then choice="[focus away]"
  else pick closing_keys
  fi
}

# Keyboard menu navigation: Alt+H and Esc above all.
menu_key() {
  local roll=$((RANDOM % 100))
  if [ $roll -lt 35 ]; then choice=alt+h
  elif [ $roll -lt 65 ]; then choice=Escape
  elif [ $roll -lt 85 ]; then pick menu_arrows
  elif [ $roll -lt 90 ]; then choice=alt
  elif [ $roll -lt 93 ]; then pick menu_letters
  elif [ $roll -lt 95 ]; then choice=Return
  elif [ $roll -lt 98 ]; then choice="[focus away]"
  else pick typed_keys
  fi
}

run_burst() {
  previous_keys=("${current_keys[@]}")
  current_keys=()
  local count=$((20 + RANDOM % 30))
  for _ in $(seq "$count"); do
    if [ "$mode" = alt-h ]; then menu_key; else mixed_key; fi
    current_keys+=("$choice")
    if [ "$choice" = "[focus away]" ]; then focus_away_and_back; else press "$choice"; fi
    keys_sent=$((keys_sent + 1))
    check_alive || return 0
    answer_windows
  done
}

# After a burst: no menu open, nothing else shown, the window there and answering.
check_after_burst() {
  check_alive || return 0
  local window
  for round in $(seq 10); do
    answer_windows
    check_alive || return 0
    window="$(main_window)" || fail "the main window is gone while the process lives"
    activate "$window"
    press Escape
    [ "$(windows_of "$pid" | wc -l)" -le 1 ] && break
    [ "$round" = 10 ] && fail "a window of the calculator does not close: $(windows_of "$pid" | xargs -r -n1 xdotool getwindowname)"
  done
  close_other_programs
  local marker="--soak $burst--" got=""
  printf '%s' "$marker" | xclip -selection clipboard 2> /dev/null
  activate "$window"
  press alt+Insert
  for _ in $(seq 50); do
    got="$(xclip -o -selection clipboard 2> /dev/null)"
    [ -n "$got" ] && [ "$got" != "$marker" ] && break
    sleep 0.1
  done
  check_alive || return 0
  [ -n "$got" ] && [ "$got" != "$marker" ] || fail "the window does not answer: Copy Entry put nothing on the clipboard"
  [[ "$got" =~ [0-9] ]] || fail "Copy Entry gave \"$got\", no number"
  make_tape_unsaved
}

# The help viewer and its boxes are the calculator's child processes:
# closed as a user closes them.
close_other_programs() {
  local child id
  for _ in 1 2 3; do
    local left=0
    for child in $(ps -o pid= --ppid "$pid" 2> /dev/null); do
      for id in $(windows_of "$child"); do
        left=1
        activate "$id"
        press alt+F4
      done
    done
    [ $left = 0 ] && return 0
    sleep 0.5
  done
}

echo "desktop soak: ${minutes} min, seed ${seed}, mode ${mode}, display ${DISPLAY}"
start_other_program
start_calculator
end=$((SECONDS + minutes * 60))
while [ $SECONDS -lt $end ]; do
  burst=$((burst + 1))
  run_burst
  check_after_burst
  [ $((burst % 50)) = 0 ] && summary
done
summary
echo "desktop soak: nothing found"
