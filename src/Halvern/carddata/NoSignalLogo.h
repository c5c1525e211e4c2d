#pragma once
// The no-signal logo of the sending card: 32 x 32 pixels, one byte a pixel,
//
//   colour byte = (blue bits 7-6) << 4 | (green bits 7-6) << 2 | (red bits 7-6)
//
// row by row from the top left, each group of four pixels stored in reverse order
// (pixel 0 of the group in the group's fourth byte, pixel 3 in its first).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class QImage;

class NoSignalLogo {
public:
    static constexpr int kSide = 32;
    static constexpr size_t kSize = kSide * kSide;  // 1024
    static constexpr const char* kFallbackPicture = "analog_dvi.png";

    static uint8_t ColourByte(uint8_t red, uint8_t green, uint8_t blue);
    // The byte position of pixel p (0-1023) in the logo area.
    static size_t Position(size_t pixel);
    // Clears the 1024-byte area and converts the picture into it; false (the area
    // untouched) unless the picture is exactly 32 x 32 pixels.
    static bool Convert(const QImage& picture, uint8_t* area);
    // The controller's own logo file: the controller's id text (ControllerIdText.h)
    // + "_av_logo.avf" in the user's "userdata/" of the program folder
    // (ControllerFiles.h); the name written.
    static std::string ControllerLogoFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey);
    // The logo file to read: that one, or the unpadded name of earlier versions
    // when only that exists.
    static std::string ExistingControllerLogoFile(const std::string& programFolder,
                                                  const std::array<uint8_t, 8>& deviceKey);
    // Converts the controller's logo file or, when it does not exist, the picture
    // "analog_dvi.png" of the program folder. False when nothing was converted.
    static bool ConvertLogoFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey,
                                uint8_t* area);
};
