#pragma once
// The "copy" getters of the design recordsets hand out arrays allocated with new[]
// that the caller frees with delete[]; allocation failure gives null.

#include "common/design/lib/DesignRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace design {

// A new array of `count` bytes copied from `data` (count 0 gives an empty array).
uint8_t* CopyBytes(const uint8_t* data, size_t count);
// A new array with the block's bytes; null when there is no block.
uint8_t* CopyBlock(const Block& block);
// A new array of the 16-bit values held zero-extended in `words`.
uint16_t* CopyWords(const std::vector<uint32_t>& words);

}  // namespace design
