#pragma once
// Writes the box-design areas of the sending card's flash and their two
// directories wherever the flash copy differs from the controller's data: the
// 8192-byte blocks, the design data (data buffer and local table) of designs 0 and
// 1, the picture tables, the design directory and the picture directory. Each
// group keeps a write state (status words 12 to 16 of the sender memory data).

#include "Halvern/screen/BoxDesignRecord.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

class SenderCardTransactions;
struct SenderMemoryData;

class SenderDesignAreaWriter {
public:
    static constexpr uint32_t kBlockArea = 0x0E0000;
    static constexpr uint32_t kDesignDirectorySector = 0x100;
    static constexpr uint32_t kFirstDataSector = 0x101;
    static constexpr uint32_t kPictureDirectorySector = 0x300;
    static constexpr uint32_t kFirstPictureSector = 0x301;
    static constexpr int kGroupStateBase = 12;

    SenderDesignAreaWriter(SenderMemoryData& data, SenderCardTransactions& sender, const std::atomic<bool>& busyFlag);

    // False while (or as soon as, between groups) the busy flag is set, and after a
    // failed step; true when every group was brought in line.
    bool WriteSenderMemoryBlocks(const std::list<BoxDesignRecord>& designs);

    // Sectors that the design data of a design occupies (data buffer followed by the
    // 4096-byte local table) and the sector count that the directory lists for it.
    static uint32_t DataSectors(size_t dataLength);
    static uint16_t DirectorySectorCount(size_t dataLength);
    static std::array<uint8_t, 4096> BuildDesignDirectory(const std::list<BoxDesignRecord>& designs);
    static std::array<uint8_t, 4096> BuildPictureDirectory(const std::list<BoxDesignRecord>& designs);

private:
    enum class Outcome { Equal, Written, Failed };
    // Compares `compared` with the flash at compareAddress; when they differ, erases
    // `sectors` sectors from firstSector and writes `image` from firstSector on.
    Outcome SyncArea(int stateWord, const uint8_t* compared, size_t comparedLength, uint32_t compareAddress,
                     uint32_t firstSector, uint32_t sectors, const std::vector<uint8_t>& image);
    bool ReadFlash(uint32_t address, size_t length, std::vector<uint8_t>& out);
    bool WritePieces(uint32_t address, const std::vector<uint8_t>& image);
    uint16_t& State(int group);

    SenderMemoryData& m_data;
    SenderCardTransactions& m_sender;
    const std::atomic<bool>& m_busy;
};
