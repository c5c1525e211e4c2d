/*
 * Composes the cell in layers on one image: surround, rounded square, background picture, then LED
 * by LED. Decoded pictures are kept between calls beside the bytes they came from and are decoded
 * again when those bytes differ. Because these stores change inside const methods, calls on one
 * painter must not run at the same time.
 */
#include "Tesmara/cell/CellPainter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tesmara {
namespace {

QImage Decode(const std::string& bytes)
{
    QImage image;
    if (!bytes.empty())
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image;
}

}  // namespace

QColor CellPainter::LedColour(uint16_t colourType)
{
    switch (colourType) {
    case 0: return QColor(255, 0, 0);
    case 1: return QColor(0, 255, 0);
    case 2: return QColor(0, 0, 255);
    default: return QColor(255, 255, 255);
    }
}

const QImage& CellPainter::LampPicture(const CellModel& cell, const CellLedRecord& led) const
{
    static const QImage none;
    const auto entry = std::find_if(cell.Cache().begin(), cell.Cache().end(),
                                    [&led](const LampCacheEntry& e) { return e.fileName == led.fileName; });
    if (entry == cell.Cache().end())
        return none;
    // Compared by content as well as name, so another file under the same name is decoded anew. A
    // failed decode is kept as a null image and not retried until the bytes change.
    auto bytes = m_lampBytes.find(led.fileName);
    if (bytes == m_lampBytes.end() || bytes->second != entry->bytes) {
        m_lampBytes[led.fileName] = entry->bytes;
        m_lamps[led.fileName] = Decode(entry->bytes);
    }
    return m_lamps[led.fileName];
}

QImage CellPainter::Paint(const CellModel& cell, bool selectedBackground) const
{
    constexpr int side = CellModel::kDesignPixels;
    QImage image(side, side, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the rounded square leaves the corners uncovered, so
    // the whole image is filled first.
    image.fill(m_surround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    {
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(0, 0, side, side), 7.5, 7.5);
        painter.fillPath(rounded, kCellColour);
    }
    if (cell.Background().bytes != m_backgroundBytes) {
        m_backgroundBytes = cell.Background().bytes;
        m_background = Decode(m_backgroundBytes);
    }
    // Without a picture that decodes, the selection frame is not drawn either.
    if (!m_background.isNull()) {
        painter.drawImage(QRect(0, 0, side, side), m_background);
        if (selectedBackground) {
            painter.setBrush(Qt::NoBrush);
            if (m_wideFrame) {
                // The pen is centred on the edge, so its outer half falls outside the image.
                painter.setPen(QPen(kFrame, 4));
                painter.drawRect(QRect(0, 0, side, side));
            } else {
                painter.setPen(QPen(kFrame, 2));
                painter.drawRect(QRect(1, 1, side - 2, side - 2));
            }
        }
    }
    QFont font;
    font.setPixelSize(10);
    painter.setFont(font);
    for (const CellLedRecord& led : cell.Leds()) {
        const QRect box(led.x, led.y, led.pixelWidth, led.pixelHeight);
        if (box.isEmpty())
            continue;
        // The clip cuts a long label off at the LED's edge; save and restore keep it from applying
        // to the next LED.
        painter.save();
        painter.setClipRect(box);
        const QImage& picture = LampPicture(cell, led);
        if (picture.isNull())
            painter.fillRect(box, LedColour(led.colourType));
        else
            painter.drawImage(box, picture);
        painter.setBrush(Qt::NoBrush);
        if (led.selected) {
            painter.setPen(QPen(kFrame, 2));
            painter.drawRect(box.adjusted(1, 1, -1, -1));
        }
        if (led.labelShown) {
            painter.setPen(kLabel);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop,
                             QStringLiteral("[%1,%2] [%3]").arg(led.x).arg(led.y).arg(led.group));
        }
        painter.restore();
    }
    return image;
}

}  // namespace tesmara
