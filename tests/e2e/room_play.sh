#!/usr/bin/env bash
# "room-play" headless with scripted input: the hero walks through the start room's open door, arrives one
# unit inside the enemy room, whose doors close; the test enemy's bullet takes one of the hero's lives, the
# hero shoots the enemy dead, and within a second the room clears and its doors open. No error in the log.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/run.sh"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; tail -20 "$data/log"; exit 1; }

brimvault --headless --frames 320 --seed 1 --data-dir "$data" --content "$content" --scene room-play \
  --input "$here/data/room-play.input" > "$data/log" 2>&1 || fail "run exited $?"
log_clean "$data/log" || fail "errors in the log"

grep -q "RoomTracer: Start room entered at [0-9.]* s, cleared true" "$data/log" || fail "the start room was not entered"
entered=$(grep -o "RoomTracer: Enemy room entered at .*" "$data/log" | head -1)
[ -n "$entered" ] || fail "the hero did not reach the enemy room"
# The west door stands at x 24 and faces into the room (+x): the hero arrives at 25, one unit up.
case "$entered" in *"cleared false, hero at 25.00 1.00 0.00"*) ;; *) fail "arrival: $entered" ;; esac
lines=$(grep -o "RoomTracer: Enemy room doors [a-z]*" "$data/log" | awk '{print $NF}' | tr '\n' ' ')
[ "$lines" = "closed open " ] || fail "the enemy room's doors went: $lines"

# The enemy's hit box does the hero no harm: the one life lost is its first bullet's, before it died.
losses=$(grep -o "RoomTracer: hero lives .*" "$data/log")
case "$losses" in "RoomTracer: hero lives 5 -> 4 at "*" s") ;; *) fail "the hero's lives went: $losses" ;; esac
awk '/RoomTracer: Enemy room entered/ { e = NR } /RoomTracer: hero lives/ { l = NR } /Test enemy died/ { d = NR }
  END { exit !(e && e < l && l < d) }' "$data/log" || fail "the life was not lost in the enemy room before its enemy died"

died=$(grep -o "RoomTracer: Test enemy died at [0-9.]*" "$data/log" | awk '{print $NF}')
cleared=$(grep -o "RoomTracer: Enemy room cleared at [0-9.]*" "$data/log" | awk '{print $NF}')
[ -n "$died" ] || fail "the test enemy did not die"
[ -n "$cleared" ] || fail "the enemy room did not clear"
awk -v d="$died" -v c="$cleared" 'BEGIN { exit !(c >= d && c - d <= 1.0) }' || fail "died at $died, cleared at $cleared"
# The doors opened after the clearing, not before.
awk '/Enemy room cleared/ { c = NR } /Enemy room doors open/ { o = NR } END { exit !(c && o > c) }' "$data/log" \
  || fail "the doors opened before the room cleared"
echo "room_play: through the door, locked, hit (${losses#RoomTracer: }), cleared ${died}s -> ${cleared}s, open"
