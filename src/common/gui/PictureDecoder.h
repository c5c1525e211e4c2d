#pragma once
// Pictures that come from files a user hands in (a module's background, a lamp's
// picture) decoded through Qt's image readers. The size the picture announces is
// checked before anything is decoded, so a small file cannot ask for a huge surface.

#include <QImage>
#include <QString>

#include <string>

namespace commongui {

struct DecodedPicture {
    QImage image;   // null when the bytes were refused
    QString error;  // why, when refused
    bool ok() const { return !image.isNull(); }
};

// Largest side and area accepted.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr qint64 kMaxPicturePixels = 64LL * 1024 * 1024;

DecodedPicture DecodePicture(const std::string& bytes);

}  // namespace commongui
