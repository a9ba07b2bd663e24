#!/usr/bin/env bash
# "room-play" in a window under Xvfb: after the hero has come into the enemy room, the light over its door
# is red while the room is locked, and green once the enemy is shot dead and the room cleared; each time
# at the screen point the game's camera gives for it. Skipped (77) when no X display can be had.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/window.sh"
data="$SCRATCH"

# One run quits while the room is locked, one after it has cleared.
shoot() {  # frames name
  window_run "$data/$2.png" "$data/$2.log" --frames "$1" --seed 1 --data-dir "$data/$2" --content "$content" \
    --scene room-play --input "$here/data/room-play.input"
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
shoot 320 cleared
check cleared "#20ff40" open
echo "room_play_window: the light is red while locked and green once cleared"
