#pragma once
// The images of the sending card's memory data that the controller builds from the
// screen records: the two per-port memory blocks, the video block with its two
// headers, the 1024-byte zero area with the row of fives, and the per-port receiver
// entry tables; also the group value of each port (the first 32-bit value of the
// logic screen group that filled it) with its set mark.

#include "Halvern/startup/DialogVideoBlock.h"
#include "Halvern/startup/PortMemoryBlock.h"
#include "Halvern/startup/ReceiverEntryTable.h"

#include <array>
#include <cstdint>

struct SenderMemoryImages {
    static constexpr size_t kZeroAreaSize = 1024;
    static constexpr std::array<uint8_t, 16> kFiveRow = {5, 5, 5, 5, 5, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

    std::array<PortMemoryBlock, 2> portBlocks;
    DialogVideoBlock video;
    std::array<uint8_t, kZeroAreaSize> zeroArea{};
    std::array<uint8_t, 16> fiveRow{};
    std::array<ReceiverEntryTable, 2> entryTables;
    std::array<uint32_t, 2> portGroupValue{};
    std::array<bool, 2> portGroupValueSet{};
};
