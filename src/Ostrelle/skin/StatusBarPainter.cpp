/*
 * Paints the status strip in one pass: the round counters first, then the banner text over the
 * same rows, then the video-card picture or text below them. Look holds the offset and colours of
 * a counter, and both CounterPlace and CounterImage read it, so place and picture stay in step.
 * PaintStatusItems also adds each item's rectangle to the caller's region.
 */
#include "Ostrelle/skin/StatusBarPainter.h"

#include <QLinearGradient>

namespace ostrelle {

namespace {

struct CounterLook {
    int x;
    QColor outerFrom, outerTo, innerFrom, innerTo;
};

// The offsets step by 25 while a picture is 30 wide, so neighbouring rectangles overlap by 5. The
// inset of 3 in CounterImage keeps the ellipses apart: Connected's covers offsets -106 to -83 and
// Disconnected's begins at -81. Senders takes the default branch.
CounterLook Look(StatusCounter counter)
{
    switch (counter) {
    case StatusCounter::Connected:
        return {-109, QColor(0, 34, 0), QColor(0, 238, 0), QColor(0, 51, 0), QColor(0, 255, 0)};
    case StatusCounter::Disconnected:
        return {-84, QColor(85, 85, 85), QColor(136, 136, 136), QColor(102, 102, 102), QColor(153, 153, 153)};
    case StatusCounter::Initializing:
        return {-59, QColor(34, 0, 0), QColor(238, 0, 0), QColor(51, 0, 0), QColor(255, 0, 0)};
    default:
        return {-34, QColor(0, 0, 68), QColor(68, 119, 170), QColor(0, 0, 51), QColor(51, 102, 153)};
    }
}

QFont StatusFont()
{
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPixelSize(11);
    return font;
}

}  // namespace

QRect CounterPlace(StatusCounter counter, QSize client)
{
    return QRect(client.width() + Look(counter).x, client.height() - 66, 30, 24);
}

QImage CounterImage(StatusCounter counter)
{
    const CounterLook look = Look(counter);
    QImage image(30, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The gradient runs between the edges of the inset rectangle, so the inner ellipse gets its
    // full colour range over its own 20 pixels, against 24 for the outer one.
    const auto ellipse = [&](int inset, const QColor& from, const QColor& to) {
        const QRect r = image.rect().adjusted(inset, inset, -inset, -inset);
        QLinearGradient gradient(r.left(), 0, r.right(), 0);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.setBrush(gradient);
        painter.drawEllipse(r);
    };
    ellipse(3, look.outerFrom, look.outerTo);
    ellipse(5, look.innerFrom, look.innerTo);
    return image;
}

void PaintStatusItems(QPainter& painter, QRegion& region, QSize client, const StatusBarView& view)
{
    painter.save();
    painter.setFont(StatusFont());
    if (view.counters) {
        for (StatusCounter counter : {StatusCounter::Connected, StatusCounter::Disconnected, StatusCounter::Initializing,
                                      StatusCounter::Senders}) {
            const QRect place = CounterPlace(counter, client);
            painter.drawImage(place.topLeft(), CounterImage(counter));
            const std::wstring& text = view.counters->Text(counter);
            if (!text.empty()) {
                painter.setPen(Qt::white);
                painter.drawText(QRect(place.x() + CounterTextOffset(text), place.y() + 6, place.width(), place.height()),
                                 Qt::AlignLeft | Qt::AlignTop, QString::fromStdWString(text));
            }
            region |= place;
        }
    }
    if (!view.bannerText.empty()) {
        const QRect strip(25, client.height() - 67, client.width() - 30, 26);
        painter.save();
        painter.setClipRect(strip);
        painter.setPen(QColor(0xB0, 0xC4, 0xDE));
        // Drawing at a point places the baseline there, so the ascent is added to make bannerY the
        // top of the text within the strip.
        painter.drawText(QPoint(strip.x(), strip.y() + view.bannerY + painter.fontMetrics().ascent()),
                         QString::fromStdWString(view.bannerText));
        // The clip must go before the video-card item: the strip ends at height - 41 and that item
        // starts at height - 38, so it would be clipped away entirely.
        painter.restore();
        region |= strip;
    }
    // The video-card item, centred between x 160 and the first counter.
    const int areaWidth = client.width() - 109 - 160;
    const int top = client.height() - 38;
    // The picture takes precedence over the text. In a client 800 wide areaWidth is 531, and the
    // 32-pixel item starts at 160 + 499 / 2 + 1 = 410. If the file does not load nothing is drawn,
    // yet the rectangle still joins the region.
    if (view.dviIcon) {
        const QImage picture(view.moduleFolder + (view.videoCard.dviConnected ? QStringLiteral("dvi_connect.png")
                                                                               : QStringLiteral("dvi_disconnect.png")));
        const int left = 160 + (areaWidth - 32) / 2 + 1;
        if (!picture.isNull())
            painter.drawImage(QRect(left, top + 7, 18, 18), picture);
        region |= QRect(left, top, 32, 32);
    } else if (!view.videoCard.text.empty()) {
        const QString text = QString::fromStdWString(view.videoCard.text);
        const int width = painter.fontMetrics().horizontalAdvance(text) + 2;
        const int left = 160 + (areaWidth - width) / 2 + 1;
        painter.setPen(Qt::white);
        painter.drawText(QRect(left, top + 10, width, 22), Qt::AlignLeft | Qt::AlignTop, text);
        region |= QRect(left, top, width, 32);
    }
    painter.restore();
}

}  // namespace ostrelle
