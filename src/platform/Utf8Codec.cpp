/*
 * Converts between UTF-8 and wide strings and checks bytes for validity. Decoding goes through
 * DecodeRun, which tries the widest block step first and falls back to one sequence at a time; the
 * shared atomic in ChosenPath selects which instance of it runs. DecodeChunked feeds it through a
 * small buffer for appending and counting, while DecodeUtf8Into writes straight to the caller's
 * memory. The encoder and the validity checks do not depend on the path.
 */
#include "platform/Utf8Codec.h"

#include "platform/AsciiWiden.h"
#include "platform/LargeBuffer.h"
#include "platform/Utf8MixedBlocks.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace platform {
namespace {

// A byte with its top bit set is not ASCII, so one AND tests eight bytes. Multiplying kLowBits by
// a byte value repeats that byte eight times.
constexpr uint64_t kHighBits = 0x8080808080808080ull;
constexpr uint64_t kLowBits = 0x0101010101010101ull;

uint64_t Load8(const unsigned char* p)
{
    // memcpy because `p` may have any alignment; reading through a cast pointer would be
    // undefined.
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Subtracting 1 turns a zero byte into 0xFF, and ~v rules out bytes whose top bit was already set.
// The yes or no is exact, but a borrow can also flag the byte above a zero one, so the result must
// not be used to find the position.
bool HasZeroByte(uint64_t v) { return ((v - kLowBits) & ~v & kHighBits) != 0; }

void Mark(const Utf8BlockMarks& marks, size_t index) { marks.Set(index); }

#if defined(__x86_64__) && defined(__GNUC__) && defined(__SSE2__)
// The target attribute allows AVX2 instructions in this one function while the rest of the file
// keeps the build's baseline. It may therefore be called only on a path of Avx2 or above.
#define UTF8_WIDEN_AVX2 1
// Widens 32 ASCII bytes at a time (none of them zero in file text) where the
// processor has AVX2, marking as it goes; stops before the first 32 bytes that are
// not all such. Returns the bytes widened (a multiple of 32); out[k] is character
// base + k of the text `marks` covers.
template <bool Text, bool Marking>
__attribute__((target("avx2"))) size_t WidenAsciiAvx2(const unsigned char* p, size_t n, wchar_t* out,
                                                     const Utf8BlockMarks* marks, size_t base)
{
    const __m256i zero = _mm256_setzero_si256();
    // `marks` may be null when Marking is false, so it is read only in the other case.
    [[maybe_unused]] const __m256i markVector = _mm256_set1_epi8(Marking ? marks->mark : 0);
    size_t k = 0;
    for (; k + 32 <= n; k += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k));
        // One bit per byte, set where the byte's top bit is set, that is where it is not ASCII.
        auto stop = static_cast<unsigned>(_mm256_movemask_epi8(v));
        if constexpr (Text)
            stop |= static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, zero)));
        if (stop)
            break;
        if constexpr (Marking) {
            // Each round takes the lowest set bit and clears it: hits 0b1010 marks offsets 1 and
            // 3. In pure ASCII the byte offset equals the character offset.
            for (auto hits = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, markVector))); hits;
                 hits &= hits - 1)
                Mark(*marks, base + k + static_cast<size_t>(__builtin_ctz(hits)));
        }
        const __m128i lo = _mm256_castsi256_si128(v);
        const __m128i hi = _mm256_extracti128_si256(v, 1);
        // Each conversion reads the low eight bytes of its source, hence the shifts by 8 for the
        // upper halves. The four stores fill 32 characters of four bytes; the caller has checked
        // the size of wchar_t.
        auto* dst = reinterpret_cast<__m256i*>(out + k);
        _mm256_storeu_si256(dst, _mm256_cvtepu8_epi32(lo));
        _mm256_storeu_si256(dst + 1, _mm256_cvtepu8_epi32(_mm_srli_si128(lo, 8)));
        _mm256_storeu_si256(dst + 2, _mm256_cvtepu8_epi32(hi));
        _mm256_storeu_si256(dst + 3, _mm256_cvtepu8_epi32(_mm_srli_si128(hi, 8)));
    }
    return k;
}

