# Sourced by windowed e2e scripts: makes sure an X display exists, starting a private Xvfb when DISPLAY is
# unset, and gives the script a scratch folder. Both go away when the script exits. start_display exits the
# calling script with 77 (skipped) when neither a display nor Xvfb is there.
cleanup_windowed() {
  [ -n "${SCRATCH:-}" ] && rm -rf "$SCRATCH"
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  return 0
}
trap cleanup_windowed EXIT
# make_scratch: sets SCRATCH to a new temporary folder.
make_scratch() { SCRATCH=$(mktemp -d); }

start_display() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  if ! command -v Xvfb >/dev/null; then echo "skipped: no X display and no Xvfb"; exit 77; fi
  # The server picks a free display itself and writes its number once it accepts connections, so
  # scripts running side by side never share (or kill) one another's display.
  local numfile
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    if [ -s "$numfile" ]; then
      export DISPLAY=":$(tr -d '[:space:]' <"$numfile")"
      rm -f "$numfile"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$numfile"
  kill "$XVFB_PID" 2>/dev/null
  echo "skipped: Xvfb could not start"; exit 77
}
