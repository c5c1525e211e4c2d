/*
 * Decodes a picture with Qt's loader and copies it row by row into a flat red-green-blue pixel
 * array, leaving the output untouched when the bytes are empty or unreadable.
 */
#include "Halvern/ui/QtPictureDecoder.h"

#include <QImage>

bool DecodePictureWithQt(const uint8_t* bytes, size_t length, DecodedPicture& picture)
{
    QImage image;
    if (length == 0 || !image.loadFromData(bytes, static_cast<int>(length)))
        return false;
    // Makes each pixel one 32-bit QRgb whatever the stored format, which the scan line cast below
    // relies on.
    image = image.convertToFormat(QImage::Format_RGB32);
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            DecodedPicture::Pixel& pixel = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            pixel.red = static_cast<uint8_t>(qRed(row[x]));
            pixel.green = static_cast<uint8_t>(qGreen(row[x]));
            pixel.blue = static_cast<uint8_t>(qBlue(row[x]));
        }
    }
    return true;
}
