#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the icon ICON_Pictrim as the desktop's icon files, from the pixel
rows and colour table in src/resources/icon.cpp:

  data/pictrim.png              32 x 32, pixel for pixel
  data/icons/pictrim-N.png      the other hicolor sizes, N from 16 to 256
  data/icons/pictrim.svg        the scalable icon, one square a pixel

usage: scripts/icon-png.py            write them all
       scripts/icon-png.py --check    exit 1 when one differs from icon.cpp
       scripts/icon-png.py OUT.png [SCALE]   one PNG, SCALE times 32 pixels
"""
import os
import re
import struct
import sys
import zlib
from fractions import Fraction

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZES = (16, 22, 24, 48, 64, 128, 256)  # beside 32, the image itself


def read_icon():
    with open(os.path.join(ROOT, "src/resources/icon.cpp"), encoding="utf-8") as f:
        source = f.read()
    table = source[source.index("IconColors[16]"):source.index("IconArt[32]")]
    colours = [tuple(int(v, 16) for v in m)
               for m in re.findall(r"\{0x(\w\w), 0x(\w\w), 0x(\w\w), 0\}", table)]
    art = source[source.index("IconArt[32]"):]
    rows = re.findall(r'"([.0-9A-F]{32})"', art)[:32]
    if len(colours) != 16 or len(rows) != 32:
        sys.exit("icon.cpp: colour table or pixel rows not found")
    rgb = [(r, g, b) for (b, g, r) in colours]
    return [[rgb[15 if c == "." else int(c, 16)] for c in row] for row in rows]


def scaled(pixels, size):
    """The image at size x size: each new pixel the mean of the old pixels it
    covers, weighted by how much of each it covers (whole blocks when the size
    is a multiple of 32)."""
    n = len(pixels)
    if size % n == 0:
        k = size // n
        return [[p for p in row for _ in range(k)] for row in pixels for _ in range(k)]
    step = Fraction(n, size)

    def spans(i):  # (old index, weight) of new index i
        start, end = i * step, (i + 1) * step
        out = []
        k = int(start)
        while k < end:
            out.append((k, min(end, k + 1) - max(start, k)))
            k += 1
        return out

    image = []
    for y in range(size):
        row = []
        for x in range(size):
            total = [Fraction(0)] * 3
            for (sy, wy) in spans(y):
                for (sx, wx) in spans(x):
                    for c in range(3):
                        total[c] += pixels[sy][sx][c] * wy * wx
            area = step * step
            row.append(tuple(int(t / area + Fraction(1, 2)) for t in total))
        image.append(row)
    return image


def png_bytes(pixels):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)
    height, width = len(pixels), len(pixels[0])
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg_bytes(pixels):
    """One path per colour, made of the horizontal runs of that colour, over
    the white of the icon's background."""
    white = (255, 255, 255)
    runs = {}
    for y, row in enumerate(pixels):
        x = 0
        while x < len(row):
            end = x
            while end < len(row) and row[end] == row[x]:
                end += 1
            if row[x] != white:
                runs.setdefault(row[x], []).append("M%d %dh%dv1h-%dz" % (x, y, end - x, end - x))
            x = end
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- SPDX-License-Identifier: MIT -->',
             '<!-- ICON_Pictrim, made from src/resources/icon.cpp by scripts/icon-png.py -->',
             '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" '
             'viewBox="0 0 32 32" shape-rendering="crispEdges">',
             '<rect width="32" height="32" fill="#ffffff"/>']
    for colour in sorted(runs):
        lines.append('<path fill="#%02x%02x%02x" d="%s"/>' % (colour + ("".join(runs[colour]),)))
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode("ascii")


def icon_files(pixels):
    files = {os.path.join(ROOT, "data/pictrim.png"): png_bytes(pixels)}
    for size in SIZES:
        path = os.path.join(ROOT, "data/icons/pictrim-%d.png" % size)
        files[path] = png_bytes(scaled(pixels, size))
    files[os.path.join(ROOT, "data/icons/pictrim.svg")] = svg_bytes(pixels)
    return files


def main(argv):
    pixels = read_icon()
    if len(argv) > 1 and argv[1] != "--check":
        scale = int(argv[2]) if len(argv) > 2 else 1
        with open(argv[1], "wb") as f:
            f.write(png_bytes(scaled(pixels, 32 * scale)))
        return 0
    stale = []
    for path, data in icon_files(pixels).items():
        if len(argv) > 1:
            old = open(path, "rb").read() if os.path.exists(path) else None
            if old != data:
                stale.append(os.path.relpath(path, ROOT))
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("icon files differ from src/resources/icon.cpp (run scripts/icon-png.py): " +
              ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
