#!/usr/bin/env python3
"""Draws the physical-screen designer's toolbar background into data/design/Modules/Renquist/
(run by hand; the picture is committed). A plain 24-bit BMP file, written without
libraries."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "art"))
from toolbar_strip import toolbar_strip  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "data", "design", "Modules", "Renquist")

os.makedirs(OUT, exist_ok=True)
# The toolbar's strip, 1800 x 34, the buttons drawn over it.
toolbar_strip(os.path.join(OUT, "toolbar_background.bmp"), 34)
