#!/usr/bin/env python3
"""Draws the hub designer's shipped toolbar background into data/design/Modules/Garrowen/
(run by hand; the picture is committed). A plain 24-bit BMP file, written without
libraries."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "art"))
from picture_files import bmp, png  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "data", "design", "Modules", "Garrowen")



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
