#pragma once
// The receiving card's SDRAM template of a box, as far as the box file writer fills
// it: a fixed image whose fields the writers set by tag (values already in network
// byte order), written as the box file's SDRAM section with its block checks, the
// register table and the entry list behind it.
//
//   image   4096 header block | 65536 block | 36864 block      (106496 bytes)
//   body    image, the entries (each at its start unit x 128, zeros in the gaps:
//           its 512-byte block, its data, its sub-blocks' words each at its own
//           start), the tail fill, zeros to a multiple of 4096, 1024 CRC words
//           (the section length)
//   table   count n + 1, then 1024 words: the CRC-16/XMODEM of each 1024-byte block
//           of the body (big-endian), then the parameter CRC
//   list    count, then per point-verify entry A, B, C, 24-byte and 64-byte texts
//
// A body whose records overlap (a start behind what is already written) or that
// would not fit the card's 1024-word tables (more than 254 pages of 4096 before the
// CRC words) is refused: SerializeSection throws the archive's exception before it
// writes a byte, and the box file is not written.

#include "platform/Archive.h"

#include <array>
#include <cstdint>
#include <vector>

namespace caltrin {

struct SdramSubBlock {
    uint32_t startUnit = 0;  // byte position in the body / 128
    std::vector<uint16_t> words;  // written in memory order
};

struct SdramEntry {
    uint16_t startUnit = 0;  // byte position in the body / 128
    std::array<uint8_t, 512> block{};
    std::vector<uint8_t> data;  // right after the block
    std::vector<SdramSubBlock> subBlocks;
};

// One element of the entry list that the box data reader reads back.
struct PointVerifyEntry {
    std::array<char, 24> text24{};
    uint32_t valueC = 0;
    std::array<char, 64> text64{};
    uint32_t valueA = 0;
    uint32_t valueB = 0;
};

class SdramTemplate {
public:
    static constexpr size_t kImageBytes = 4096 + 65536 + 36864;
    static constexpr size_t kMaxPaddedBody = 254 * 4096;  // before the CRC words

    SdramTemplate();

    // Copies `length` bytes to the place of the tag (0-20); 21 takes a 16-bit entry
    // count from the source (zeroed entries; the count also big-endian at offset 40);
    // 22 moves the SdramEntry at the source into the entry whose index is `length`;
    // 23 stores the tail fill, 99 the section length (the length itself); 24-98 do
    // nothing. 0 for a tag whose place is too small for the bytes, an entry index
    // past the count or an unknown tag; otherwise 1.
    int SetField(int tag, uint32_t length, const void* source);
    int SetEntry(uint16_t index, SdramEntry entry);
    void AppendPointVerify(const PointVerifyEntry& entry) { m_entryList.push_back(entry); }
    // A fresh, zeroed image, no entries and an empty entry list.
    void Reset();

    const std::vector<SdramEntry>& Entries() const { return m_entries; }
    const std::vector<PointVerifyEntry>& EntryList() const { return m_entryList; }
    uint32_t ParameterCrc() const { return m_parameterCrc; }
    uint32_t TailFill() const { return m_tailFill; }

    const std::vector<uint8_t>& Image() const { return m_image; }
    // The section length the card data were built for (tag 99); SerializeSection
    // writes the length of what it writes.
    uint32_t SectionLength() const { return m_sectionLength; }
    // What the card is loaded with: the image, the entries each at its start, the
    // tail fill and zeros to a whole page (the section body before its block
    // checks). Throws the archive's exception for records that overlap or do not fit.
    std::vector<uint8_t> Body() const;
    void SetParameterCrc(uint32_t crc) { m_parameterCrc = crc; }

    // The SDRAM section; returns the body length (0 for a loading archive).
    uint32_t SerializeSection(platform::CArchive& archive);
    // The register table computed by SerializeSection; returns its count.
    uint16_t WriteRegisterTable(platform::CArchive& archive);
    // The entry list: its count, then 100 bytes per element; 1.
    int WriteEntryList(platform::CArchive& archive);

private:

    std::vector<uint8_t> m_image;
    std::vector<SdramEntry> m_entries;
    std::vector<PointVerifyEntry> m_entryList;
    uint32_t m_tailFill = 0;
    uint32_t m_sectionLength = 0;
    uint32_t m_parameterCrc = 0;
    std::array<uint32_t, 1024> m_registerTable{};
    uint16_t m_registerCount = 0;
};

}  // namespace caltrin
