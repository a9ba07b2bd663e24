# Sourced by the windowed e2e scripts once they have set `bin` and `here`: brings in run.sh and xvfb.sh,
# makes sure an X display exists, and gives the script a scratch folder (SCRATCH, removed at exit) and
# `fail`. The script ends skipped (77) when it cannot have a display, or python3 for its picture checks.
#   window_run SHOT OUT ARGS...  runs the game in a window (software GL, no sound, a fixed step) with ARGS,
#                                taking the picture SHOT when it quits and writing its output to OUT. Ends
#                                the script skipped when no window opens, and failed when the run exits
#                                non-zero, takes no picture or logs an error.
. "$here/lib/xvfb.sh"
. "$here/lib/run.sh"
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }
start_display
make_scratch
fail() { echo "FAIL: $*"; exit 1; }

window_run() {
  local shot=$1 out=$2 rc
  shift 2
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy brimvault --fixed-step "$@" --screenshot "$shot" > "$out" 2>&1
  rc=$?
  grep -q "no window could be opened" "$out" && { echo "SKIP: $(tail -1 "$out")"; exit 77; }
  local name=${shot##*/}
  [ $rc -eq 0 ] || fail "${name%.png}: the run exited $rc: $(tail -5 "$out")"
  [ -s "$shot" ] || fail "${name%.png}: no picture taken: $(tail -5 "$out")"
  log_clean "$out" || fail "${name%.png}: errors in the log"
}
