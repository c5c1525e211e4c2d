#pragma once
// The UTF-8 decoder's step for text that mixes ASCII with two- and three-byte
// sequences (Chinese with its spaces, digits and punctuation, say): 64 bytes at a
// time, in vectors of 16 bytes with SSE4.1, of 32 with AVX2, in one with AVX-512,
// where the byte-by-byte path takes one character per round. Used by Utf8Codec only;
// it follows the same rules (Utf8Codec.h), whose Utf8DecoderPath names the paths.

#include "platform/Utf8Codec.h"

#include <cstddef>

#if defined(__x86_64__) && defined(__GNUC__)
#define UTF8_MIXED_BLOCKS 1

namespace platform {

constexpr size_t kMixedBlock = 64;

struct MixedRun {
    size_t bytes = 0;  // consumed
    size_t chars = 0;  // written
};

// Whether this processor has what the path needs (the scalar path: always).
bool CanDecodeMixedBlocks(Utf8DecoderPath path);

// Decodes blocks of kMixedBlock bytes from p (p[0] starting a character)
// while they hold only one-, two- and three-byte sequences, each complete and valid
// (in file text no zero byte either); in the first block that holds anything else,
// the characters before it, and the run ends there. A block starts only where `span`
// has room for all of it and reads up to two bytes past it (a sequence begun at its
// end), so p[0 .. span + 1] must be readable. Writes the characters to `out` (room
// for `span` characters); with `marks`, marks the blocks that get the mark character,
// out[k] being character base + k of the text they cover. Consumes nothing when the
// first character already needs the byte-by-byte path or no block fits. The path
// must be one CanDecodeMixedBlocks allows, not the scalar one.
MixedRun DecodeMixedBlocks(Utf8DecoderPath path, const unsigned char* p, size_t span, wchar_t* out, bool text,
                           const Utf8BlockMarks* marks, size_t base);

}  // namespace platform
#endif
