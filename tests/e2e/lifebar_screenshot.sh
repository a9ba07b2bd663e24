#!/usr/bin/env bash
# "gun-range" in a window under Xvfb: the hero walks level with the dummy and one shot hits
# it; the screenshot shows the dummy's life bar, hidden until then, just above it. Skipped (77) without a
# display.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/window.sh"
data="$SCRATCH"
shot="$data/bar.png"

window_run "$shot" "$data/log" --frames 110 --seed 1 --data-dir "$data" --content "$content" --scene gun-range \
  --input "$here/data/lifebar-screenshot.input"
grep -q "DummyTarget hit by Base" "$data/log" || fail "the dummy was not hit: $(tail -5 "$data/log")"

# The dummy stands at (-3, 0, -4.5); its bar lies 0.75 up the picture from it, one unit wide. The bar's
# red shows there, and nowhere over the dummy's own body.
bar=$(python3 "$here/lib/scenepoints.py" "$content/scenes/gun-range.json" "$shot" "-3.4,1.5,-3.85" "-2.6,1.5,-3.65") ||
  fail "no screen points"
body=$(python3 "$here/lib/scenepoints.py" "$content/scenes/gun-range.json" "$shot" "-3.3,0,-4.8" "-2.7,0,-4.2") ||
  fail "no screen points"
python3 "$here/lib/pngcheck.py" "$shot" "some:$bar,#ec3b3b,20" "none:$body,#ec3b3b" ||
  fail "the screenshot does not show the bar above the dummy"
echo "lifebar_screenshot: all passed"