#endif

// FirstPath keeps the last entry that can run, so the order must go from slowest to fastest.
constexpr Utf8DecoderPath kPaths[] = {Utf8DecoderPath::Scalar, Utf8DecoderPath::Sse4, Utf8DecoderPath::Avx2,
                                       Utf8DecoderPath::Avx512};

// The fastest path the processor runs, or the one LEDSUITE_UTF8_PATH asks for
// where the processor runs that.
Utf8DecoderPath FirstPath()
{
    Utf8DecoderPath best = Utf8DecoderPath::Scalar;
    for (const Utf8DecoderPath path : kPaths) {
        if (CanRunUtf8DecoderPath(path))
            best = path;
    }
    // An unknown name, or a path this processor cannot run, is ignored and the best one is used.
    if (const char* asked = std::getenv("LEDSUITE_UTF8_PATH")) {
        for (const Utf8DecoderPath path : kPaths) {
            if (std::strcmp(asked, Utf8DecoderPathName(path)) == 0 && CanRunUtf8DecoderPath(path))
                return path;
        }
    }
    return best;
}

std::atomic<Utf8DecoderPath>& ChosenPath()
{
    // Initialised on first use, once even with several threads. The environment variable is read
    // at that moment, so changing it later has no effect.
    static std::atomic<Utf8DecoderPath> path{FirstPath()};
    return path;
}

// Decodes from p[i] on while i < limit and writes the characters to w; a sequence
// that begins before `limit` may run past it (up to n). Returns the number of
// characters written and advances i; `ended` is set where decoding must stop (a
// zero byte or a dropped cut-off sequence of file text), i then stays at that byte.
// When Marking, out[k] is character base + k of the text `marks` covers. The mark
// is ASCII and no multi-byte sequence decodes to ASCII, so only ASCII bytes are
// compared with it.
template <Utf8DecoderPath Path, bool Marking>
size_t DecodeRun(const unsigned char* p, size_t n, size_t& i, size_t limit, wchar_t* out, Utf8Source source,
                 bool& ended, const Utf8BlockMarks* marks = nullptr, size_t base = 0)
{
    const bool text = source == Utf8Source::Text;
    wchar_t* w = out;
    [[maybe_unused]] const auto markByte = Marking ? static_cast<unsigned char>(marks->mark) : 0;
#if defined(__SSE2__)
    [[maybe_unused]] const __m128i markVector = _mm_set1_epi8(static_cast<char>(markByte));
#endif
    // Each step that succeeds goes back to the top, so the wide steps are tried again right after
    // a single odd sequence. Block steps stay below `limit`; only a sequence that begins before it
    // may reach past.
    while (i < limit) {
#if defined(__SSE2__)
        // Sixteen ASCII bytes (none of them zero in file text) widen in four stores.
        if (i + 16 <= limit && sizeof(wchar_t) == 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const int high = _mm_movemask_epi8(v);
            const int zeros = text ? _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) : 0;
            if ((high | zeros) == 0) {
                if constexpr (Marking) {
                    // Marks count characters, not bytes: after multi-byte sequences `w - out` lags
                    // behind `i`, so positions are taken from the output.
                    for (int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(v, markVector)); hits; hits &= hits - 1)
                        Mark(*marks, base + static_cast<size_t>(w - out) + static_cast<size_t>(__builtin_ctz(hits)));
                }
                WidenSixteenAscii(v, w);
                w += 16;
                i += 16;
#if defined(UTF8_WIDEN_AVX2)
                // A run of ASCII has begun: the rest of it goes 32 bytes at a time.
                if (Path >= Utf8DecoderPath::Avx2 && i + 32 <= limit) {
                    const size_t at = base + static_cast<size_t>(w - out);
                    const size_t k = text ? WidenAsciiAvx2<true, Marking>(p + i, limit - i, w, marks, at)
                                          : WidenAsciiAvx2<false, Marking>(p + i, limit - i, w, marks, at);
                    w += k;
                    i += k;
                }
#endif
                continue;
            }
        }
