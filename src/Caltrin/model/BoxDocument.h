#pragma once
// Everything a box driver file holds, in memory: the header, the canvas's module
// state and the pages' records. The SDRAM template is rebuilt at every save.

#include "Caltrin/model/BoxLayout.h"
#include "Caltrin/model/BoxRecords.h"
#include "Caltrin/file/SdramTemplate.h"

#include <array>
#include <memory>

namespace caltrin {

struct BoxDocument {
    std::array<int32_t, 3> versions{};  // of the suite that wrote the file
    BoxFileHeader header;
    BoxLayout layout;
    BoxShapeRecord outline;
    BoxShapeRecord standby;
    BoxSocketRecord socket;
    BoxParameterRecord parameters;
    std::array<uint8_t, 64> trailer{};
};

}  // namespace caltrin
