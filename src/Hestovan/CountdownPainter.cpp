/*
 * Turns a countdown item into a frame description, tells whether two descriptions would look
 * alike, and paints one. The caller describes first, compares with what is already shown, and
 * paints only on a difference.
 */
#include "Hestovan/CountdownPainter.h"
#include "common/gui/ColorRef.h"
#include "common/gui/LogFontToQFont.h"

#include "Hestovan/CountdownLayout.h"
#include "common/property/ICalTimeProperty.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>

namespace hestovan {

namespace {

QSize TextSize(const QFontMetrics& metrics, const QString& text)
{
    // The height is the font's line height, not that of the letters, so the text does not move up
    // or down as digits change.
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

}  // namespace

CountdownFrame DescribeFrame(ICalTimeProperty& item, int64_t secondsLeft, const QImage* image)
{
    CountdownFrame out;
    out.background = item.GetBkColor();
    out.transparent = item.GetTransparent();
    // Only the pointer is kept, so the picture must outlive the description; the same holds for
    // the font below.
    out.image = item.GetEnableBkImage() ? image : nullptr;
    out.label = QString::fromWCharArray(item.GetShowText() ? item.GetShowText() : L"");
    const CountdownParts parts{item.GetShowDay(), item.GetShowHour(), item.GetShowMinute(), item.GetShowSecond()};
    out.count = QString::fromStdWString(CountdownText(secondsLeft, parts));
    out.singleLine = item.GetSingleLine();
    out.font = item.GetFont();
    out.textColor = item.GetTextColor();
    return out;
}

bool SameDrawing(const CountdownFrame& next, const CountdownFrame& shown, const LOGFONTW& shownFont)
{
    // The picture is compared by address, not by its pixels. The font of `shown` is left out in
    // favour of `shownFont`, and a missing font equals an all-zero LOGFONTW.
    return next.background == shown.background && next.transparent == shown.transparent &&
           next.image == shown.image && next.label == shown.label && next.count == shown.count &&
           next.singleLine == shown.singleLine && next.textColor == shown.textColor &&
           (next.font ? *next.font : LOGFONTW{}) == shownFont;
}

void PaintCountdown(QImage& frame, const CountdownFrame& in)
{
    // A new QImage has undefined pixels, so the fill is needed even for a transparent frame.
    frame.fill(in.transparent ? QColor(Qt::transparent) : ColorRefToQColor(in.background));
    QPainter painter(&frame);
    if (in.image && !in.image->isNull())
        painter.drawImage(frame.rect(), *in.image);
    const QFont font = LogFontToQFont(in.font);
    painter.setFont(font);
    painter.setPen(ColorRefToQColor(in.textColor));
    const QFontMetrics metrics(font);
    const bool hasLabel = !in.label.isEmpty();
    const QString oneLine = in.singleLine ? in.label + in.count : in.count;
    const CountdownPlacement place =
        PlaceCountdown(frame.size(), TextSize(metrics, in.label), TextSize(metrics, oneLine), in.singleLine, hasLabel);
    // Placement gives the top of a text but drawText wants its baseline, hence the ascent: top 20
    // with ascent 15 draws at 35.
    if (place.twoLines)
        painter.drawText(place.label + QPoint(0, metrics.ascent()), in.label);
    painter.drawText(place.count + QPoint(0, metrics.ascent()), oneLine);
}

}  // namespace hestovan