#if defined(UTF8_MIXED_BLOCKS)
        // Blocks of 64 bytes that mix ASCII with two- and three-byte sequences (text
        // in Chinese, say) go at once as well, as far as they hold nothing else.
        if (Path != Utf8DecoderPath::Scalar && i + kMixedBlock <= limit && i + kMixedBlock + 2 <= n) {
            const MixedRun run = DecodeMixedBlocks(Path, p + i, std::min(limit, n - 2) - i, w, text,
                                                   Marking ? marks : nullptr, base + static_cast<size_t>(w - out));
            if (run.bytes != 0) {
                w += run.chars;
                i += run.bytes;
                continue;
            }
        }
#endif
#endif
        if (i + 8 <= limit) {
            const uint64_t v = Load8(p + i);
            if ((v & kHighBits) == 0 && !(text && HasZeroByte(v))) {
                if constexpr (Marking) {
                    // XOR with the repeated mark turns matching bytes into zero. This says only
                    // that there is a match; the loop then finds where, and is skipped for the
                    // many words without one.
                    if (HasZeroByte(v ^ (kLowBits * markByte))) {
                        for (size_t k = 0; k < 8; ++k) {
                            if (p[i + k] == markByte)
                                Mark(*marks, base + static_cast<size_t>(w - out) + k);
                        }
                    }
                }
                for (size_t k = 0; k < 8; ++k)
                    w[k] = static_cast<wchar_t>(p[i + k]);
                w += 8;
                i += 8;
                continue;
            }
        }
        const unsigned char b = p[i];
        if (b < 0x80) {
            // `i` stays on the zero byte, so the caller can tell where the text ended.
            if (b == 0 && text) {
                ended = true;
                break;
            }
            if constexpr (Marking) {
                if (b == markByte)
                    Mark(*marks, base + static_cast<size_t>(w - out));
            }
            *w++ = static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        // `need` is the number of continuation bytes, `cp` starts with the lead byte's payload
        // bits, and `minimum` is the smallest code point that needs this length. The leads 0xC0
        // and 0xC1 pass here but cannot reach 0x80, so the check against `minimum` catches them.
        size_t need;
        char32_t cp;
        char32_t minimum;
        if (b >= 0xC0 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
            minimum = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            minimum = 0x800;
        } else if (b >= 0xF0 && b <= 0xF7) {
            need = 3;
            cp = b & 0x07;
            minimum = 0x10000;
        } else {
            *w++ = L'?';  // a continuation byte without lead, or 0xF8..0xFF
            ++i;
            continue;
        }
        size_t j = 1;
        bool broken = false;
        bool cutOff = false;
        for (; j <= need; ++j) {
            // Compared with `n`, not `limit`, so that a sequence across a chunk edge is decoded
            // whole.
            if (i + j >= n) {
                cutOff = true;
                break;
            }
            const unsigned char c = p[i + j];
            if ((c & 0xC0) != 0x80) {
                broken = true;
                break;
            }
            // Six payload bits per byte: E4 BD A0 gives 0x4, then 0x13D, then 0x4F60.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cutOff) {
            if (text) {
                ended = true;  // the rest of the sequence never came: dropped
                break;
            }
            *w++ = L'?';
            i = n;
            break;
        }
        if (broken) {
            *w++ = L'?';
            // `j` is the offset of the offending byte, which is looked at afresh: E4 B8 41 gives
            // '?' for the first two bytes and then 'A'.
            i += j;  // go on at the byte that broke the sequence
            continue;
        }
        // Overlong forms, values above the Unicode range and surrogates are well formed in their
        // bytes, so the whole sequence is consumed for one '?': C0 80 and ED A0 80 yield one each.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            *w++ = L'?';
        else
            *w++ = static_cast<wchar_t>(cp);
        i += need + 1;
    }
    return static_cast<size_t>(w - out);
}

