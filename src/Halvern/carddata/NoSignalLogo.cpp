/*
 * Produces the logo bytes from a picture file. ConvertLogoFile picks the controller's own file or
 * the fallback, loads it and hands it to Convert, which reduces each pixel with ColourByte and
 * places it with Position. The caller owns the area, which must hold kSize bytes.
 */
#include "Halvern/carddata/NoSignalLogo.h"

#include "Halvern/files/ControllerFiles.h"
#include "Halvern/files/ControllerIdText.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>
#include <filesystem>

// Red 255, green 128 and blue 64 reduce to 3, 2 and 1, which gives 16 + 8 + 3 = 0x1B.
uint8_t NoSignalLogo::ColourByte(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<uint8_t>(((blue >> 6) << 4) | ((green >> 6) << 2) | (red >> 6));
}

// Pixel 5 is the second of the group starting at 4, so it lands at 4 + (3 - 1) = 6.
size_t NoSignalLogo::Position(size_t pixel)
{
    return (pixel & ~size_t{3}) + (3 - (pixel & 3));
}

bool NoSignalLogo::Convert(const QImage& picture, uint8_t* area)
{
    if (picture.isNull() || picture.width() != kSide || picture.height() != kSide)
        return false;
    std::memset(area, 0, kSize);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const QRgb rgb = picture.pixel(x, y);
            const size_t pixel = static_cast<size_t>(y * kSide + x);
            area[Position(pixel)] = ColourByte(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                                               static_cast<uint8_t>(qBlue(rgb)));
        }
    }
    return true;
}

std::string NoSignalLogo::ControllerLogoFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey)
{
    return ControllerFile(ControllerFiles::UserDataFolder(programFolder), deviceKey, "_av_logo.avf");
}

std::string NoSignalLogo::ExistingControllerLogoFile(const std::string& programFolder,
                                                     const std::array<uint8_t, 8>& deviceKey)
{
    return ExistingControllerFile(ControllerFiles::UserDataFolder(programFolder), deviceKey, "_av_logo.avf");
}

bool NoSignalLogo::ConvertLogoFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey,
                                   uint8_t* area)
{
    std::string path = ExistingControllerLogoFile(programFolder, deviceKey);
    std::error_code error;
    // The error_code form does not throw on a file system error but counts as not existing, which
    // selects the fallback. The folder is joined without a separator, so it must end with one.
    if (!std::filesystem::exists(path, error))
        path = programFolder + kFallbackPicture;
    QImage picture;
    // Without a format argument QImage also probes the content, so the ".avf" ending need not name
    // a picture format. A controller file that exists but cannot be loaded does not lead to the
    // fallback.
    if (!picture.load(QString::fromStdString(path)))
        return false;
    return Convert(picture, area);
}
