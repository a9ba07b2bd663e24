#!/usr/bin/env bash
# "kill-range" in a window under Xvfb: one shot kills the test enemy; a second later the screenshot shows
# its rewards as separate spots near it: the pink life and the orange coins. Skipped (77) without a display.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/xvfb.sh"
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }
start_display
make_scratch
data="$SCRATCH"
shot="$data/kill.png"
fail() { echo "FAIL: $*"; exit 1; }

printf 'frame 30 press A\n' > "$data/input"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  "$bin" --fixed-step --frames 130 --seed 3 --data-dir "$data" --content "$content" --scene kill-range \
  --input "$data/input" --screenshot "$shot" > "$data/log" 2>&1
rc=$?
grep -q "no window could be opened" "$data/log" && { echo "SKIP: $(tail -1 "$data/log")"; exit 77; }
[ $rc -eq 0 ] || fail "run exited $rc: $(tail -5 "$data/log")"
[ -s "$shot" ] || fail "no screenshot written: $(tail -5 "$data/log")"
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
