#pragma once
// One box design of the loaded driver with the areas the sending card keeps of it
// in flash: its 8192-byte block, its data buffer, its local data table (1024
// values, 4096 bytes) and its picture table.

#include "Halvern/screen/DesignHeaderRecord.h"
#include "Halvern/screen/ModuleDataRecord.h"
#include "Halvern/screen/ModuleLayoutRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

struct BoxDesignRecord {
    static constexpr size_t kBlockSize = 8192;
    static constexpr size_t kLocalTableSize = 4096;

    // One entry of the design's point-by-point correction data.
    struct PointVerifyEntry {
        std::array<char, 24> key{};
        std::array<char, 64> text{};
        uint32_t value = 0;
        uint32_t value2 = 0;
        uint32_t value3 = 0;  // the entry's size in the card's memory
    };
    // One pin of a hub's pin table.
    struct PlnnEntry {
        uint8_t first = 0;
        uint8_t second = 0;
        uint16_t value = 0;
    };
    // One hub of the design; its modules are kept in `modules`, hub after hub.
    struct HubRecord {
        uint16_t value1 = 0;
        std::vector<PlnnEntry> pins;
        uint16_t value2 = 0;
        uint32_t value3 = 0;
        uint32_t value4 = 0;
        size_t moduleCount = 0;
    };

    BoxDesignRecord() : designBlock(kBlockSize, 0) {}

    uint32_t value1 = 0;
    uint32_t value2 = 0;
    uint32_t value3 = 0;
    DesignHeaderRecord header;
    uint16_t value4 = 0;
    std::list<HubRecord> hubs;
    std::list<ModuleDataRecord> modules;
    std::list<PointVerifyEntry> pointVerify;
    std::list<ModuleLayoutRecord> layouts;
    uint32_t value5 = 0;
    std::array<uint8_t, 16> zeros1{};
    uint8_t flag = 255;
    std::array<uint8_t, 16> zeros2{};
    std::vector<uint8_t> dataBuffer;                      // the buffer with its length
    std::array<uint8_t, kLocalTableSize> localDataTable{};  // 1024 values in host order
    std::vector<uint8_t> designBlock;                     // 8192 bytes
    std::vector<uint32_t> pictureTable;                   // words; the last 1024 bytes hold CRCs
    std::list<std::vector<uint8_t>> items;
    uint32_t value6 = 0;
    std::array<uint8_t, 64> area{};

    // The picture table as the bytes written to flash (each word low byte first).
    std::vector<uint8_t> PictureTableBytes() const;
    // Frees the data buffer and the picture table, zeroes the tables and counters,
    // empties both lists and the header.
    void Clear();
};
