#pragma once
// The cursor a design canvas shows, by the kind its editing sets: the window's own
// arrow, the hand over something that can be selected, the cross of the line tool,
// the size-all cursor over a free connection point or while a line is drawn, and
// the no-entry sign while the button is held where nothing can be done.

#include <QCursor>
#include <QWidget>

enum class CanvasCursor { Default = -1, Hand = 0, Cross = 1, SizeAll = 2, NoEntry = 3 };

inline void ShowCanvasCursor(QWidget& canvas, CanvasCursor kind)
{
    switch (kind) {
    case CanvasCursor::Hand: canvas.setCursor(Qt::PointingHandCursor); return;
    case CanvasCursor::Cross: canvas.setCursor(Qt::CrossCursor); return;
    case CanvasCursor::SizeAll: canvas.setCursor(Qt::SizeAllCursor); return;
    case CanvasCursor::NoEntry: canvas.setCursor(Qt::ForbiddenCursor); return;
    case CanvasCursor::Default: canvas.unsetCursor(); return;
    }
}
