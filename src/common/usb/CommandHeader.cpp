#include "common/usb/CommandHeader.h"

std::array<uint8_t, 16> MakeCommandHeader(uint8_t direction, uint8_t service, uint32_t address, uint16_t size)
{
    std::array<uint8_t, 16> header{};
    header[0] = direction;
    header[1] = service;
    for (int i = 0; i < 4; ++i)
        header[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(address >> (8 * i));
    header[12] = static_cast<uint8_t>(size);
    header[13] = static_cast<uint8_t>(size >> 8);
    return header;
}
