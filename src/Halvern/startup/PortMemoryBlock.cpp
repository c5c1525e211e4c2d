#include "Halvern/startup/PortMemoryBlock.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"
#include "Halvern/startup/ReceiverCommandTemplates.h"

#include <algorithm>
#include <cstring>

PortMemoryBlock::PortMemoryBlock()
{
    const ReceiverCommandTemplates templates;
    std::copy_n(templates.twoPorts.begin(), kSize, bytes.begin());
}

uint8_t PortMemoryBlock::ElementBlockCount(uint32_t n)
{
    if (n <= 1)
        return 1;
    return static_cast<uint8_t>((n - 1 + 31) / 32 + 1);
}

void PortMemoryBlock::WriteFixedEntries(uint8_t* block, uint8_t mark, uint16_t first, uint16_t second)
{
    const uint16_t values[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        uint8_t* entry = block + kEntrySize * static_cast<size_t>(i);
        std::memset(entry, 0, 4);
        entry[4] = mark;
        entry[5] = 0x01;
        halvern::PutLe16(entry + 6, values[i]);
    }
}

size_t PortMemoryBlock::WriteElementEntries(uint8_t* block, const std::vector<LogicScreenGroup::Element>& elements)
{
    const size_t count = std::min(elements.size(), kMaxElements);
    for (size_t i = 0; i < count; ++i) {
        const LogicScreenGroup::Element& element = elements[i];
        uint8_t* entry = block + kElementsOffset + kEntrySize * i;
        halvern::PutBe16(entry, static_cast<uint16_t>(element.b));
        halvern::PutBe16(entry + 2, static_cast<uint16_t>(element.a));
        halvern::PutBe16(entry + 4, static_cast<uint16_t>(element.c));
        entry[6] = kElementMark;
        entry[7] = ElementBlockCount(element.n);
    }
    return count;
}

void PortMemoryBlock::WriteName(uint8_t* block, const std::string& narrowName)
{
    std::memset(block + kNameOffset, 0, kNameSize);
    std::memcpy(block + kNameOffset, narrowName.data(), std::min(narrowName.size(), kNameSize));
}

void PortMemoryBlock::WriteText(uint8_t* block, const uint8_t* text, size_t copied)
{
    std::memset(block + kTextOffset, 0, kTextFieldSize);
    std::memcpy(block + kTextOffset, text, std::min(copied, kTextFieldSize));
}

void PortMemoryBlock::WriteCount(uint8_t* block, uint32_t count)
{
    halvern::PutBe32(block + kCountOffset, count);
}

void PortMemoryBlock::WriteCrc(uint8_t* block)
{
    halvern::PutBe32(block + kCrcOffset, Crc16Ccitt(block, kCrcOffset));
}
