/*
 * Paints a ruler in two sweeps from tick 0, forward to the far end and backward to the start,
 * after weighing the width of a label against the step to choose which ticks to draw and number.
 * One tick routine serves both sweeps and both variants. The painter's state is saved first and
 * restored on both exits.
 */
#include "Caltrin/ui/RulerPaintInfo.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace caltrin {

void RulerPaintInfo::Draw(QPainter& p, Variant variant) const
{
    p.save();
    p.fillRect(0, 0, width, height, QColor(204, 204, 204));
    const bool horizontal = orientation == 0;
    // Without a positive step the sweeps would divide by zero or never advance, so only the
    // background is painted.
    if ((orientation != 0 && orientation != 1) || step <= 0.0f) {
        p.restore();
        return;
    }
    p.setPen(QPen(Qt::black, 1));
    if (variant == Variant::Box) {
        if (horizontal)
            p.drawLine(0, height - 1, width, height - 1);
        else
            p.drawLine(width - 1, 0, width - 1, height);
    }
    QFont measureFont(QStringLiteral("Sans"));
    measureFont.setPixelSize(8);
    const QString measured = variant == Variant::Box ? QStringLiteral("d") : QString::number(largest);
    const int w = QFontMetrics(measureFont).horizontalAdvance(measured);

    int major = 10;
    int every = 1;  // only ticks whose value is a multiple of this are drawn
    bool labelMinor = false;
    if (variant == Variant::Module) {
        // With labels 15 wide and a step of 3, 15 > 12 holds, so every second tick is drawn and
        // every twentieth numbered. Minor labels need a step of at least 15.
        if (w > 4 * step) {
            major = 20;
            every = 2;
        }
        labelMinor = static_cast<int>(step) - w >= 0;
    } else {
        // k is the number of whole steps the letter covers: width 5 at step 2 gives k = 2, so
        // every second tick is drawn and every tenth is long; at step 6 k is 0 and the ruler keeps
        // all ticks. major stays a multiple of every, so no long tick is thinned out.
        const int k = static_cast<int>(static_cast<float>(w) / step);
        major = k > 0 ? 5 * k : 5;
        every = k > 0 ? k : 1;
    }
    QFont labelFont(QStringLiteral("Sans"));
    labelFont.setPixelSize(variant == Variant::Box ? 7 : 8);
    p.setFont(labelFont);
    const int ascent = QFontMetrics(labelFont).ascent();
    const int length = horizontal ? width : height;

    auto tick = [&](int i, float at) {
        if (i % every != 0)
            return;
        const int pos = static_cast<int>(std::floor(at));
        if (i % major == 0) {
            if (horizontal) {
                p.drawLine(pos, height - 16, pos, height);
                p.drawText(pos, height - 16 + ascent, QString::number(i));
            } else {
                p.drawLine(width - 16, pos, width, pos);
                p.drawText(width - 16, pos + ascent, QString::number(i));
            }
        } else {
            if (horizontal)
                p.drawLine(pos, height - 4, pos, height);
            else
                p.drawLine(width - 4, pos, width, pos);
            if (labelMinor) {
                if (horizontal)
                    p.drawText(pos - 4, height - 16 + ascent, QString::number(i));
                else
                    p.drawText(width - 16, pos + ascent, QString::number(i));
            }
        }
    };

    // Forward from tick 0 (painted even beyond the end); ticks left of the picture
    // are skipped without drawing.
    int i = 0;
    float at = static_cast<float>(origin);
    if (at < 0.0f) {
        // Origin -25 with step 10 gives i = 3 and at = 5, the first tick inside the picture.
        i = static_cast<int>(std::ceil(-at / step));
        at += static_cast<float>(i) * step;
    }
    do {
        tick(i, at);
        ++i;
        at += step;
    } while (at <= static_cast<float>(length));
    // Backward from tick -1 down to position 0.
    i = -1;
    at = static_cast<float>(origin) - step;
    if (at > static_cast<float>(length)) {
        // Truncation keeps the first tick at or just past the end: origin 500, step 10 and length
        // 200 give skip 29, so the sweep starts at tick -30 on pixel 200.
        const int skip = static_cast<int>((at - static_cast<float>(length)) / step);
        i -= skip;
        at -= static_cast<float>(skip) * step;
    }
    for (; at >= 0.0f; --i, at -= step)
        tick(i, at);
    p.restore();
}

}  // namespace caltrin
