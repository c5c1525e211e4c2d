/*
 * Makes the caller-owned arrays behind the recordsets' copy getters, with a non-throwing new so
 * that failure shows as null.
 */
#include "common/design/lib/ArrayCopies.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace design {

uint8_t* CopyBytes(const uint8_t* data, size_t count)
{
    uint8_t* copy = new (std::nothrow) uint8_t[count];
    if (copy != nullptr && count > 0)
        std::memcpy(copy, data, count);
    return copy;
}

uint8_t* CopyBlock(const Block& block)
{
    // No block gives null, but a block of zero bytes gives an array of length 0.
    if (!block)
        return nullptr;
    return CopyBytes(block->data(), block->size());
}

uint16_t* CopyWords(const std::vector<uint32_t>& words)
{
    uint16_t* copy = new (std::nothrow) uint16_t[words.size()];
    // Only the low 16 bits survive: 0x00012345 would become 0x2345.
    if (copy != nullptr)
        std::transform(words.begin(), words.end(), copy, [](uint32_t w) { return static_cast<uint16_t>(w); });
    return copy;
}

}  // namespace design
