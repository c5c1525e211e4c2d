/*
 * Collects card data by tag in a zeroed image and writes it as a section with CRC words. The order
 * of calls matters: fields and the parameter CRC must be set before SerializeSection, which also
 * fills the register table that WriteRegisterTable writes afterwards. Reset clears everything but
 * the parameter CRC.
 */
#include "Caltrin/SdramTemplate.h"

#include "platform/Checksums.h"

#include <cstring>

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

// 0x1234 is stored as the bytes 00 00 12 34, whatever the byte order of the machine.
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
    m_tailFill = 0;
    m_sectionLength = 0;
    m_registerTable.fill(0);
    m_registerCount = 0;
}

int SdramTemplate::SetField(int tag, uint32_t length, const void* source)
{
    if (tag >= 0 && tag <= 20) {
        // Data that is too long is refused whole, not cut. A length of 0 needs no source and
        // changes nothing.
        if (length > kPlaces[tag].size || (length > 0 && !source))
            return 0;
        if (length > 0)
            std::memcpy(m_image.data() + kPlaces[tag].offset, source, length);
        return 1;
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

uint32_t SdramTemplate::SerializeSection(platform::CArchive& archive)
{
    if (!archive.IsStoring())
        return 0;
    // Works on a copy, so the padding and CRC words never end up in the image and a second call
    // starts from the same data.
    std::vector<uint8_t> body = m_image;
    body.resize(body.size() + m_tailFill, 0);
    // The image alone is 26 x 4096 bytes and needs no padding; one byte of tail fill would bring
    // the body to 27 x 4096.
    if (body.size() % 4096 != 0)
        body.resize((body.size() / 4096 + 1) * 4096, 0);

    std::array<uint32_t, 1024> blockCrcs{};
    // Without tail fill there are 104 blocks, and the other 920 words stay zero.
    const size_t blocks = std::min<size_t>(body.size() / 1024, blockCrcs.size());
    for (size_t k = 0; k < blocks; ++k)
        blockCrcs[k] = BigEndian(platform::Crc16Xmodem(body.data() + k * 1024, 1024));
    const size_t tableAt = body.size();
    body.resize(tableAt + sizeof blockCrcs);
    std::memcpy(body.data() + tableAt, blockCrcs.data(), sizeof blockCrcs);

    m_registerTable.fill(0);
    // The body now includes the CRC words just appended: 110592 bytes without tail fill, so 108
    // blocks. One word is held back for the parameter CRC, which lands at index 108 and makes the
    // count 109.
    const size_t n = std::min<size_t>(body.size() / 1024, m_registerTable.size() - 1);
    for (size_t k = 0; k < n; ++k)
        m_registerTable[k] = BigEndian(platform::Crc16Xmodem(body.data() + k * 1024, 1024));
    m_registerTable[n] = m_parameterCrc;
    m_registerCount = static_cast<uint16_t>(n + 1);
    m_sectionLength = static_cast<uint32_t>(body.size());

    // The 36 marker bytes and the length word are not part of the returned length.
    archive.WriteBytes("2495934F-D5EE-43a2-80FE-1F388B8D5C31", 36);
    archive << m_sectionLength;
    archive.WriteBytes(body.data(), body.size());
    return m_sectionLength;
}

uint16_t SdramTemplate::WriteRegisterTable(platform::CArchive& archive)
{
    if (!archive.IsStoring())
        return 0;
    // All 1024 words follow whatever the count says, so the table has a fixed size in the file.
    archive << m_registerCount;
    for (uint32_t word : m_registerTable)
        archive << word;
    return m_registerCount;
}

int SdramTemplate::WriteEntryList(platform::CArchive& archive)
{
    if (archive.IsStoring())
        archive << uint16_t{0};
    return 1;
}

}  // namespace caltrin
