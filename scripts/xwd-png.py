#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a PNG of an X window dump (XWD, as Xvfb -fbdir keeps its screen),
optionally cut to a rectangle. Only the 24- and 32-bit TrueColor dumps that
Xvfb makes are read.

usage: scripts/xwd-png.py IN.xwd OUT.png [X Y WIDTH HEIGHT]
"""
import struct
import sys
import zlib


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, colormap_entries = fields[14], fields[15], fields[16], fields[19]
    if pixmap_format != 2 or bits_per_pixel != 32 or depth not in (24, 32):
        sys.exit("xwd-png: only 24- or 32-bit ZPixmap dumps are read")
    start = header_size + 12 * colormap_entries
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [shift(m) for m in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
        words = struct.unpack(order + "%dI" % width, line)
        rows.append([tuple((w >> s) & 0xFF for s in shifts) for w in words])
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) not in (3, 7):
        sys.exit(__doc__.strip().splitlines()[-1])
    pixels = read_xwd(sys.argv[1])
    if len(sys.argv) == 7:
        x, y, w, h = (int(v) for v in sys.argv[3:7])
        pixels = [row[x:x + w] for row in pixels[y:y + h]]
    write_png(sys.argv[2], pixels)
