#!/usr/bin/env python3
"""Draws the box designer's shipped pictures into data/design/Modules/Caltrin/ (run
by hand; the pictures are committed): the connector page's default picture of a
box's connector side and the toolbar button of the outline page. Plain 24-bit BMP
and PNG files, written without libraries."""

import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "data", "design", "Modules", "Caltrin")

# The connector side of a box, 256 x 128: a metal back plate with a dark edge, the
# two cable sockets where the page puts the cable ends A and B by default (an
# eighth of the width in from each side, at half the height) with their pins along
# the top and bottom, and the power inlet between them.
FIGURE_W, FIGURE_H = 256, 128
PLATE = (70, 74, 82)
EDGE = (40, 42, 48)
SOCKET = (20, 20, 20)
PIN = (200, 170, 60)
INLET = (150, 30, 30)
SOCKETS = (FIGURE_W // 8, 7 * (FIGURE_W // 8))  # centres x; y = FIGURE_H // 2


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


def png(path, width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def figure(x, y):
    if x < 4 or y < 4 or x >= FIGURE_W - 4 or y >= FIGURE_H - 4:
        return EDGE
    cy = FIGURE_H // 2
    for cx in SOCKETS:
        dx, dy = x - cx, y - cy
        if -18 <= dx < 18 and -12 <= dy < 12:
            # Two rows of eight pins, 2 x 2 pixels every 4, close to the long sides.
            if (dy in (-9, -8) or dy in (7, 8)) and -16 <= dx < 16 and dx % 4 in (0, 1):
                return PIN
            return SOCKET
    if abs(x - FIGURE_W // 2) < 10 and abs(y - cy) < 10:
        return INLET
    return PLATE


def outline_button(x, y):
    # A box outline: a light frame on blue, the button face of the toolbar's kind.
    if x in (0, 21) or y in (0, 21):
        return (40, 40, 40)
    if 4 <= x <= 17 and 6 <= y <= 15 and (x in (4, 17) or y in (6, 15)):
        return (230, 230, 230)
    return (90, 140, 200)


os.makedirs(OUT, exist_ok=True)
bmp(os.path.join(OUT, "module_Figure.bmp"), FIGURE_W, FIGURE_H, figure)
png(os.path.join(OUT, "toolbar_boxshape.png"), 22, 22, outline_button)