// DecodeRun on the path chosen.
template <bool Marking>
size_t DecodeRunOnPath(const unsigned char* p, size_t n, size_t& i, size_t limit, wchar_t* out, Utf8Source source,
                       bool& ended, const Utf8BlockMarks* marks = nullptr, size_t base = 0)
{
    // The path is read once per call, which keeps the choice out of the inner loop. DecodeChunked
    // calls this for each chunk, so a change made by another thread takes effect at the next
    // chunk.
    switch (ChosenPath().load(std::memory_order_relaxed)) {
    case Utf8DecoderPath::Avx512:
        return DecodeRun<Utf8DecoderPath::Avx512, Marking>(p, n, i, limit, out, source, ended, marks, base);
    case Utf8DecoderPath::Avx2:
        return DecodeRun<Utf8DecoderPath::Avx2, Marking>(p, n, i, limit, out, source, ended, marks, base);
    case Utf8DecoderPath::Sse4:
        return DecodeRun<Utf8DecoderPath::Sse4, Marking>(p, n, i, limit, out, source, ended, marks, base);
    case Utf8DecoderPath::Scalar:
        break;
    }
    return DecodeRun<Utf8DecoderPath::Scalar, Marking>(p, n, i, limit, out, source, ended, marks, base);
}

// Serves as the byte limit of a chunk and as the buffer's size in characters. That fits because
// each character uses up at least one byte that begins before the limit.
constexpr size_t kChunk = 8192;

// Runs the decoder over the bytes in chunks through a small buffer that stays in
// the cache; `sink` takes each chunk of characters. With `marks`, the characters
// are marked as the decoder writes them, counted from `markedFrom`.
template <typename Sink>
size_t DecodeChunked(std::string_view bytes, Utf8Source source, Sink sink, const Utf8BlockMarks* marks = nullptr,
                     size_t markedFrom = 0)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    wchar_t buffer[kChunk];
    size_t i = 0;
    size_t written = 0;
    bool ended = false;
    // `i` can end up to three bytes past `limit` after a sequence across the edge, and the next
    // chunk starts from there. `ended` has to be tested too: `i` stops short of `n` then, and the
    // loop would not finish.
    while (i < n && !ended) {
        const size_t limit = std::min(n, i + kChunk);
        const size_t got = marks ? DecodeRunOnPath<true>(p, n, i, limit, buffer, source, ended, marks, markedFrom + written)
                                 : DecodeRunOnPath<false>(p, n, i, limit, buffer, source, ended);
        sink(buffer, got);
        written += got;
    }
    // This is the number of bytes consumed; the characters are known only to the sink.
    return i;
}

// Does not check `cp`: callers must have removed surrogates and values above 0x10FFFF. The number
// of bytes follows from the range, so 0x4F60 is written as E4 BD A0.
void AppendCodePoint(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool CanRunUtf8DecoderPath(Utf8DecoderPath path)
{
#if defined(UTF8_MIXED_BLOCKS) && defined(UTF8_WIDEN_AVX2)
    // The vector paths need both the mixed blocks and the AVX2 widening to be compiled in;
    // otherwise scalar is the only choice.
    return CanDecodeMixedBlocks(path);
#else
    return path == Utf8DecoderPath::Scalar;
#endif
}

Utf8DecoderPath CurrentUtf8DecoderPath() { return ChosenPath().load(std::memory_order_relaxed); }

bool SetUtf8DecoderPath(Utf8DecoderPath path)
{
    // A refused path leaves the current one in place. Storing it unchecked could lead to
    // instructions the processor does not have.
    if (!CanRunUtf8DecoderPath(path))
        return false;
    // Relaxed order is enough because no other data is published through this value.
    ChosenPath().store(path, std::memory_order_relaxed);
    return true;
}

const char* Utf8DecoderPathName(Utf8DecoderPath path)
{
    // These names are also what LEDSUITE_UTF8_PATH is compared with, so renaming one changes the
    // accepted settings.
    switch (path) {
    case Utf8DecoderPath::Sse4:
        return "sse4";
    case Utf8DecoderPath::Avx2:
        return "avx2";
    case Utf8DecoderPath::Avx512:
        return "avx512";
    case Utf8DecoderPath::Scalar:
        break;
    }
    return "scalar";
}

size_t DecodeUtf8Append(std::string_view bytes, std::wstring& out, Utf8Source source, const Utf8BlockMarks* marks)
{
    // Decoding yields at most one character per byte, so this single reservation covers the whole
    // append and the string does not move while chunks arrive.
    if (out.capacity() < out.size() + bytes.size()) {
        out.reserve(out.size() + bytes.size());
        AdviseHugePages(out.data(), out.capacity() * sizeof(wchar_t));
    }
    // `out.size()` is taken before the first append, so mark positions count from the start of the
    // whole string and not from the appended part.
    return DecodeChunked(
        bytes, source, [&out](const wchar_t* chars, size_t count) { out.append(chars, count); }, marks, out.size());
}

size_t DecodeUtf8Into(std::string_view bytes, wchar_t* out, Utf8Source source, size_t* consumed)
{
    size_t i = 0;
    bool ended = false;
    // The limit is the whole input and there is no buffer between, so `out` needs room for up to
    // bytes.size() characters. `consumed` may be null; it falls short of the input when file text
    // ends early at a zero byte or a cut-off sequence.
    const size_t written = DecodeRunOnPath<false>(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), i,
                                            bytes.size(), out, source, ended);
    if (consumed)
        *consumed = i;
    return written;
}

