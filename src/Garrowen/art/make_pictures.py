#!/usr/bin/env python3
"""Draws the hub designer's shipped toolbar background into data/design/Modules/Garrowen/
(run by hand; the picture is committed). A plain 24-bit BMP file, written without
libraries."""

import os
import struct

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "data", "design", "Modules", "Garrowen")


def bmp(path, width, height, pixel):
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += bytes(row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


# The toolbar's strip, 1800 x 34, the buttons' light glyphs drawn over it: grey
# shading from light to dark with a light top line and a dark bottom line.
STRIP_W, STRIP_H = 1800, 34


def strip(x, y):
    if y == 0:
        return (150, 150, 150)
    if y == STRIP_H - 1:
        return (60, 60, 60)
    v = 120 - (36 * y) // (STRIP_H - 1)
    return (v, v, v)


os.makedirs(OUT, exist_ok=True)
bmp(os.path.join(OUT, "toolbar_background.bmp"), STRIP_W, STRIP_H, strip)
