#pragma once
// Sixteen bytes below 0x80 widened into sixteen wide characters of the same codes,
// with four 16-byte stores: the fast step of the ASCII runs of both the UTF-8
// decoder and the ANSI name reader.

#if defined(__SSE2__)
#include <emmintrin.h>

namespace platform {

inline void WidenSixteenAscii(__m128i bytes, wchar_t* out)
{
    static_assert(sizeof(wchar_t) == 4, "the widening writes 32-bit characters");
    const __m128i zero = _mm_setzero_si128();
    const __m128i low16 = _mm_unpacklo_epi8(bytes, zero);
    const __m128i high16 = _mm_unpackhi_epi8(bytes, zero);
    auto* o = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(o, _mm_unpacklo_epi16(low16, zero));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(low16, zero));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(high16, zero));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(high16, zero));
}

}  // namespace platform
#endif