size_t DecodedUtf8Length(std::string_view bytes, Utf8Source source)
{
    size_t chars = 0;
    // Runs the full decoder and throws the characters away, so '?' replacements and early ends are
    // counted just as in a real decode.
    DecodeChunked(bytes, source, [&chars](const wchar_t*, size_t count) { chars += count; });
    return chars;
}

std::wstring DecodeUtf8(std::string_view bytes, Utf8Source source)
{
    std::wstring text;
    DecodeUtf8Append(bytes, text, source);
    return text;
}

void EncodeUtf8Append(std::wstring_view text, std::string& out)
{
    // A guess, not a bound: 100 characters reserve 125 more bytes, and text with many multi-byte
    // characters makes the string grow further.
    out.reserve(out.size() + text.size() + text.size() / 4);
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<char32_t>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0xD800 && c <= 0xDBFF) {
            // A high surrogate followed by a low one is joined whatever the width of wchar_t: D83D
            // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high one without its partner
            // becomes '?', and the character after it is handled on its own.
            const auto low = i + 1 < n ? static_cast<char32_t>(text[i + 1]) : 0;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendCodePoint(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
            } else {
                out += '?';
            }
        } else if ((c >= 0xDC00 && c <= 0xDFFF) || c > 0x10FFFF) {
            out += '?';
        } else {
            AppendCodePoint(out, c);
        }
    }
}

std::string EncodeUtf8(std::wstring_view text)
{
    std::string out;
    EncodeUtf8Append(text, out);
    return out;
}

// Returns false where the decoder would put '?' or drop a cut-off end. Empty input and zero bytes
// are valid.
bool IsValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        // `i` stands at the start of a sequence on each round, so eight ASCII bytes can be skipped
        // without splitting one.
        if (i + 8 <= n && (Load8(p + i) & kHighBits) == 0) {
            i += 8;
            continue;
        }
        const unsigned char c = p[i];
        size_t extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, min = 0x10000;
        } else {
            return false;
        }
        // `i + extra` is the index of the sequence's last byte; testing it first keeps the loop
        // below inside the input.
        if (i + extra >= n)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char t = p[i + k];
            if ((t & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

bool IsAscii(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    // Collects the bits of all bytes and tests them once at the end, without an early exit. Empty
    // input counts as ASCII.
    uint64_t any = 0;
    for (; i + 8 <= n; i += 8)
        any |= Load8(p + i);
    for (; i < n; ++i)
        any |= p[i];
    return (any & kHighBits) == 0;
}

// Unpaired surrogates become '?' here too, so two different wide paths can give the same native
// one.
std::string NativePath(std::wstring_view path) { return EncodeUtf8(path); }

}  // namespace platform
