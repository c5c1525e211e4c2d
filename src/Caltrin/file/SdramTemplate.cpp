#include "Caltrin/file/SdramTemplate.h"

#include "common/design/lib/BoxFileLayout.h"
#include "platform/Checksums.h"

#include <cstring>
#include <string>

namespace caltrin {
namespace {

struct FieldPlace {
    uint32_t offset;
    uint32_t size;
};

// Offsets of the tags 0-20 in the image and the room each has.
constexpr FieldPlace kPlaces[21] = {{0, 24},    {24, 8},   {32, 4},   {36, 4},     {40, 4},      {64, 4},  {68, 4},
                                    {72, 4},    {76, 4},   {80, 4},   {84, 4},     {88, 4},      {92, 4},  {96, 16},
                                    {112, 4},   {116, 8},  {128, 64}, {192, 128},  {320, 128},   {4096, 65536},
                                    {69632, 36864}};

uint32_t BigEndian(uint16_t crc)
{
    const uint32_t v = crc;
    // The word's bytes stand most significant first in memory and so in the file.
    uint32_t out = 0;
    auto* b = reinterpret_cast<uint8_t*>(&out);
    b[0] = static_cast<uint8_t>(v >> 24);
    b[1] = static_cast<uint8_t>(v >> 16);
    b[2] = static_cast<uint8_t>(v >> 8);
    b[3] = static_cast<uint8_t>(v);
    return out;
}

}  // namespace

SdramTemplate::SdramTemplate() : m_image(kImageBytes, 0) {}

void SdramTemplate::Reset()
{
    m_image.assign(kImageBytes, 0);
    m_entries.clear();
    m_entryList.clear();
    m_tailFill = 0;
    m_sectionLength = 0;
    m_registerTable.fill(0);
    m_registerCount = 0;
}

int SdramTemplate::SetField(int tag, uint32_t length, const void* source)
{
    if (tag >= 0 && tag <= 20) {
        if (length > kPlaces[tag].size || (length > 0 && !source))
            return 0;
        if (length > 0)
            std::memcpy(m_image.data() + kPlaces[tag].offset, source, length);
        return 1;
    }
    if (tag == 21) {
        if (!source)
            return 0;
        uint16_t count = 0;
        std::memcpy(&count, source, sizeof count);
        m_entries.assign(count, SdramEntry{});
        const uint8_t be[4] = {0, 0, static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)};
        std::memcpy(m_image.data() + 40, be, sizeof be);
        return 1;
    }
    if (tag == 22) {
        if (!source)
            return 0;
        return SetEntry(static_cast<uint16_t>(length), std::move(*static_cast<SdramEntry*>(const_cast<void*>(source))));
    }
    if (tag == 23) {
        if (!source)
            return 0;
        std::memcpy(&m_tailFill, source, sizeof m_tailFill);
        return 1;
    }
    if (tag == 99) {
        m_sectionLength = length;
        return 1;
    }
    return tag >= 24 && tag <= 98 ? 1 : 0;
}

int SdramTemplate::SetEntry(uint16_t index, SdramEntry entry)
{
    if (index >= m_entries.size())
        return 0;
    m_entries[index] = std::move(entry);
    return 1;
}

std::vector<uint8_t> SdramTemplate::Body() const
{
    auto refuse = [](const std::string& why) {
        throw platform::CArchiveException(platform::CArchiveException::Cause::TooLong, "SDRAM template: " + why);
    };
    std::vector<uint8_t> body = m_image;
    // Each record at its own start: zeros up to it; a start behind what is already
    // written would put the record where the card does not look for it.
    auto moveTo = [&](uint64_t target, size_t index) {
        if (target < body.size())
            refuse("SDRAM Data Error: record " + std::to_string(index) + " starts at " + std::to_string(target) +
                   ", behind the " + std::to_string(body.size()) + " bytes already laid out");
        if (target > kMaxPaddedBody)
            refuse("the records do not fit the card's tables");
        body.resize(static_cast<size_t>(target), 0);
    };
    auto append = [&](const uint8_t* bytes, size_t size) {
        if (body.size() + size > kMaxPaddedBody)
            refuse("the records do not fit the card's tables");
        body.insert(body.end(), bytes, bytes + size);
    };
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const SdramEntry& e = m_entries[i];
        moveTo(uint64_t{e.startUnit} * 128, i);
        append(e.block.data(), e.block.size());
        append(e.data.data(), e.data.size());
        for (const SdramSubBlock& sub : e.subBlocks) {
            moveTo(uint64_t{sub.startUnit} * 128, i);
            append(reinterpret_cast<const uint8_t*>(sub.words.data()), sub.words.size() * 2);
        }
    }
    if (body.size() + uint64_t{m_tailFill} > kMaxPaddedBody)
        refuse("the tail fill does not fit the card's tables");
    body.resize(body.size() + m_tailFill, 0);
    if (body.size() % 4096 != 0)
        body.resize((body.size() / 4096 + 1) * 4096, 0);
    return body;
}

uint32_t SdramTemplate::SerializeSection(platform::CArchive& archive)
{
    if (!archive.IsStoring())
        return 0;
    std::vector<uint8_t> body = Body();

    std::array<uint32_t, 1024> blockCrcs{};
    const size_t blocks = std::min<size_t>(body.size() / 1024, blockCrcs.size());
    for (size_t k = 0; k < blocks; ++k)
        blockCrcs[k] = BigEndian(platform::Crc16Xmodem(body.data() + k * 1024, 1024));
    const size_t tableAt = body.size();
    body.resize(tableAt + sizeof blockCrcs);
    std::memcpy(body.data() + tableAt, blockCrcs.data(), sizeof blockCrcs);

    m_registerTable.fill(0);
    const size_t n = std::min<size_t>(body.size() / 1024, m_registerTable.size() - 1);
    for (size_t k = 0; k < n; ++k)
        m_registerTable[k] = BigEndian(platform::Crc16Xmodem(body.data() + k * 1024, 1024));
    m_registerTable[n] = m_parameterCrc;
    m_registerCount = static_cast<uint16_t>(n + 1);
    m_sectionLength = static_cast<uint32_t>(body.size());

    archive.WriteBytes(design::boxfile::kSdramMarker, design::boxfile::kMarkerBytes);
    archive << m_sectionLength;
    archive.WriteBytes(body.data(), body.size());
    return m_sectionLength;
}

uint16_t SdramTemplate::WriteRegisterTable(platform::CArchive& archive)
{
    if (!archive.IsStoring())
        return 0;
    archive << m_registerCount;
    for (uint32_t word : m_registerTable)
        archive << word;
    return m_registerCount;
}

int SdramTemplate::WriteEntryList(platform::CArchive& archive)
{
    if (!archive.IsStoring())
        return 1;
    if (m_entryList.size() > 0xFFFF)
        throw platform::CArchiveException(platform::CArchiveException::Cause::TooLong, "SDRAM template: entry list too long");
    archive << static_cast<uint16_t>(m_entryList.size());
    for (const PointVerifyEntry& e : m_entryList) {
        archive << e.valueA << e.valueB << e.valueC;
        archive.WriteBytes(e.text24.data(), e.text24.size());
        archive.WriteBytes(e.text64.data(), e.text64.size());
    }
    return 1;
}

}  // namespace caltrin
