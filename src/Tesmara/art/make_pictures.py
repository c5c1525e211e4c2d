#!/usr/bin/env python3
"""Draws the module designer's shipped pictures into data/design/Modules/Tesmara/
(run by hand; the pictures are committed): the pin cell frame, the twelve signal
pictures of the socket canvas, the default module background, the cell designer's
default cell picture, the toolbar's buttons and the walking-point strip's background.
Plain 24-bit BMP and PNG files, written without libraries."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "art"))
from picture_files import bmp, png  # noqa: E402
from toolbar_strip import toolbar_strip  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "data", "design", "Modules", "Tesmara")

# One colour per signal index 0-11: data line, the three single signals, four
# address lines, three row-driver signals, the optional signal.
SIGNALS = [(0, 160, 255), (255, 80, 80), (255, 160, 0), (255, 220, 0), (80, 200, 80), (60, 170, 60),
           (40, 140, 40), (20, 110, 20), (200, 80, 220), (160, 60, 190), (120, 40, 160), (180, 180, 180)]




def frame(x, y):
    edge = x in (0, 31) or y in (0, 31)
    inner = x in (2, 29) or y in (2, 29)
    return (200, 200, 200) if edge else (120, 120, 120) if inner else (70, 70, 70)


def signal(colour):
    def pixel(x, y):
        if x in (0, 21) or y in (0, 21):
            return tuple(max(0, c - 70) for c in colour)
        return colour
    return pixel


def page(mark):
    def pixel(x, y):
        if x in (0, 21) or y in (0, 21):
            return (40, 40, 40)
        return mark(x, y)
    return pixel


os.makedirs(OUT, exist_ok=True)
bmp(os.path.join(OUT, "frame_background.bmp"), 32, 32, frame)
for index, colour in enumerate(SIGNALS):
    bmp(os.path.join(OUT, "socket_frame_background_%d.bmp" % index), 22, 22, signal(colour))
png(os.path.join(OUT, "module_bkground.png"), 64, 64,
    lambda x, y: (30, 30, 30) if (x // 8 + y // 8) % 2 else (60, 60, 60))
# The cell designer's default cell picture, drawn stretched over its 256 x 256 design
# pixels: a dark cell with a lighter line every 32 pixels to place lamps by.
bmp(os.path.join(OUT, "moduledesign_bkground.bmp"), 256, 256,
    lambda x, y: (56, 56, 64) if x % 32 == 0 or y % 32 == 0 else (24, 24, 28))
png(os.path.join(OUT, "toolbaricon_socket.png"), 22, 22,
    page(lambda x, y: (230, 230, 230) if (x % 8 in (3, 4) and 3 < y < 18) else (90, 140, 200)))
png(os.path.join(OUT, "toolbaricon_layout.png"), 22, 22,
    page(lambda x, y: (255, 60, 60) if (x % 6 == 3 and y % 6 == 3) else (30, 30, 30)))
png(os.path.join(OUT, "toolbaricon_background.png"), 22, 22,
    page(lambda x, y: (60, 160, 60) if y > 12 else (120, 180, 230)))
png(os.path.join(OUT, "toolbaricon_clear.png"), 22, 22,
    page(lambda x, y: (220, 40, 40) if abs(x - y) < 2 or abs(x + y - 21) < 2 else (235, 235, 235)))

# The layout page's buttons: whole work area, clear it, add cells, remove cells, walk
# on the hardware, walk by clicks, finish the walk.
def grid(fill):
    return page(lambda x, y: (200, 200, 60) if fill(x, y) else (30, 30, 30))


png(os.path.join(OUT, "toolbaricon_area_all.png"), 22, 22, grid(lambda x, y: 3 < x < 18 and 3 < y < 18))
png(os.path.join(OUT, "toolbaricon_area_clear.png"), 22, 22,
    grid(lambda x, y: (x in (4, 17) or y in (4, 17)) and 3 < x < 18 and 3 < y < 18))
png(os.path.join(OUT, "toolbaricon_area_add.png"), 22, 22, grid(lambda x, y: (x in (10, 11) or y in (10, 11)) and 4 < x < 17 and 4 < y < 17))
png(os.path.join(OUT, "toolbaricon_area_remove.png"), 22, 22, grid(lambda x, y: y in (10, 11) and 4 < x < 17))
png(os.path.join(OUT, "toolbaricon_walk_hardware.png"), 22, 22,
    page(lambda x, y: (255, 60, 60) if (x - 11) ** 2 + (y - 11) ** 2 < 20 else (30, 30, 30)))
png(os.path.join(OUT, "toolbaricon_walk.png"), 22, 22,
    page(lambda x, y: (255, 60, 60) if y == 11 and 3 < x < 18 or (x % 5 == 4 and y in (10, 11, 12)) else (30, 30, 30)))
png(os.path.join(OUT, "toolbaricon_finish.png"), 22, 22,
    page(lambda x, y: (60, 200, 60) if abs(y - (21 - x if x > 8 else x + 4)) < 2 and 3 < x < 18 else (235, 235, 235)))

# The pixel decomposition dialog's pictures: a 2 x 2 block of a cell's four variants
# (A top left, B top right, C bottom left, D bottom right), the variants that show
# the colour's LEDs under each mode filled in the colour.
SHOWN = {"tu": "ABCD", "lh": "AD", "rh": "BC", "lv": "AD", "rv": "BC", "x0": "A", "x1": "B", "x2": "C", "x3": "D"}
for prefix, colour in (("r", (230, 40, 40)), ("g", (40, 200, 40)), ("b", (50, 80, 230))):
    for mode, shown in SHOWN.items():
        def pixel(x, y, shown=shown, colour=colour):
            if x in (0, 31, 32, 63) or y in (0, 31, 32, 63):
                return (90, 90, 90)
            variant = "ABCD"[(1 if x > 31 else 0) + (2 if y > 31 else 0)]
            return colour if variant in shown else (235, 235, 235)
        png(os.path.join(OUT, "%s_%s.png" % (prefix, mode)), 64, 64, pixel)
png(os.path.join(OUT, "none.png"), 64, 64,
    lambda x, y: (90, 90, 90) if x in (0, 31, 32, 63) or y in (0, 31, 32, 63) else (235, 235, 235))
png(os.path.join(OUT, "toolbaricon_decompose.png"), 22, 22,
    page(lambda x, y: ((230, 40, 40), (40, 200, 40), (50, 80, 230), (235, 235, 235))[(x > 10) + 2 * (y > 10)]))
for name, colour in (("red", (230, 40, 40)), ("green", (40, 200, 40)), ("blue", (50, 80, 230))):
    png(os.path.join(OUT, "toolbaricon_view_%s.png" % name), 22, 22,
        page(lambda x, y, colour=colour: colour if (x % 7 in (2, 3, 4) and y % 7 in (2, 3, 4)) else (30, 30, 30)))
# Design cells: one module pixel, a red, a green and a blue lamp in a frame.
png(os.path.join(OUT, "toolbaricon_cell.png"), 22, 22,
    page(lambda x, y: (230, 230, 230) if (x in (3, 18) or y in (3, 18)) and 2 < x < 19 and 2 < y < 19
         else (230, 40, 40) if 6 <= x <= 9 and 6 <= y <= 9
         else (40, 200, 40) if 12 <= x <= 15 and 6 <= y <= 9
         else (50, 80, 230) if 9 <= x <= 12 and 12 <= y <= 15 else (30, 30, 30)))
png(os.path.join(OUT, "toolbaricon_ivp.png"), 22, 22,
    page(lambda x, y: (255, 60, 60) if y == 11 and x % 4 < 2 and 3 < x < 18 else (30, 30, 30)))

# The walking-point strip's buttons: zoom in (a plus in a ring), zoom out (a minus in
# a ring), repeat the walk (a broken ring), options (three bars).
def ring(x, y):
    return 36 <= (x - 10) ** 2 + (y - 10) ** 2 <= 64


png(os.path.join(OUT, "toolbaricon_magnify.png"), 22, 22,
    page(lambda x, y: (240, 240, 240) if ring(x, y) or (y == 10 and 6 < x < 14) or (x == 10 and 6 < y < 14)
         or (x == y and 15 < x < 20) else (30, 30, 30)))
png(os.path.join(OUT, "toolbaricon_zoolout.png"), 22, 22,
    page(lambda x, y: (240, 240, 240) if ring(x, y) or (y == 10 and 6 < x < 14) or (x == y and 15 < x < 20)
         else (30, 30, 30)))
png(os.path.join(OUT, "toolbaricon_repeat.png"), 22, 22,
    page(lambda x, y: (60, 200, 60) if ring(x + 1, y + 1) and not (x > 11 and y < 9) or (x in (12, 13) and 2 < y < 7)
         else (30, 30, 30)))
png(os.path.join(OUT, "toolbaricon_option.png"), 22, 22,
    page(lambda x, y: (200, 200, 60) if y in (5, 6, 10, 11, 15, 16) and 3 < x < 18 else (30, 30, 30)))
# The canvas commands of point-by-point walking: begin the walk area, start walking
# (the first point lit), the three walking tools, the walk marker and walking again.
png(os.path.join(OUT, "toolbaricon_walk_area.png"), 22, 22,
    grid(lambda x, y: (x in (4, 17) or y in (4, 17)) and 3 < x < 18 and 3 < y < 18 or (x, y) == (10, 10)))
png(os.path.join(OUT, "toolbaricon_walk_start.png"), 22, 22,
    page(lambda x, y: (60, 200, 60) if 5 < x < 16 and abs(y - 11) <= (x - 5) // 2 else (30, 30, 30)))
for name, colour in (("red", (230, 40, 40)), ("green", (40, 200, 40)), ("blue", (50, 80, 230))):
    png(os.path.join(OUT, "toolbaricon_walk_%s.png" % name), 22, 22,
        page(lambda x, y, colour=colour: colour if (x - 11) ** 2 + (y - 11) ** 2 < 26 else (30, 30, 30)))
png(os.path.join(OUT, "toolbaricon_walk_marker.png"), 22, 22,
    page(lambda x, y: (255, 255, 0) if (x in (4, 17) or y in (8, 13)) and 3 < x < 18 and 7 < y < 14 else (30, 30, 30)))
png(os.path.join(OUT, "toolbaricon_walk_reset.png"), 22, 22,
    page(lambda x, y: (230, 230, 230) if 20 < (x - 11) ** 2 + (y - 11) ** 2 < 40 and not (x > 11 and y < 11) else (30, 30, 30)))

# The walking-point strip's background, 1800 x 40.
toolbar_strip(os.path.join(OUT, "toolbar_background.bmp"), 40)
