#!/usr/bin/env bash
# The electric range in a window under Xvfb: after a shot the aim marker rings the dummy the hero aims at
# (not the nearer one behind the wall) and bolts run from it to its neighbours; after the last chance's
# fade (started by its debug key) the red dummies are grey. Skipped (77) when no X display can be had.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/window.sh"

# shoot NAME FRAMES INPUT: a windowed run with the electric bullet stored (6 invested), screenshot NAME.png.
shoot() {
  local dir="$SCRATCH/$1"
  mkdir -p "$dir"
  python3 - "$dir/prefs.sqlite" <<'PY' || fail "could not store the preferences"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")
db.executemany("INSERT INTO prefs VALUES(?, ?, ?)", [("BULLET_TYPE", 3, "Electric"),
               ("AMMO_BULLET_ELECTRIC", 1, 6), ("AMMO_BULLET_ELECTRIC_USED", 1, 6)])
db.commit()
PY
  printf '%b' "$3" > "$dir/input"
  window_run "$SCRATCH/$1.png" "$dir/log" --frames "$2" --seed 1 --data-dir "$dir" --content "$content" \
    --scene electric-range --input "$dir/input"
}

shoot chain 40 'frame 10 press A\n'
grep -q "Neighbour lost 52 lives" "$SCRATCH/chain/log" || fail "the chain did not strike before the screenshot"
shoot grey 150 'frame 5 key Q\n'

scene="$content/scenes/electric-range.json"
points=$(python3 "$here/lib/scenepoints.py" "$scene" "$SCRATCH/chain.png" Target Hidden Neighbour) || fail "$points"
python3 - "$SCRATCH/chain.png" "$SCRATCH/grey.png" "$here/lib" "$points" <<'PY' || fail "the pictures do not show it"
import sys
sys.path.insert(0, sys.argv[3])
from pngcheck import read_png

tx, ty, hx, hy, nx, ny = (int(float(v)) for v in sys.argv[4].split(","))

def picture(path):
    w, h, bpp, rows = read_png(path)
    return lambda x, y: tuple(rows[h - 1 - y][x * bpp + k] for k in range(3))

def count(px, x0, y0, x1, y1, test):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(px(x, y)))

ok = True
def check(cond, what):
    global ok
    print(("ok: " if cond else "FAILED: ") + what)
    ok = ok and cond

chain = picture(sys.argv[1])
cyan = lambda c: c[0] < 120 and c[1] > 200 and c[2] > 170
check(count(chain, tx - 45, ty - 45, tx + 45, ty + 45, cyan) > 30, "the marker rings the dummy aimed at")
check(count(chain, hx - 45, hy - 45, hx + 45, hy + 45, cyan) == 0, "no marker on the dummy behind the wall")
bright = lambda c: min(c) > 170
third = (ny - ty) // 3
check(count(chain, tx - 40, ty + third, tx + 40, ny - third, bright) > 15, "a bolt between the dummy and its neighbour")
r, g, b = chain(hx, hy)
check(r > g + 60, "the dummy behind the wall is red before the fade")

grey = picture(sys.argv[2])
r, g, b = grey(hx, hy)
check(max(r, g, b) - min(r, g, b) <= 12, f"after the fade the red dummy is grey ({r}, {g}, {b})")
sys.exit(0 if ok else 1)
PY
echo "electric_window: all passed"
