#!/usr/bin/env bash
# The test range in a window under Xvfb: a screenshot taken while both bullets fly shows both of them
# (two separate spots of the bullets' yellow). Skipped (77) when no X display can be had.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/window.sh"
data="$SCRATCH"
shot="$data/range.png"

window_run "$shot" "$data/log" --frames 45 --seed 1 --data-dir "$data" --content "$content" --scene gun-range \
  --input "$here/data/gun-screenshot.input"
# Both were still in flight when the picture was taken.
for b in 0 1; do
  last=$(grep -o "BulletTracer: bullet $b [a-z]*" "$data/log" | tail -1 | awk '{print $4}')
  case "$last" in flying|turned) ;; *) fail "bullet $b was $last at the screenshot" ;; esac
done

python3 - "$shot" "$here/lib" <<'PY' || fail "the screenshot does not show both bullets"
import sys
sys.path.insert(0, sys.argv[2])
from pngcheck import read_png

w, h, bpp, rows = read_png(sys.argv[1])
# The bullets are drawn in a strong yellow that nothing else in the range uses.
hit = {(x, y) for y in range(h) for x in range(w)
       if rows[y][x * bpp] > 200 and rows[y][x * bpp + 1] > 160 and rows[y][x * bpp + 2] < 80}
blobs, seen = 0, set()
for p in hit:
    if p in seen: continue
    blobs += 1; stack = [p]; seen.add(p)
    while stack:
        x, y = stack.pop()
        for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if q in hit and q not in seen: seen.add(q); stack.append(q)
print("yellow spots:", blobs)
sys.exit(0 if blobs >= 2 else 1)
PY
echo "gun_screenshot: all passed"
