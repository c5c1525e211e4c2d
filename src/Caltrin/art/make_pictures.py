#!/usr/bin/env python3
"""Draws the box designer's shipped pictures into data/design/Modules/Caltrin/ (run
by hand; the pictures are committed): the connector page's default picture of a
box's connector side, the face every placed module shows on the canvas, the
toolbar's buttons and its background strip. Plain 24-bit BMP and PNG files,
written without libraries."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "art"))
from picture_files import bmp, png  # noqa: E402
from toolbar_strip import toolbar_strip  # noqa: E402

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


# The face of a placed module, 64 x 32, stretched over the module's whole area on
# the canvas: a dark board with a light edge and eight by four lamps.
FACADE_W, FACADE_H = 64, 32
BOARD = (28, 28, 30)
BOARD_EDGE = (110, 116, 128)
LAMP = (210, 200, 170)


def facade(x, y):
    if x < 2 or y < 2 or x >= FACADE_W - 2 or y >= FACADE_H - 2:
        return BOARD_EDGE
    if 2 <= x % 8 <= 5 and 2 <= y % 8 <= 5:
        return LAMP
    return BOARD


# The toolbar's buttons, 22 x 22 like the outline button: a dark frame, a blue field
# and a simple light glyph with one colour of its own.
FRAME = (40, 40, 40)
FIELD = (90, 140, 200)
LIGHT = (230, 230, 230)
GREEN = (60, 200, 60)
YELLOW = (255, 215, 0)
RED = (210, 40, 40)


def button(glyph):
    def pixel(x, y):
        if x in (0, 21) or y in (0, 21):
            return FRAME
        return glyph(x, y) or FIELD
    return pixel


def add_module(x, y):
    # A module outline with a green plus at its lower right.
    if (x in (14, 15) and 11 <= y <= 19) or (y in (14, 15) and 11 <= x <= 19):
        return GREEN
    if 3 <= x <= 13 and 3 <= y <= 12 and (x in (3, 13) or y in (3, 12)):
        return LIGHT
    return None


def auto_add(x, y):
    # Two rows of two modules laid at once, joined by a yellow chain.
    if 6 <= x <= 15 and y in (7, 15) or x == 15 and 7 <= y <= 15:
        return YELLOW
    if (3 <= x <= 9 or 12 <= x <= 18) and (4 <= y <= 9 or 12 <= y <= 17):
        return LIGHT
    return None


def draw_line(x, y):
    # A yellow line from the lower left to the upper right with red ends.
    if (x - 4) ** 2 + (y - 17) ** 2 <= 3 or (x - 17) ** 2 + (y - 4) ** 2 <= 3:
        return RED
    if abs((x + y) - 21) <= 1 and 4 <= x <= 17:
        return YELLOW
    return None


def show_info(x, y):
    # A light label with three yellow lines of text.
    if 3 <= x <= 18 and 3 <= y <= 18 and (x in (3, 18) or y in (3, 18)):
        return LIGHT
    if 6 <= x <= 15 and y in (7, 8, 11, 12, 15):
        return YELLOW
    return None


def socket(x, y):
    # The box's connector: a black socket with two rows of gold pins.
    if 3 <= x <= 18 and 6 <= y <= 15:
        if y in (8, 13) and 5 <= x <= 16 and x % 2 == 1:
            return (200, 170, 60)
        return (20, 20, 20)
    return None


def standby(x, y):
    # A framed picture: sky, a yellow sun and a green field.
    if 3 <= x <= 18 and 4 <= y <= 17:
        if x in (3, 18) or y in (4, 17):
            return LIGHT
        if (x - 13) ** 2 + (y - 8) ** 2 <= 4:
            return YELLOW
        return (60, 160, 60) if y >= 12 else (150, 200, 240)
    return None


def delete(x, y):
    # A red cross.
    if 4 <= x <= 17 and 4 <= y <= 17 and (abs(x - y) <= 1 or abs(x + y - 21) <= 1):
        return RED
    return None


def hub_address(x, y):
    # The hub's plugs, three by two, the chosen one yellow.
    for col in range(3):
        for row in range(2):
            left, top = 3 + 6 * col, 5 + 7 * row
            if left <= x <= left + 3 and top <= y <= top + 4:
                return YELLOW if (col, row) == (1, 0) else LIGHT
    return None


BUTTONS = {
    "toolbar_addmodulecell.png": add_module,
    "toolbar_autoaddmodule.png": auto_add,
    "toolbar_drawline.png": draw_line,
    "toolbar_showinfo.png": show_info,
    "toolbar_socketdesign.png": socket,
    "toolbar_taskstatusimage.png": standby,
    "ToolbarDel.png": delete,
    "HUBAddressSelected.png": hub_address,
}


os.makedirs(OUT, exist_ok=True)
bmp(os.path.join(OUT, "module_Figure.bmp"), FIGURE_W, FIGURE_H, figure)
png(os.path.join(OUT, "toolbar_boxshape.png"), 22, 22, outline_button)
bmp(os.path.join(OUT, "module_facade.bmp"), FACADE_W, FACADE_H, facade)
for name, glyph in BUTTONS.items():
    png(os.path.join(OUT, name), 22, 22, button(glyph))
# The toolbar's strip, 1800 x 34.
toolbar_strip(os.path.join(OUT, "toolbar_background.bmp"), 34)
