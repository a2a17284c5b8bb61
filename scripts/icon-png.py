#!/usr/bin/env python3
"""Writes the icon ICON_Pictrim as a PNG, from the pixel rows and colour
table in src/resources/icon.cpp.

usage: scripts/icon-png.py [OUT.png [SCALE]]   (default data/pictrim.png, 1)
"""
import os
import re
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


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


def write_png(path, pixels, scale):
    height, width = len(pixels) * scale, len(pixels[0]) * scale
    raw = b""
    for row in pixels:
        line = b"\0" + b"".join(bytes(p) * scale for p in row)
        raw += line * scale
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data/pictrim.png")
    write_png(out, read_icon(), int(sys.argv[2]) if len(sys.argv) > 2 else 1)
