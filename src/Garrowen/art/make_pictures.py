#!/usr/bin/env python3
"""Draws the hub designer's shipped toolbar background, the designers' 1800 x 34 strip,
into data/design/Modules/Garrowen/ (run by hand; the picture is committed)."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "art"))
from toolbar_strip import module_toolbar_strip  # noqa: E402

module_toolbar_strip("Garrowen")
