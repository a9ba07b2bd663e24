#!/usr/bin/env bash
# The last chance in a window under Xvfb, on the exit test scene (its debug key starts the mode): 2.5 s in,
# the floor is grey while the interface keeps its colours, and the countdown ring, which empties clockwise
# from the top, still shows its right half (at 3 o'clock) and no longer its left (at 9 o'clock).
# Skipped (77) when no X display can be had.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/window.sh"

printf 'frame 5 key Q\n' > "$SCRATCH/input"
# 1/60 s a frame: the key at frame 5, the picture 150 frames (2.5 s) later.
window_run "$SCRATCH/shot.png" "$SCRATCH/out" --frames 155 --seed 1 --data-dir "$SCRATCH" --content "$content" \
  --scene exit-range --input "$SCRATCH/input"

python3 - "$SCRATCH/shot.png" "$here/lib" <<'PY' || fail "the picture does not show it"
import sys
sys.path.insert(0, sys.argv[2])
from pngcheck import read_png

w, h, bpp, rows = read_png(sys.argv[1])
# Points from the top-left corner of the 1280x720 picture; the canvas is laid out at its reference size.
px = lambda x, y: tuple(rows[y * h // 720][(x * w // 1280) * bpp + k] for k in range(3))
ok = True
def check(cond, what):
    global ok
    print(("ok: " if cond else "FAILED: ") + what)
    ok = ok and cond

for x, y in ((900, 650), (1000, 300)):
    r, g, b = px(x, y)
    check(max(r, g, b) - min(r, g, b) <= 8 and r > 20, f"the floor at ({x}, {y}) is grey ({r}, {g}, {b})")
# The ring: centre 120 px below the top middle, its band 58 to 80 px out.
r, g, b = px(640 + 69, 120)
check(r > 200 and g < 120 and b < 120, f"the ring shows at 3 o'clock ({r}, {g}, {b})")
r, g, b = px(640 - 69, 120)
check(not (r > 200 and g < 120), f"the ring is gone at 9 o'clock ({r}, {g}, {b})")
r, g, b = px(640 + 49, 120 - 49)
check(r > 200 and g < 120, f"the ring shows at half past one ({r}, {g}, {b})")
sys.exit(0 if ok else 1)
PY
echo "last_chance_window: the floor is grey, the ring shows its right half"
