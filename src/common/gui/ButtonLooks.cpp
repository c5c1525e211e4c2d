#include "common/gui/ButtonLooks.h"

#include <algorithm>
#include <cmath>

namespace {

template <typename PixelMap>
QImage MapPixels(const QImage& source, PixelMap map)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = map(line[x]);
    }
    return image;
}

int Channel(double value) { return std::clamp(static_cast<int>(std::lround(value * 255.0)), 0, 255); }

}  // namespace

QImage HoverLook(const QImage& source)
{
    return MapPixels(source, [](QRgb p) {
        const auto lift = [](int c) { return Channel(c / 255.0 * 1.05 + 0.05); };
        return qRgba(lift(qRed(p)), lift(qGreen(p)), lift(qBlue(p)), qAlpha(p));
    });
}

QImage GreyLook(const QImage& source)
{
    return MapPixels(source, [](QRgb p) {
        const int grey = Channel((0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p)) / 255.0);
        return qRgba(grey, grey, grey, qAlpha(p));
    });
}
