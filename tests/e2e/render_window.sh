#!/usr/bin/env bash
# The render test scene in a real window: a top-down orthographic camera over a floor, walls, sprites, a
# line, a particle burst and a lightning bolt, each checked by colour where the camera shows it.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/window.sh"
out="$SCRATCH"
window_run "$out/render.png" "$out/log" --content "$content" --data-dir "$out" --scene render-test --frames 12

scene="$content/scenes/render-test.json"
at() { echo "at:$(python3 "$here/lib/scenepoints.py" "$scene" "$out/render.png" "$1"),$2"; }
some() { echo "some:$(python3 "$here/lib/scenepoints.py" "$scene" "$out/render.png" "$1" "$2"),$3"; }
checks=(
  "$(at Hero '#30e040')"
  "$(at Chest '#1a2a80')" "$(at 4,0,3.5 '#3060ff')"          # the stripe across the chest's middle
  "$(at Gem '#ffe020')" "$(at 0,0,-2.6 '#ffe020')"           # a triangle with its apex toward +z
  "$(at 0.45,0,-2.6 '#606060')" "$(at 0.45,0,-3.6 '#ffe020')"
  "$(at 0,0,-6 '#ff30ff')" "$(at -7.5,0,-6 '#ff30ff')" "$(at -8.5,0,-6 '#606060')"
  "$(at Burst '#ff8000,40')"
  "$(at Walls/North '#c03030')" "$(at Walls/South '#c03030')" "$(at Walls/West '#c03030')" "$(at Walls/East '#c03030')"
  "$(at -8,0,-2 '#606060')" "$(at 8,0,6 '#606060')"
  "$(at 14,0,0 '#101830')" "$(at -14,0,8.6 '#101830')"
  "$(at -9.35,0,5.5 '#e0e0e0')" "$(at -2.65,0,5.5 '#e0e0e0')"
  "$(some -8.2,0,4.3 -3.8,0,6.7 '#ffffff,200')"             # the bolt's core between the pylons
)
for c in "${checks[@]}"; do case $c in *:,*) fail "no screen point for $c";; esac; done
python3 "$here/lib/pngcheck.py" "$out/render.png" "${checks[@]}"
