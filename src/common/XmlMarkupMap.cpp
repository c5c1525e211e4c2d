#include "common/XmlMarkupMap.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr size_t npos = std::wstring_view::npos;

// The first '<' in text[at, end) (part of a block that holds one there), or end;
// four characters are compared at a time.
size_t FindOpenIn(std::wstring_view text, size_t at, size_t end)
{
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4, "four 32-bit characters per compare");
    const __m128i open = _mm_set1_epi32(L'<');
    for (; at + 4 <= end; at += 4) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        if (const int hits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(chars, open))); hits != 0)
            return at + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
    }
#endif
    for (; at < end; ++at) {
        if (text[at] == L'<')
            return at;
    }
    return end;
}
}  // namespace

void CXmlMarkupMap::Clear()
{
    m_bits.clear();
    m_first.clear();
    m_last.clear();
    m_length = 0;
    m_dense = false;
}

void CXmlMarkupMap::Extend(std::wstring_view text)
{
    const platform::Utf8BlockMarks* marks = Room(text.size());
    if (!marks)
        return;
    for (size_t at = text.find(L'<', m_length); at != npos; at = text.find(L'<', at + 1))
        marks->Set(at);
    Marked(text.size());
}

const platform::Utf8BlockMarks* CXmlMarkupMap::Room(size_t length)
{
    if (m_dense)
        return nullptr;
    const size_t words = (length + kBlock * 64 - 1) / (kBlock * 64);
    if (m_bits.size() < words) {
        m_bits.resize(words, 0);
        m_first.resize(words * 64);
        m_last.resize(words * 64);
    }
    m_marks.bits = m_bits.data();
    m_marks.first = m_first.data();
    m_marks.last = m_last.data();
    return &m_marks;
}

void CXmlMarkupMap::Marked(size_t length)
{
    if (m_dense || length <= m_length)
        return;
    // The marked blocks among those the new characters fall in.
    const size_t first = m_length / kBlock;
    const size_t last = (length - 1) / kBlock;
    size_t marked = 0;
    for (size_t word = first / 64; word <= last / 64; ++word) {
        uint64_t bits = m_bits[word];
        if (word == first / 64)
            bits &= ~uint64_t{0} << (first % 64);
        if (word == last / 64 && last % 64 != 63)
            bits &= (uint64_t{1} << (last % 64 + 1)) - 1;
        marked += static_cast<size_t>(std::popcount(bits));
    }
    // Markup in most blocks: the map would only slow the search down, so it stops
    // here and the rest of the text is searched directly.
    const size_t blocks = (length - m_length) / kBlock;
    if (blocks >= kDenseCheck && marked * 2 > blocks) {
        m_dense = true;
        return;
    }
    m_length = length;
}

size_t CXmlMarkupMap::FindOpen(std::wstring_view text, size_t from) const
{
    const size_t covered = std::min(m_length, text.size());
    size_t at = from;
    while (at < covered) {
        const size_t block = at / kBlock;
        if (m_bits[block / 64] & (uint64_t{1} << (block % 64))) {
            // The block's first '<' answers if it lies at or after `at`; a '<' between
            // its first and its last is found in the text; past its last there is none.
            const size_t offset = at % kBlock;
            const size_t start = block * kBlock;
            if (m_first[block] >= offset)
                return start + m_first[block];
            if (m_last[block] >= offset)
                return FindOpenIn(text, at, start + m_last[block] + 1);
            at = start + kBlock;
            if (at >= covered)
                break;
        }
        // Unmarked blocks are passed over a word of the map at a time.
        const size_t next = at / kBlock;
        size_t word = next / 64;
        uint64_t bits = m_bits[word] & (~uint64_t{0} << (next % 64));
        while (!bits && ++word < m_bits.size())
            bits = m_bits[word];
        if (!bits)
            return covered < text.size() ? text.find(L'<', covered) : npos;
        at = (word * 64 + static_cast<size_t>(std::countr_zero(bits))) * kBlock;
    }
    return text.find(L'<', at);
}
