/*
 * Decodes in two stages: the reader gives the announced size first, and pixels are read only once
 * it passes the limits. A refusal returns a null image.
 */
#include "common/gui/PictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace commongui {

DecodedPicture DecodePicture(const std::string& bytes)
{
    DecodedPicture result;
    if (bytes.empty()) {
        result.error = QStringLiteral("no picture data");
        return result;
    }
    // Wraps the caller's bytes without copying them; they need to last only until this call
    // returns.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid()) {
        result.error = reader.errorString();
        return result;
    }
    // Both sides may pass and the area still fail: 16384 x 16384 is four times the allowed 8192 x
    // 8192.
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
        qint64{size.width()} * size.height() > kMaxPicturePixels) {
        result.error = QStringLiteral("a picture of %1 x %2 pixels is too large").arg(size.width()).arg(size.height());
        return result;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.error = reader.errorString();
        return result;
    }
    result.image = std::move(image);
    return result;
}

}  // namespace commongui
