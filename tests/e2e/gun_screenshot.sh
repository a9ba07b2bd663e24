#!/usr/bin/env bash
# The test range in a window under Xvfb: a screenshot taken while both bullets fly shows both of them
# (two separate spots of the bullets' yellow). Skips where there is no X server to start.
set -u
bin=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
command -v xvfb-run >/dev/null || { echo "SKIP: no xvfb-run"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
shot="$data/range.png"
fail() { echo "FAIL: $*"; exit 1; }

LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" \
  "$bin" --frames 45 --seed 1 --data-dir "$data" --content "$content" --scene gun-range \
  --input "$here/data/gun-screenshot.input" --screenshot "$shot" > "$data/log" 2>&1
rc=$?
grep -q "no window could be opened" "$data/log" && { echo "SKIP: $(tail -1 "$data/log")"; exit 77; }
[ $rc -eq 0 ] || fail "run exited $rc: $(tail -5 "$data/log")"
[ -s "$shot" ] || fail "no screenshot written: $(tail -5 "$data/log")"
# Both were still in flight when the picture was taken.
for b in 0 1; do
  last=$(grep -o "BulletTracer: bullet $b [a-z]*" "$data/log" | tail -1 | awk '{print $4}')
  case "$last" in flying|turned) ;; *) fail "bullet $b was $last at the screenshot" ;; esac
done

python3 - "$shot" <<'PY' || fail "the screenshot does not show both bullets"
import struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), "expected 8-bit RGB or RGBA"
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line); prev = line
    return w, h, bpp, rows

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
