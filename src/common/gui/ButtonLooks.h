#pragma once
// The looks an image button derives from its picture, the same in the player's frame
// and in the designers' toolbars. On the 0-1 scale of each channel: hover lifts every
// colour to c x 1.05 + 0.05 (at most 1); disabled turns a pixel into its grey
// 0.3 R + 0.59 G + 0.11 B. Alpha is kept; the result is ARGB32.

#include <QImage>

QImage HoverLook(const QImage& source);
QImage GreyLook(const QImage& source);
