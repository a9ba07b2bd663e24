#!/usr/bin/env bash
# A windowed run where no audio device can be opened: the game says so in one log line and plays on in
# silence, and the sound libraries' own complaints do not reach the terminal. Skipped (77) when no X
# display can be had.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/xvfb.sh"
. "$here/lib/run.sh"
start_display
make_scratch
fail() { echo "FAIL: $*"; exit 1; }

printf 'frame 20 quit\n' > "$SCRATCH/quit.input"
# An ALSA device that exists nowhere: the sound library fails to open it and would print why.
SDL_AUDIODRIVER=alsa AUDIODEV=hw:97,0 brimvault --scene hero-test --frames 60 --data-dir "$SCRATCH/data" \
  --content "$content" --input "$SCRATCH/quit.input" > "$SCRATCH/out" 2>&1 || fail "run exited $? ($(tail -3 "$SCRATCH/out"))"
log_clean "$SCRATCH/out" || fail "error lines in the run"
[ "$(grep -c 'No audio device' "$SCRATCH/out")" = 1 ] || fail "not one line about the missing device: $(cat "$SCRATCH/out" | head -5)"
if grep -q "ALSA lib\|^ALSA" "$SCRATCH/out"; then fail "the sound library printed: $(grep ALSA "$SCRATCH/out" | head -2)"; fi
echo "no_audio: one line, silent"
