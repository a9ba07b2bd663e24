#!/usr/bin/env bash
# "room-play" in a window under Xvfb: after the hero has come into the enemy room, the light over its door
# is red while the room is locked, and green once the enemy is shot dead and the room cleared; each time
# at the screen point the game's camera gives for it. Skipped (77) when no X display can be had.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/xvfb.sh"
. "$here/lib/run.sh"
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }
start_display
make_scratch
data="$SCRATCH"
fail() { echo "FAIL: $*"; exit 1; }

# One run quits while the room is locked, one after it has cleared.
shoot() {  # frames name
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    brimvault --fixed-step --frames "$1" --seed 1 --data-dir "$data/$2" --content "$content" --scene room-play \
    --input "$here/data/room-play.input" --screenshot "$data/$2.png" > "$data/$2.log" 2>&1
  local rc=$?
  grep -q "no window could be opened" "$data/$2.log" && { echo "SKIP: $(tail -1 "$data/$2.log")"; exit 77; }
  [ $rc -eq 0 ] || fail "$2: run exited $rc: $(tail -5 "$data/$2.log")"
  [ -s "$data/$2.png" ] || fail "$2: no screenshot written"
  log_clean "$data/$2.log" || fail "$2: errors in the log"
}
check() {  # name colour expected-state
  local point
  point=$(grep -o "RoomTracer: Enemy room light of .* at screen [0-9-]* [0-9-]*" "$data/$1.log" | awk '{print $(NF-1), $NF}')
  [ -n "$point" ] || fail "$1: the light's screen point was not logged"
  grep -q "RoomTracer: Enemy room doors $3" "$data/$1.log" || fail "$1: the doors were not $3"
  set -- "$1" "$2" $point
  python3 "$here/lib/pngcheck.py" "$data/$1.png" "some:$(($3 - 6)),$(($4 - 6)),$(($3 + 6)),$(($4 + 6)),$2,20" \
    || fail "$1: the light at $3 $4 is not $2"
}
mkdir -p "$data/locked" "$data/cleared"
shoot 120 locked
grep -q "Enemy room cleared" "$data/locked.log" && fail "locked: the room had cleared already"
check locked "#ff2020" closed
shoot 240 cleared
check cleared "#20ff40" open
echo "room_play_window: the light is red while locked and green once cleared"
