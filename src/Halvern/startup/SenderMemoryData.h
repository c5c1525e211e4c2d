#pragma once
// The controller's mirror of the twelve flash parameter blocks of a sending card of
// device type 2 or 3, with their check values, changed flags and status words.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Status word values of a block.
enum FlashBlockState : uint16_t {
    kFlashNotCompared = 0,
    kFlashReading = 1,
    kFlashErasing = 2,
    kFlashWriting = 3,
    kFlashEqual = 4,
};

struct FlashBlockInfo {
    uint32_t sector;
    uint32_t bytes;   // compared and written from the mirror
    uint32_t chunks;  // 256-byte transfers
    bool hasChangedFlag;
};

struct SenderMemoryData {
    static constexpr int kBlockCount = 12;
    static constexpr int kStatusWords = 17;
    static constexpr uint32_t kChunkSize = 256;
    static constexpr uint32_t kReceiverTableSize = 976;
    static constexpr int kReceiverTableEntries = 240;
    static constexpr uint32_t kReceiverTableEntriesOffset = 16;

    static const std::array<FlashBlockInfo, kBlockCount>& BlockTable();

    SenderMemoryData();

    std::array<std::vector<uint8_t>, kBlockCount> blocks;
    std::array<uint32_t, kBlockCount> checkValue{};
    std::array<uint32_t, kBlockCount> changed{};
    std::array<uint16_t, kStatusWords> usFlashStatus{};
    uint32_t bInitPending = 0;
    uint32_t bExtendedBlocks = 0;

    // The check value of the block's mirror bytes (Crc16CcittWide).
    uint32_t ComputeCheckValue(int block) const;
    void RecomputeCheckValue(int block) { checkValue[static_cast<size_t>(block)] = ComputeCheckValue(block); }
    // Puts the block's contents (cut or zero-padded to its size) into the mirror
    // and stores their check value.
    void SetBlock(int block, const std::vector<uint8_t>& bytes);
    // What the controller initialisation does to the bookkeeping: changed flags and
    // status words cleared, initialisation pending, the receiver table headers
    // written, and every block's check value computed from its mirror.
    void ResetForInitialisation();
    void WriteReceiverTableHeaders();
};
