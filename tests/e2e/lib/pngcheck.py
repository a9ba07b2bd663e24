#!/usr/bin/env python3
"""Checks colours in a PNG screenshot.

  pngcheck.py FILE CHECK...
    at:X,Y,#rrggbb[,TOL]          the pixel at (X, Y) is that colour within TOL per channel (default 24)
    some:X0,Y0,X1,Y1,#rrggbb[,N]  at least N pixels (default 1) of the rectangle are that colour
    none:X0,Y0,X1,Y1,#rrggbb      no pixel of the rectangle is that colour
Coordinates are pixels from the bottom-left corner, as the game's screen points are.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit(f"{path}: only 8-bit RGB or RGBA is read here")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b, c = prev[x], prev[x - channels] if x >= channels else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def main():
    path, checks = sys.argv[1], sys.argv[2:]
    width, height, channels, rows = read_png(path)

    def pixel(x, y):
        row = rows[height - 1 - y]
        return tuple(row[x * channels:x * channels + 3])

    def near(p, colour, tol):
        return all(abs(p[k] - colour[k]) <= tol for k in range(3))

    def parse_colour(text):
        return tuple(int(text[k:k + 2], 16) for k in (1, 3, 5))

    failed = 0
    for check in checks:
        kind, args = check.split(":", 1)
        a = args.split(",")
        if kind == "at":
            x, y, colour = int(a[0]), int(a[1]), parse_colour(a[2])
            tol = int(a[3]) if len(a) > 3 else 24
            ok = near(pixel(x, y), colour, tol)
            got = pixel(x, y)
        else:
            x0, y0, x1, y1, colour = int(a[0]), int(a[1]), int(a[2]), int(a[3]), parse_colour(a[4])
            hits = sum(near(pixel(x, y), colour, 24) for y in range(y0, y1) for x in range(x0, x1))
            ok = hits >= (int(a[5]) if len(a) > 5 else 1) if kind == "some" else hits == 0
            got = f"{hits} matching pixels"
        if not ok:
            print(f"FAIL {check}: found {got}")
            failed += 1
    print(f"{len(checks) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
