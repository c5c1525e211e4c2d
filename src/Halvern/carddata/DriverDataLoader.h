#pragma once
// Fills the screen records of a controller from a loaded physical-screen driver
// (the physical-screen data object): the box designs with their memory images,
// the line boards with their logic screens, boxes and lines, and one parameter
// image per box; numbers the boxes of each line board in connection order, links
// each box to its box design and parameter image, and settles the frame rate.
// The caller holds the device lock of the link core whose records it fills.

#include "Halvern/carddata/BoxMemoryImage.h"
#include "Halvern/carddata/BoxParameterImages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IPhysicsScreenDataInterface;
class MCBLinkCore;

struct DriverLoadResult {
    std::array<int32_t, 5> screenValues{};  // three version numbers, two screen values
    bool frameRateFromFile = false;
    bool sameEndScreenKey = false;
    // Per box design in list order: its memory image's check word, and whether it
    // has a memory image at all.
    std::vector<uint16_t> checkWords;
    std::vector<bool> hasImage;
    std::string localDataTrace;  // "LOCAL[%d] %lu " of the last five table entries
};

class DriverDataLoader {
public:
    // `displayRate` gives the display's refresh rate, or 0 when it is not known.
    DriverDataLoader(PictureDecoder decoder, std::function<int()> displayRate);

    // With `dataLoaded` (the device data file was read) the images in `images`
    // stay and the boxes are only linked to them, when they were stored for these
    // boxes (each image's box there, with its name, place and number); otherwise
    // they are replaced by the images of the loaded boxes.
    DriverLoadResult Load(IPhysicsScreenDataInterface& screen, MCBLinkCore& core, BoxParameterImages& images,
                          bool dataLoaded);

    // The frame period in units of 10 microseconds: (1 / rate) x 100000, truncated.
    static uint16_t FramePeriod(int frameRateHz);
    // A rate the memory data can carry; anything else is not taken.
    static bool IsUsableFrameRate(int frameRateHz) { return frameRateHz >= 1 && frameRateHz <= 240; }

private:
    PictureDecoder m_decoder;
    std::function<int()> m_displayRate;
};
