#!/usr/bin/env bash
# "kill-range" in a window under Xvfb: one shot kills the test enemy; a second later the screenshot shows
# its rewards as separate spots near it: the pink life and the orange coins. Skipped (77) without a display.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/window.sh"
data="$SCRATCH"
shot="$data/kill.png"

printf 'frame 30 press A\n' > "$data/input"
window_run "$shot" "$data/log" --frames 130 --seed 3 --data-dir "$data" --content "$content" --scene kill-range \
  --input "$data/input"
grep -q "Dead" "$data/log" || fail "the enemy did not die: $(tail -5 "$data/log")"

python3 - "$shot" "$here/lib" <<'PY' || fail "the screenshot does not show the rewards apart"
import sys
sys.path.insert(0, sys.argv[2])
from pngcheck import read_png

w, h, bpp, rows = read_png(sys.argv[1])
def px(x, y): return rows[y][x * bpp], rows[y][x * bpp + 1], rows[y][x * bpp + 2]
def blobs(test):
    hit = {(x, y) for y in range(h) for x in range(w) if test(*px(x, y))}
    out, seen = [], set()
    for p in hit:
        if p in seen: continue
        stack, pts = [p], []
        seen.add(p)
        while stack:
            x, y = stack.pop(); pts.append((x, y))
            for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if q in hit and q not in seen: seen.add(q); stack.append(q)
        # The camera follows the hero, so the middle of the picture is the hero's: look beside it.
        cx = sum(a for a, _ in pts) / len(pts)
        if len(pts) >= 12 and abs(cx - w / 2) > 100: out.append((sum(a for a, _ in pts) / len(pts), sum(b for _, b in pts) / len(pts)))
    return out
pink = blobs(lambda r, g, b: r > 170 and b > 100 and g < 110 and r > b)
orange = blobs(lambda r, g, b: r > 190 and 90 < g < 185 and b < 70)
print("pink:", pink, "orange:", orange)
ok = pink and orange and min(((px_[0] - po[0]) ** 2 + (px_[1] - po[1]) ** 2) ** 0.5 for px_ in pink for po in orange) > 8
sys.exit(0 if ok else 1)
PY
echo "kill_screenshot: the rewards lie apart"
