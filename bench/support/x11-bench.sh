# What the X benchmarks' run scripts share; sourced, with the working
# folder in $work. Starts Xvfb on a display it picks itself (so that no
# other X server is measured) and exports DISPLAY; ends it on exit.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  DISPLAY=":$(head -1 "$work/display")"
  export DISPLAY
  xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 1; }
}

# A program's session services (the accessibility bus of GTK) can outlive
# its D-Bus session. Every process a run starts carries the benchmark's own
# WINDIR, so what still carries it once the run is over is ended by its id.
end_leftovers() {  # windir
  local environ pid
  while read -r environ; do
    pid="${environ#/proc/}"
    kill "${pid%/environ}" 2>/dev/null || true
  done < <(grep -lzxF "WINDIR=$1" /proc/[0-9]*/environ 2>/dev/null || true)
}

# Installs the calculators measured beside Nubrik when they are missing.
install_peers() {
  if ! command -v xcalc >/dev/null || ! command -v galculator >/dev/null || ! command -v speedcrunch >/dev/null; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get install -y -qq --no-install-recommends x11-apps galculator speedcrunch >/dev/null
  fi
}

# Puts a table into bench/README.md between the lines
# "<!-- <name> results -->" and "<!-- end of <name> results -->", which
# must be there already; the table arrives on standard input.
write_results() {  # name
  local readme=bench/README.md table
  table="$(cat)"
  grep -qxF "<!-- $1 results -->" "$readme" || { echo "no \"<!-- $1 results -->\" in $readme" >&2; return 1; }
  awk -v begin="<!-- $1 results -->" -v end="<!-- end of $1 results -->" -v table="$table" '
    $0 == begin { print; print table; skipping = 1; next }
    $0 == end { skipping = 0 }
    !skipping { print }' "$readme" > "$readme.new"
  mv "$readme.new" "$readme"
}

progress() { if [ -t 2 ]; then printf '%-32s\r' "$*" >&2; fi; }
