#!/usr/bin/env bash
# Headless, on a fresh data folder: the first scene leads through the menu (its start button and the
# consent) to the tutorial; the scripted pad walks over the steps, one shot downs both targets in line,
# the exit appears and the press in its zone takes the tube home. The tutorial is stored as done, "Training complete" is sent once, and a second
# start goes home straight away.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
. "$here/lib/prefs.sh"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
log="$data/brimvault.log"
fail() { echo "FAIL: $*"; echo "--- log"; tail -30 "$log"; exit 1; }

# Return presses the menu's start button, then the consent's OK; the tutorial is up by frame 30.
printf 'frame 6 key Return\nframe 9 key Return\nframe 40-110 axis Horizontal 1\nframe 120 press A\nframe 160-255 axis Horizontal 1\nframe 340 press A\nframe 440 quit\n' \
  > "$data/walk.input"
brimvault --headless --frames 470 --seed 1 --data-dir "$data" --content "$content" --input "$data/walk.input" \
  > "$data/out" 2>&1 || fail "the tutorial run exited $?"
grep -q "Scene 'Tutorial' loaded" "$log" || fail "the menu did not lead to the tutorial"
grep -q "Target north lost" "$log" && grep -q "Target south lost" "$log" || fail "the targets were not shot"
grep -q "Floor is over;" "$log" || fail "the exit was not taken"
grep -q "Scene '04 HOME' loaded" "$log" || fail "the tube did not lead home"
[ "$(pref "$data" TUTOR_COMPLETE)" = 1 ] || fail "TUTOR_COMPLETE is '$(pref "$data" TUTOR_COMPLETE)'"
[ "$(grep -c '"event":"Training complete"' "$data/analytics.jsonl")" = 1 ] || fail "not one 'Training complete'"
log_clean "$log" || fail "errors in the log"

: > "$log"
printf 'frame 6 key Return\n' > "$data/start.input"  # the start button; the consent was given
brimvault --headless --frames 40 --seed 1 --data-dir "$data" --content "$content" --input "$data/start.input" \
  > "$data/out2" 2>&1 \
  || fail "the second run exited $?"
grep -q "Scene '04 HOME' loaded" "$log" || fail "the second start did not go home"
grep -q "Scene 'Tutorial' loaded" "$log" && fail "the second start played the tutorial again"
[ "$(grep -c '"event":"Training complete"' "$data/analytics.jsonl")" = 1 ] || fail "'Training complete' sent again"
log_clean "$log" || fail "errors in the second run's log"
echo "tutorial: walked, shot both targets, took the exit home; the second start goes home"
