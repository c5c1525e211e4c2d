"""The background strip of the designers' toolbars, 1800 pixels wide, which the
toolbars show from their top-left corner behind the buttons' light glyphs: grey
shading from light to dark with a light top line and a dark bottom line."""

import os

from picture_files import bmp

STRIP_WIDTH = 1800
TOP_LINE = (150, 150, 150)
BOTTOM_LINE = (60, 60, 60)


def strip_pixel(height):
    """The colour of a pixel of a strip `height` pixels high."""
    def pixel(x, y):
        if y == 0:
            return TOP_LINE
        if y == height - 1:
            return BOTTOM_LINE
        v = 120 - (36 * y) // (height - 1)
        return (v, v, v)
    return pixel


def toolbar_strip(path, height):
    """Writes the strip, `height` pixels high, as a 24-bit BMP file."""
    bmp(path, STRIP_WIDTH, height, strip_pixel(height))


def module_toolbar_strip(module, height=34):
    """Writes the strip as "toolbar_background.bmp" of the module's folder below
    data/design/Modules, where the designer's toolbar loads it from."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "design", "Modules",
                          module)
    os.makedirs(folder, exist_ok=True)
    toolbar_strip(os.path.join(folder, "toolbar_background.bmp"), height)
