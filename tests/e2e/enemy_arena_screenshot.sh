#!/usr/bin/env bash
# The enemy arena in a window under Xvfb: a moment after the start, each kind's main colour shows where
# the top-down camera sees its place (the middle of its picture, which leans toward the camera, lies a
# little north of where it stands). Skipped (77) without a display.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/window.sh"
out="$SCRATCH"

window_run "$out/arena.png" "$out/log" --frames 10 --seed 1 --data-dir "$out/data" --content "$content" \
  --scene "05 Enemies"
log_clean "$out/data/brimvault.log" || fail "errors in the log"

scene="$content/scenes/05 Enemies.json"
# kind (object in the arena), its main colour, and how far north of its feet the colour shows
kinds=(
  "SadSlug #f4eca0 0.3"
  "Unicorn #fafafe 0.7"
)
checks=()
for k in "${kinds[@]}"; do
  read -r name colour north <<<"$k"
  at=$(python3 - "$scene" "$name" "$north" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
arena = next(o for o in scene["objects"] if o.get("name") == "Arena")
kind = next(o for o in arena["children"] if o.get("name") == sys.argv[2])
p = [a + b for a, b in zip(arena.get("position", [0, 0, 0]), kind["position"])]
print("%g,0,%g" % (p[0], p[2] + float(sys.argv[3])))
PY
)
  read -r x y < <(python3 "$here/lib/scenepoints.py" "$scene" "$out/arena.png" "$at" | tr ',' ' ')
  [ -n "$y" ] || fail "no screen point for $name"
  # Within a few pixels of the point: the enemies have barely moved yet.
  checks+=("some:$((x - 6)),$((y - 6)),$((x + 7)),$((y + 7)),$colour,20")
done
python3 "$here/lib/pngcheck.py" "$out/arena.png" "${checks[@]}" || fail "a kind's colour is missing at its place"
echo "enemy_arena_screenshot: ${#kinds[@]} kinds seen at their places"
