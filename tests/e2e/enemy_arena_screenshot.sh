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
# kind (object in the arena), its main colour as drawn, and how far north of its feet the colour shows
kinds=(
  "Tank #6b7a34 0.3"
  "Slytherin #3fb548 0.4"
  "Sweety #ff5fb0 0.4"
  "AngryBrain #8a3ee0 0.5"
  "Slowboat #2a64d6 0.3"
  "SadSlug #f4eca0 0.3"
  "Unicorn #fafafe 0.7"
)
points=()
for k in "${kinds[@]}"; do
  read -r name colour north <<<"$k"
  points+=("Arena/$name@0,0,$north")
done
at=$(python3 "$here/lib/scenepoints.py" "$scene" "$out/arena.png" "${points[@]}") || fail "$at"
read -ra xy <<<"${at//,/ }"
checks=()
for i in "${!kinds[@]}"; do
  read -r name colour north <<<"${kinds[$i]}"
  x=${xy[$((2 * i))]} y=${xy[$((2 * i + 1))]}
  # Within a few pixels of the point: the enemies have barely moved yet.
  checks+=("some:$((x - 6)),$((y - 6)),$((x + 7)),$((y + 7)),$colour,20")
done
python3 "$here/lib/pngcheck.py" "$out/arena.png" "${checks[@]}" || fail "a kind's colour is missing at its place"
echo "enemy_arena_screenshot: ${#kinds[@]} kinds seen at their places"
