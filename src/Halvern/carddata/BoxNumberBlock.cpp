/*
 * Packs a number text into the card's block: "12" gives 0x21 in byte 8, and characters after the
 * sixteenth are ignored.
 */
#include "Halvern/carddata/BoxNumberBlock.h"

std::array<uint8_t, BoxNumberBlock::kSize> BoxNumberBlock::Build(const std::wstring& number)
{
    std::array<uint8_t, kSize> block{};
    block[0] = 0xAA;
    auto digit = [&](size_t i) -> unsigned {
        return i < number.size() ? static_cast<unsigned>(number[i] - 0x30) & 0x0F : 0;
    };
    for (size_t k = 0; k < 8; ++k)
        block[8 - k] = static_cast<uint8_t>((digit(2 * k + 1) << 4) | digit(2 * k));
    return block;
}
