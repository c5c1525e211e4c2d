#pragma once
// The one UTF-8 codec of the system: the XML files, the INI reader's encoding check,
// the code-page layer's UTF-8 conversions and file names all go through it.
//
// Replacement rules (the same for every caller): an invalid byte (a continuation
// byte without lead, 0xF8..0xFF) and an invalid sequence (overlong, a surrogate code
// point, above U+10FFFF, a missing continuation byte) each become one '?'; after a
// sequence broken by a byte that is no continuation, decoding goes on at that byte.
// Two things differ by source and are given by Utf8Source:
// - text read from a file or resource ends at a zero byte, and a sequence cut off by
//   the end of the bytes is dropped (the rest of the file never came);
// - a string handed to the code-page layer keeps its zero bytes, and a cut-off
//   sequence at its end becomes one '?' like any other invalid sequence.
//
// Wide characters are 32 bits here, so a code point above U+FFFF is one wide
// character. Encoding writes a surrogate pair that arrives in a wide text (from a
// 16-bit source) as the one four-byte sequence it stands for; a lone surrogate and
// a value above U+10FFFF become '?'.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class Utf8Source {
    Text,    // file or resource text: a zero byte ends it, a cut-off end is dropped
    String,  // a counted string: zero bytes kept, a cut-off end becomes '?'
};

// The blocks of decoded text that hold one ASCII character, marked while the text is
// decoded, so a search for that character can pass over the other blocks without
// reading them. The character at index i of the output lies in block
// i >> blockShift, whose bit is bit (block % 64) of bits[block / 64]. Decoding sets
// the bit of every block it writes the character into and clears none; `bits` must
// cover every block the output can reach. With `first` and `last` (a byte per block,
// blockShift at most 8) it also records the offsets in the block of its first and its
// last such character, so a search need not read a marked block either: `first` is
// written where the block's bit was not set yet (a block marked before keeps its
// first), `last` at every character.
struct Utf8BlockMarks {
    char mark;  // ASCII, not zero
    unsigned blockShift;
    uint64_t* bits;
    uint8_t* first = nullptr;
    uint8_t* last = nullptr;

    // Character `index` of the output is the mark character.
    void Set(size_t index) const
    {
        const size_t block = index >> blockShift;
        uint64_t& word = bits[block / 64];
        const uint64_t bit = uint64_t{1} << (block % 64);
        const auto offset = static_cast<uint8_t>(index & ((size_t{1} << blockShift) - 1));
        if (first != nullptr && (word & bit) == 0)
            first[block] = offset;
        if (last != nullptr)
            last[block] = offset;
        word |= bit;
    }
};

// The decoder's paths for text that mixes ASCII with two- and three-byte sequences,
// by what they need of the processor: the scalar one decodes a character per round,
// the others a block of 16, 32 or 64 bytes. The fastest path this processor runs is
// chosen once, at the first decode; the variable LEDSUITE_UTF8_PATH ("scalar",
// "sse4", "avx2", "avx512") asks for another one it runs. Every path gives the same
// characters.
enum class Utf8DecoderPath { Scalar, Sse4, Avx2, Avx512 };
bool CanRunUtf8DecoderPath(Utf8DecoderPath path);
Utf8DecoderPath CurrentUtf8DecoderPath();
// Decodes on `path` from now on, where this processor runs it (false, nothing
// changed, where not): for tests and benchmarks.
bool SetUtf8DecoderPath(Utf8DecoderPath path);
const char* Utf8DecoderPathName(Utf8DecoderPath path);

// Appends the decoded characters to `out` (which grows at most by the byte count)
// and returns the number of bytes consumed: all of them, or with Utf8Source::Text
// those before a zero byte or before a sequence cut off at the end. Pure ASCII runs
// are widened 16 bytes at a time (32 on the AVX2 and AVX-512 paths), straight into
// the string's buffer where the library allows it. With `marks`, the blocks of `out` (indices counted from its
// start) that get the mark character are marked.
size_t DecodeUtf8Append(std::string_view bytes, std::wstring& out, Utf8Source source,
                        const Utf8BlockMarks* marks = nullptr);
// Writes the characters to `out` (room for bytes.size() characters; no terminating
// zero) and returns how many were written; `consumed` gets the bytes consumed.
size_t DecodeUtf8Into(std::string_view bytes, wchar_t* out, Utf8Source source, size_t* consumed = nullptr);
// The number of wide characters the bytes decode to.
size_t DecodedUtf8Length(std::string_view bytes, Utf8Source source);
std::wstring DecodeUtf8(std::string_view bytes, Utf8Source source);

// UTF-8 without byte-order mark.
void EncodeUtf8Append(std::wstring_view text, std::string& out);
std::string EncodeUtf8(std::wstring_view text);

// Strict UTF-8: no invalid byte, no overlong form, no surrogate, nothing above
// U+10FFFF, no sequence cut off at the end.
bool IsValidUtf8(std::string_view bytes);

// True when every byte is below 0x80.
bool IsAscii(std::string_view bytes);

// The native form of a wide file name: file names are UTF-8 on this system.
std::string NativePath(std::wstring_view path);

}  // namespace platform
