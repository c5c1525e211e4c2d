#pragma once
// Where markup begins in a wide text: one bit per block of 64 characters, set when
// the block holds a '<', and the offsets in the block of its first and its last '<'.
// Built while a file is decoded (the decoder marks the blocks as it writes the
// characters, see platform::Utf8BlockMarks), it lets the tokenizer find the next '<'
// without reading the text again: only between a marked block's first and last '<'
// is the text itself read. (A decoded file is larger than the caches, so reading it
// again costs a miss per line.)
//
// The map covers the first Length() characters of the text it was built from;
// beyond them FindOpen reads the text itself. A piece of text with markup in most
// of its blocks ends the map there (a dense map saves nothing).

#include "platform/Utf8Codec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CXmlMarkupMap {
public:
    static constexpr unsigned kBlockShift = 6;
    static constexpr size_t kBlock = size_t{1} << kBlockShift;
    // Pieces of at least this many blocks are checked for density.
    static constexpr size_t kDenseCheck = 64;

    // Marks text[Length() .. text.size()): `text` is the same text as before, grown.
    void Extend(std::wstring_view text);
    // For a decoder that marks the blocks itself: the marks, with room for a text of
    // `length` characters, for the characters past Length() to be marked in; null
    // once the map has ended (the decoder then marks nothing). Marked(n) follows:
    // the text has grown to n characters, every '<' beyond the old Length() marked.
    // Valid until the next Room or Clear.
    const platform::Utf8BlockMarks* Room(size_t length);
    void Marked(size_t length);
    void Clear();
    size_t Length() const { return m_length; }

    // The first '<' at or after `from` in `text`, or npos.
    size_t FindOpen(std::wstring_view text, size_t from) const;

private:
    std::vector<uint64_t> m_bits;  // bit b of word w: block w * 64 + b
    std::vector<uint8_t> m_first;  // per block, valid where its bit is set
    std::vector<uint8_t> m_last;
    platform::Utf8BlockMarks m_marks{'<', kBlockShift, nullptr};
    size_t m_length = 0;
    bool m_dense = false;
};
