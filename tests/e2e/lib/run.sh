# Sourced by every e2e script. The script sets `bin` (the game) first.
#   brimvault ARGS...  runs the game with a time-out, and with a frame limit unless ARGS give --frames, so a
#                      run that never reaches its scripted quit still ends
#   log_clean FILE...  fails (and prints the lines) when a log holds an error or an exception line
E2E_TIMEOUT=${BRIMVAULT_E2E_TIMEOUT:-120}
E2E_FRAMES=${BRIMVAULT_E2E_FRAMES:-3000}

brimvault() {
  local a
  for a in "$@"; do
    case $a in --frames|--frames=*) timeout --kill-after=5 "$E2E_TIMEOUT" "$bin" "$@"; return; esac
  done
  timeout --kill-after=5 "$E2E_TIMEOUT" "$bin" "$@" --frames "$E2E_FRAMES"
}

log_clean() {
  local f
  for f in "$@"; do
    [ -f "$f" ] || { echo "no log at $f"; return 1; }
  done
  ! grep -HE '^\[(error|exception)\]' "$@"
}
