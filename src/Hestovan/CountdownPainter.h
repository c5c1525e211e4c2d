#pragma once
// Paints one countdown frame into an image of the item's area.

#include "Hestovan/CountdownText.h"

#include <QImage>
#include <QString>

#include <cstdint>

class ICalTimeProperty;
class QFont;

namespace hestovan {

struct CountdownFrame {
    int background = 0;          // COLORREF
    bool transparent = false;
    const QImage* image = nullptr;  // stretched over the area when not null
    QString label;
    QString count;
    bool singleLine = true;
    const LOGFONTW* font = nullptr;
    int textColor = 0;           // COLORREF
};

// True when the two descriptions paint the same pixels: all their fields alike, the
// font compared by its fields (`shownFont` stands for the one `shown` was drawn with,
// kept apart since the item's font may change where it lies).
bool SameDrawing(const CountdownFrame& next, const CountdownFrame& shown, const LOGFONTW& shownFont);

// The frame description of an item for `secondsLeft`.
CountdownFrame DescribeFrame(ICalTimeProperty& item, int64_t secondsLeft, const QImage* image);

// LOGFONTW to QFont: the face, a pixel size of trunc(|lfHeight| x 72 / 96), bold only
// at weight 700, italic, underline and strike-out as given.
QFont FontOf(const LOGFONTW* font);

void PaintCountdown(QImage& frame, const CountdownFrame& in);

}  // namespace hestovan
