#!/usr/bin/env bash
# Generated floors. Headless, the level scene builds the first level's floor 1 from a seed with no error,
# traces its rooms, corridors and where the hero stands; the same seed gives the same floor and another
# seed another one. In a window, the floor test scene shows floor colour in every room's middle, tube
# colour on every corridor's middle ring and the background outside the floor.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/xvfb.sh"
. "$here/lib/run.sh"
make_scratch
out="$SCRATCH"
fail() { echo "FAIL: $*"; exit 1; }

# game NAME SEED: a headless run of the level scene; its floor trace goes to NAME.trace.
game() {
  SDL_AUDIODRIVER=dummy brimvault --headless --content "$content" --data-dir "$out/$1" --scene game --seed "$2" \
    --frames 120 >"$out/$1.log" 2>&1 || { tail -5 "$out/$1.log"; fail "$1 exited $?"; }
  log_clean "$out/$1.log" || fail "errors in the $1 log"
  grep -o 'FloorTracer: .*' "$out/$1.log" >"$out/$1.trace"
}
game first 5
game again 5
game other 6
floors=$(python3 -c "import json; print(json.load(open('$content/levels/laboratory.json'))['levelFloors'][0]['roomsAmount'] + 2)")
grep -q "FloorTracer: floor 1 rooms $floors corridors $((floors - 1)) " "$out/first.trace" \
  || fail "no floor 1 of $floors rooms: $(tail -1 "$out/first.trace")"
[ "$(grep -c 'FloorTracer: room ' "$out/first.trace")" = "$floors" ] || fail "not every room was traced"
cmp -s "$out/first.trace" "$out/again.trace" || fail "seed 5 gave two floors: $(diff "$out/first.trace" "$out/again.trace")"
cmp -s "$out/first.trace" "$out/other.trace" && fail "seeds 5 and 6 gave the same floor"
start=$(grep -o 'FloorTracer: room 0 .* at [-0-9.]* [-0-9.]*' "$out/first.trace" | awk '{print $(NF-1), $NF}')
hero=$(grep -o 'Position of Hero in game at quit .*' "$out/first.log" | awk '{print $(NF-2), $(NF-1), $NF}')
[ -n "$hero" ] || fail "no hero position"
awk -v s="$start" -v h="$hero" 'BEGIN { split(s, a, " "); split(h, b, " ");
  exit !((b[1] - a[1])^2 + (b[3] - a[2])^2 < 25 && b[2] > -0.1 && b[2] < 0.6) }' \
  || fail "the hero ($hero) is not in the start room at ($start)"
echo "floor 1: $floors rooms; the hero stands at $hero in the start room at $start"

start_display
SDL_AUDIODRIVER=dummy brimvault --content "$content" --data-dir "$out/window" --scene floor-view --seed 5 --frames 200 \
  --screenshot "$out/floor.png" >"$out/window.log" 2>&1 || { tail -5 "$out/window.log"; fail "the windowed run exited $?"; }
log_clean "$out/window.log" || fail "errors in the windowed log"
scene="$content/scenes/floor-view.json"
at() { echo "at:$(python3 "$here/lib/scenepoints.py" "$scene" "$out/floor.png" "$1"),$2"; }
checks=()
# Floor colour one cell west of each room's middle, clear of the start room's tube, whose pad lies there.
while read -r x z; do checks+=("$(at "$(awk -v x="$x" -v z="$z" 'BEGIN { print x - 1.5 ",0," z - 0.5 }')" '#46535c,24')"); done \
  < <(grep -o 'FloorTracer: room .*' "$out/window.log" | awk '{print $(NF-4), $(NF-3)}')
while read -r x z; do checks+=("$(at "$x,0,$z" '#8a7a60,24')"); done \
  < <(grep -o 'FloorTracer: corridor .*' "$out/window.log" | awk '{print $(NF-1), $NF}')
size=$(grep -o 'FloorTracer: floor .*' "$out/window.log" | awk '{print $(NF-2)}')
checks+=("$(at "$(awk -v s="$size" 'BEGIN { print s / 2 + 4 ",0,0" }')" '#101018,8')")
[ "${#checks[@]}" -ge 3 ] || fail "no floor traced in the window ($(tail -3 "$out/window.log"))"
for c in "${checks[@]}"; do case $c in *:,*) fail "no screen point for $c";; esac; done
python3 "$here/lib/pngcheck.py" "$out/floor.png" "${checks[@]}"
