#!/usr/bin/env bash
# The room-template test scene: headless, it builds its room and puts the hero on the room's
# player-position tile; in a window, a top-down camera shows wall colour on the wall cells and floor
# colour in the middle of the room.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/xvfb.sh"
. "$here/lib/run.sh"
make_scratch
out="$SCRATCH"
fail() { echo "FAIL: $*"; exit 1; }

# Where the template puts things: the room is built around the origin, so cell (x, z) of a w x d room
# stands at (x - w, z - d).
room="$content/rooms/medium-1.json"
read -r hx hz wall_points floor_point < <(python3 - "$room" <<'PY'
import json, sys
room = json.load(open(sys.argv[1]))
grid = room["grid"]; d = len(grid); w = len(grid[0])
cell = lambda x, y: (x - w, y - d)
p = [(c, d - 1 - r) for r, row in enumerate(grid) for c, ch in enumerate(row) if ch == "P"][0]
walls = [(w // 2, d - 1), (w // 2, 0), (0, d // 2), (w - 1, d // 2)]
for x, y in walls:
    assert grid[d - 1 - y][x] in "NSWE", (x, y)
pts = ";".join("%g,2,%g" % cell(x, y) for x, y in walls)
print("%g %g %s %g,0,%g" % (cell(*p) + (pts,) + (-w / 2 - 0.5, -d / 2 - 0.5)))
PY
)

SDL_AUDIODRIVER=dummy brimvault --headless --content "$content" --data-dir "$out/headless" --scene room-edit --frames 30 \
  >"$out/headless.log" 2>&1 || { cat "$out/headless.log"; fail "the headless run exited $?"; }
log_clean "$out/headless.log" "$out/headless/brimvault.log" || fail "errors in the headless log"
line=$(grep -o "RoomTester: room .*" "$out/headless.log") || fail "no room was built ($(tail -3 "$out/headless.log"))"
echo "$line"
case "$line" in *"hero at $hx 0.5 $hz") ;; *) fail "the hero is not on the player tile at $hx $hz";; esac

start_display
SDL_AUDIODRIVER=dummy brimvault --content "$content" --data-dir "$out/window" --scene room-edit --frames 12 \
  --screenshot "$out/room.png" >"$out/window.log" 2>&1 || { cat "$out/window.log"; fail "the windowed run exited $?"; }
log_clean "$out/window.log" || fail "errors in the windowed log"
scene="$content/scenes/room-edit.json"
at() { echo "at:$(python3 "$here/lib/scenepoints.py" "$scene" "$out/room.png" "$1"),$2"; }
checks=("$(at "$floor_point" '#46535c,24')")
IFS=';' read -ra walls <<<"$wall_points"
for p in "${walls[@]}"; do checks+=("$(at "$p" '#b8c6cf,24')"); done
for c in "${checks[@]}"; do case $c in *:,*) fail "no screen point for $c";; esac; done
python3 "$here/lib/pngcheck.py" "$out/room.png" "${checks[@]}"
