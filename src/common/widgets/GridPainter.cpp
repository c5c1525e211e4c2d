/*
 * Paints a grid model cell by cell, for a given area or into an image of the whole grid. Paint
 * walks rows and columns while adding up their sizes, and takes colours, text and selection from
 * the model without changing it. QtFlags and CellText prepare the text the same way for measuring,
 * font choice and drawing, so the sizes from Measure agree with what Paint needs.
 */
#include "common/widgets/GridPainter.h"

#include "common/gui/ColorRef.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace gridkit {
namespace {

QString CellText(const Cell& cell)
{
    QString text = QString::fromStdWString(cell.text);
    // A line break becomes a space in a single-line cell, so "a\r\nb" is drawn as "a b"; other
    // cells keep the break and lose the carriage return.
    if (cell.format & format::kSingleLine)
        text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
    else
        text.remove(QLatin1Char('\r'));
    return text;
}

}  // namespace

int GridPainter::QtFlags(uint32_t textFormat)
{
    int flags = 0;
    // When both bits are set, centre wins over right, and below vertical centre wins over bottom.
    if (textFormat & format::kCenter)
        flags |= Qt::AlignHCenter;
    else if (textFormat & format::kRight)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    // The system draws vertical placement only for single lines; a grid cell places
    // every text, as the grid control does.
    if (textFormat & format::kVCenter)
        flags |= Qt::AlignVCenter;
    else if (textFormat & format::kBottom)
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    // Single line overrides word break, so such a text is not wrapped, nor made smaller by
    // TextFont.
    if ((textFormat & format::kWordBreak) && !(textFormat & format::kSingleLine))
        flags |= Qt::TextWordWrap;
    return flags;
}

QFont GridPainter::TextFont(const Cell& cell, QSize area, const QFont& font)
{
    const int flags = QtFlags(cell.format);
    const QString text = CellText(cell);
    if (!(flags & Qt::TextWordWrap) || area.isEmpty())
        return font;
    const QRect room(QPoint(0, 0), area);
    auto fits = [&](const QFont& f) { return QFontMetrics(f).boundingRect(room, flags, text).height() <= area.height(); };
    if (fits(font))
        return font;
    QFont smaller = font;
    // QFontInfo gives a pixel size even for a font set in points. A 12 pixel font is tried at 11,
    // 10 and so on down to 6; if none fits, the 6 pixel font is returned, and the text is clipped
    // to the cell.
    for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= kSmallestPixels; --pixels) {
        smaller.setPixelSize(pixels);
        if (fits(smaller))
            return smaller;
    }
    return smaller;
}

std::pair<int, int> GridPainter::Measure(const Cell& cell, const QFont& font)
{
    const QFontMetrics metrics(font);
    // The huge rectangle and the removed wrap flag give the text its natural size, broken only at
    // its own line breaks.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, 100000, 100000), QtFlags(cell.format) & ~Qt::TextWordWrap,
                                              CellText(cell));
    // The extra pixel is for the grid line on the right and bottom edge. A text 30 wide needs 35,
    // and Paint's text rectangle takes 2 off the left and 3 off the right, leaving 30.
    return {bounds.width() + 2 * kTextMargin + 1, bounds.height() + 2 * kTextMargin + 1};
}

void GridPainter::Paint(QPainter& painter, const GridModel& model, const QRect& area, const QFont& font,
                        const PaintOptions& options)
{
    painter.save();
    painter.fillRect(area, ColorRefToQColor(model.GridBackground()));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QColor lines = ColorRefToQColor(model.GridLineColour());
    const CellId focus = model.FocusCell();
    int top = 0;
    for (int r = 0; r < model.RowCount(); ++r) {
        const int height = model.RowHeight(r);
        // QRect::bottom() is the last row of pixels inside, hence the + 1: for an area of height
        // 100 from 0, drawing stops at top = 100.
        if (top >= area.bottom() + 1)
            break;
        // Rows above the area and rows of height 0 are skipped, but their height is still added
        // below so that later rows keep their place.
        if (top + height > area.top() && height > 0) {
            int left = 0;
            for (int c = 0; c < model.ColumnCount(); ++c) {
                const int width = model.ColumnWidth(c);
                if (left >= area.right() + 1)
                    break;
                if (left + width > area.left() && width > 0) {
                    const CellId id{r, c};
                    const Cell& cell = model.At(id);
                    const QRect rect(left, top, width, height);
                    const bool selected = options.showSelection && model.IsSelected(id);
                    painter.fillRect(rect, selected ? options.highlight : ColorRefToQColor(model.Background(id)));
                    painter.setPen(lines);
                    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
                    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
                    if (!cell.text.empty()) {
                        const QRect textRect = rect.adjusted(kTextMargin, kTextMargin, -kTextMargin - 1, -kTextMargin - 1);
                        QString text = CellText(cell);
                        // Shortened with the metrics of the given font, which is right because
                        // TextFont leaves single-line texts in that font.
                        if ((cell.format & format::kEndEllipsis) && (cell.format & format::kSingleLine))
                            text = metrics.elidedText(text, Qt::ElideRight, textRect.width());
                        painter.setPen(selected ? options.highlightText : ColorRefToQColor(model.Foreground(id)));
                        painter.save();
                        // Intersecting keeps a clip the caller has set. The inner save and restore
                        // undo clip and font before the next cell.
                        painter.setClipRect(rect, Qt::IntersectClip);
                        painter.setFont(TextFont(cell, textRect.size(), font));
                        painter.drawText(textRect, QtFlags(cell.format), text);
                        painter.restore();
                    }
                    if (options.showSelection && id == focus) {
                        painter.setPen(QColor(0, 0, 0));
                        // An outline of one pixel covers one more pixel than its rectangle each
                        // way, so the rectangle is reduced to keep the frame inside the cell.
                        painter.drawRect(rect.adjusted(0, 0, -1, -1));
                    }
                }
                left += width;
            }
        }
        top += height;
    }
    painter.restore();
}

QImage GridPainter::RenderImage(const GridModel& model, const QFont& font, const PaintOptions& options)
{
    const int width = model.TotalWidth();
    const int height = model.TotalHeight();
    if (width <= 0 || height <= 0)
        return {};
    // The new image has undefined pixels; Paint's first fill covers them all, as the area is the
    // whole image.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    Paint(painter, model, QRect(0, 0, width, height), font, options);
    painter.end();
    return image;
}

}  // namespace gridkit
