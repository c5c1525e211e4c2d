/*
 * Paints rulers from a small record. Draw measures a label with LabelWidth and hands that width to
 * Ticks, which weighs it against the step to choose the spacing and returns positions that Draw
 * turns into lines and numbers. DrawScreenCanvasRulers builds two such records and shifts the
 * painter so that both scroll with the canvas.
 */
#include "common/gui/RulerPaintInfo.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace commongui {
namespace {

QFont RulerFont(int pixels)
{
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

QFont RulerPaintInfo::LabelFont(Variant variant)
{
    return RulerFont(variant == Variant::Module ? 8 : 7);
}

// The box variant measures at 8 pixels though its numbers are drawn at 7; only the module variant
// depends on `largest`.
int RulerPaintInfo::LabelWidth(Variant variant) const
{
    if (variant == Variant::Screen)
        return QFontMetrics(LabelFont(variant)).horizontalAdvance(QChar(0x03E8));
    const QString measured = variant == Variant::Box ? QStringLiteral("d") : QString::number(largest);
    return QFontMetrics(RulerFont(kMeasureFontPixels)).horizontalAdvance(measured);
}

std::vector<RulerTick> RulerPaintInfo::Ticks(Variant variant, int w) const
{
    std::vector<RulerTick> ticks;
    // The negated comparison refuses NaN too; with a step of zero or less the loops below might
    // never end.
    if ((orientation != 0 && orientation != 1) || !(step > 0.0f))
        return ticks;
    int major = 10;
    int every = 1;  // only ticks whose value is a multiple of this are drawn
    bool labelMinor = false;
    if (variant == Variant::Module) {
        // With step 5 a label 21 pixels wide exceeds 20, so odd ticks go and numbers stand every
        // 20.
        if (static_cast<float>(w) > 4 * step) {
            major = 20;
            every = 2;
        }
        // The step is cut to whole pixels first: 20.7 counts as 20, which still takes a 20-pixel
        // label.
        labelMinor = static_cast<int>(step) - w >= 0;
    } else if (variant == Variant::Screen) {
        // A 13-pixel digit at step 4 is 3.25 steps, rounded up: every 4th tick, a number every 20.
        const int n = static_cast<int>(std::ceil(static_cast<float>(w) / step));
        major = n > 0 ? 5 * n : 5;
        every = n > 0 ? n : 1;
    } else {
        // Cut, not rounded up: 13 pixels at step 4 give every 3rd tick, a number every 15.
        const int k = static_cast<int>(static_cast<float>(w) / step);
        major = k > 0 ? 5 * k : 5;
        every = k > 0 ? k : 1;
    }
    const int length = orientation == 0 ? width : height;
    auto add = [&](int i, double at) {
        if (i % every != 0)
            return;
        const bool isMajor = i % major == 0;
        ticks.push_back({i, static_cast<int>(std::floor(at)), isMajor, isMajor || labelMinor});
    };
    auto at = [this](int i) { return static_cast<double>(origin) + static_cast<double>(i) * step; };

    // Forward from tick 0, which is painted even beyond the end; ticks before the
    // ruler's start are skipped without drawing.
    int i = 0;
    // Origin -25 at step 10 starts with tick 3, at position 5.
    if (at(0) < 0.0)
        i = static_cast<int>(std::ceil(-static_cast<double>(origin) / step));
    do {
        add(i, at(i));
        ++i;
    } while (at(i) <= static_cast<double>(length));
    // Backward from tick -1 down to position 0; ticks beyond the end are skipped.
    i = -1;
    // Origin 130, length 100 and step 10 jump to tick -3, at 100.
    if (at(i) > static_cast<double>(length))
        i = -static_cast<int>(std::ceil((static_cast<double>(origin) - length) / step));
    for (; at(i) >= 0.0; --i)
        if (at(i) <= static_cast<double>(length))
            add(i, at(i));
    return ticks;
}

void RulerPaintInfo::Draw(QPainter& p, Variant variant) const
{
    p.save();
    p.fillRect(0, 0, width, height, QColor(204, 204, 204));
    const bool horizontal = orientation == 0;
    if ((orientation != 0 && orientation != 1) || !(step > 0.0f)) {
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
    const QFont labelFont = LabelFont(variant);
    p.setFont(labelFont);
    const int ascent = QFontMetrics(labelFont).ascent();
    for (const RulerTick& t : Ticks(variant, LabelWidth(variant))) {
        const int tick = t.major ? kLongTick : kShortTick;
        if (horizontal)
            p.drawLine(t.position, height - tick, t.position, height);
        else
            p.drawLine(width - tick, t.position, width, t.position);
        if (!t.labelled)
            continue;
        // A number's top-left corner: at the long tick, or 4 pixels before a short one.
        const int along = t.position - (t.major || !horizontal ? 0 : 4);
        // drawText places the baseline, so adding the ascent puts the number's top at the intended
        // corner.
        if (horizontal)
            p.drawText(along, height - kLongTick + ascent, QString::number(t.value));
        else
            p.drawText(width - kLongTick, along + ascent, QString::number(t.value));
    }
    p.restore();
}

void RulerPaintInfo::DrawScreenCanvasRulers(QPainter& p, int width, int height, float step, int scrollX, int scrollY)
{
    constexpr int edge = kLongTick;
    const int areaW = std::max(width - 2 * edge, 0), areaH = std::max(height - 2 * edge, 0);
    p.save();
    p.fillRect(0, 0, edge, edge, QColor(204, 204, 204));
    // Set before the translation, the clip stays in the caller's coordinates and keeps scrolled
    // ticks off the corner.
    p.setClipRect(edge, 0, areaW, edge);
    p.translate(edge - scrollX, 0);
    // With scrollX 100 and areaW 300 the record is 400 long; its part from 100 to 400 shows at 16
    // to 316.
    RulerPaintInfo{step, 0, 0, scrollX + areaW, edge, 0}.Draw(p, Variant::Screen);
    p.restore();
    p.save();
    p.setClipRect(0, edge, edge, areaH);
    p.translate(0, edge - scrollY);
    RulerPaintInfo{step, 0, 1, edge, scrollY + areaH, 0}.Draw(p, Variant::Screen);
    p.restore();
}

}  // namespace commongui
