// A see-through window's frame over its background in one pass leaves exactly the
// pixels that a fill of the background and the painter's drawing of the frame over
// it leave, for every alpha, in the parts asked only, and declines the devices it
// cannot write in place.

#include "common/gui/FrameOverBackground.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Every alpha with colours up to it (premultiplied), runs of opaque and of clear
// pixels of odd lengths between them, so that blocks of four pixels start anywhere.
QImage Frame(QSize size)
{
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < frame.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            const int band = (x / (3 + y % 5)) % 4;
            const int a = band == 0 ? 255 : band == 1 ? 0 : (x * 7 + y * 13) % 256;
            row[x] = qRgba(a * ((x * 3) % 256) / 255, a * ((y * 5) % 256) / 255, a * ((x + y) % 256) / 255, a);
        }
    }
    return frame;
}

// What the painter leaves: the background filled under the whole area, the frame
// drawn over it.
QImage Reference(QImage target, QPoint at, const QImage& frame, QColor background, const QRegion& area)
{
    QPainter painter(&target);
    painter.translate(at);
    painter.setClipRegion(area & QRegion(frame.rect()));
    painter.fillRect(frame.rect(), background);
    painter.drawImage(0, 0, frame);
    return target;
}

TEST(FrameOverBackgroundTest, TheSamePixelsAsAFillAndADrawingOverIt)
{
    const QImage frame = Frame({203, 61});
    const struct {
        const char* name;
        QImage::Format format;
        QPoint at;
        QColor background;
        QRegion area;
    } rows[] = {
        {"the whole frame", QImage::Format_RGB32, {0, 0}, QColor(0, 0, 160), QRegion(0, 0, 203, 61)},
        {"moved, white ground", QImage::Format_RGB32, {17, 9}, QColor(255, 255, 255), QRegion(0, 0, 203, 61)},
        {"two parts", QImage::Format_RGB32, {0, 0}, QColor(12, 200, 40),
         QRegion(5, 3, 41, 20) + QRegion(100, 30, 77, 31)},
        {"past the frame and the image", QImage::Format_RGB32, {40, -5}, QColor(90, 10, 250),
         QRegion(-10, -10, 400, 100)},
        {"a premultiplied image", QImage::Format_ARGB32_Premultiplied, {3, 2}, QColor(200, 120, 0),
         QRegion(0, 0, 203, 61)},
    };
    for (const auto& row : rows) {
        QImage target(230, 80, row.format);
        target.fill(qRgb(1, 2, 3));
        const QImage wanted = Reference(target, row.at, frame, row.background, row.area);
        {
            QPainter painter(&target);
            painter.translate(row.at);
            ASSERT_TRUE(content::PaintFrameOverBackground(painter, frame, row.background, row.area)) << row.name;
        }
        int wrong = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                wrong += target.pixel(x, y) != wanted.pixel(x, y);
        EXPECT_EQ(wrong, 0) << row.name;
        EXPECT_EQ(target.pixel(0, 79), qRgb(1, 2, 3)) << row.name << ": outside the area";
    }
}

TEST(FrameOverBackgroundTest, DeclinesWhatItCannotWriteInPlace)
{
    const QImage frame = Frame({40, 30});
    const auto declined = [&frame](QPaintDevice& device, QColor background, const QImage& source,
                                   const QTransform& transform) {
        QPainter painter(&device);
        painter.setTransform(transform);
        return !content::PaintFrameOverBackground(painter, source, background, QRegion(0, 0, 40, 30));
    };
    QImage plain(60, 40, QImage::Format_ARGB32);
    plain.fill(Qt::black);
    const QImage before = plain;
    EXPECT_TRUE(declined(plain, Qt::blue, frame, {})) << "straight alpha";
    EXPECT_EQ(plain, before) << "nothing painted";
    QImage rgb(60, 40, QImage::Format_RGB32);
    EXPECT_TRUE(declined(rgb, QColor(0, 0, 255, 128), frame, {})) << "a see-through background";
    EXPECT_TRUE(declined(rgb, Qt::blue, frame.convertToFormat(QImage::Format_ARGB32), {})) << "a straight frame";
    EXPECT_TRUE(declined(rgb, Qt::blue, frame, QTransform::fromScale(2, 2))) << "scaled";
    EXPECT_TRUE(declined(rgb, Qt::blue, frame, QTransform::fromTranslate(0.5, 0))) << "half a pixel on";
}

}  // namespace
