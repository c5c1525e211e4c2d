#include "Dunmoray/model/RecordCodec.h"

#include "platform/AsciiWiden.h"
#include "platform/CodePage.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <limits>
#include <optional>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using platform::CArchive;
using platform::CArchiveException;

namespace {

// The bytes of a text are read as a NUL-terminated ANSI string, converted where
// they lie in the archive into the field's own storage.
void AnsiBytesToField(std::string_view bytes, std::wstring& field)
{
    const size_t end = bytes.find('\0');
    platform::AnsiToWideInto(end == std::string_view::npos ? bytes : bytes.substr(0, end), field);
}

// The first 16 bytes of a text (fewer when it is shorter, zeros after them) as two
// little-endian words, taken where they lie without reading past their end.
struct SixteenBytes {
    uint64_t low = 0;
    uint64_t high = 0;
};

uint64_t Load8(const unsigned char* p)
{
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint64_t Load4(const unsigned char* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

SixteenBytes FirstSixteen(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    SixteenBytes b;
    if (n >= 16) {
        b.low = Load8(p);
        b.high = Load8(p + 8);
    } else if (n > 8) {
        // The last eight bytes overlap the first; their top n - 8 are bytes 8 to n - 1.
        b.low = Load8(p);
        b.high = Load8(p + n - 8) >> (8 * (16 - n));
    } else if (n == 8) {
        b.low = Load8(p);
    } else if (n >= 4) {
        b.low = Load4(p) | Load4(p + n - 4) << (8 * (n - 4));
    } else if (n > 0) {
        b.low = uint64_t{p[0]} | uint64_t{p[n / 2]} << (8 * (n / 2)) | uint64_t{p[n - 1]} << (8 * (n - 1));
    }
    return b;
}

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The index of the first zero byte of `word` (8 when there is none).
size_t FirstZeroByte(uint64_t word)
{
    const uint64_t zeros = (word - kOnes) & ~word & kHighBits;  // exact up to the first zero
    return zeros == 0 ? 8 : static_cast<size_t>(std::countr_zero(zeros)) / 8;
}

// The bytes of `word` below byte `count` (all for 8 or more).
uint64_t BytesBelow(uint64_t word, size_t count) { return count >= 8 ? word : word & ((uint64_t{1} << (8 * count)) - 1); }

// The sixteen bytes as sixteen characters of the same codes.
void WidenSixteen(const SixteenBytes& b, wchar_t* out)
{
#if defined(__SSE2__)
    if constexpr (sizeof(wchar_t) == 4) {
        platform::WidenSixteenAscii(
            _mm_set_epi64x(static_cast<long long>(b.high), static_cast<long long>(b.low)), out);
        return;
    }
#endif
    for (size_t i = 0; i < 8; ++i) {
        out[i] = static_cast<wchar_t>((b.low >> (8 * i)) & 0xFF);
        out[8 + i] = static_cast<wchar_t>((b.high >> (8 * i)) & 0xFF);
    }
}

// A name that is not short ASCII: converted through one buffer per thread, kept from
// text to text, and then copied into the name (no heap block per name read).
[[gnu::noinline]] void ConvertedBytesToName(std::string_view bytes, CPropertyName& field)
{
    const size_t end = bytes.find('\0');
    thread_local std::wstring t_converted;
    platform::AnsiToWideInto(end == std::string_view::npos ? bytes : bytes.substr(0, end), t_converted);
    field = t_converted;
}

// A name of at most CPropertyName::kInline ASCII characters before its NUL (most
// names) is widened straight into the name, a word at a time.
void AnsiBytesToName(std::string_view bytes, CPropertyName& field)
{
    static_assert(CPropertyName::kInline == 15, "the inline storage takes the sixteen bytes' characters");
    if (platform::AnsiWidensAsciiBytes()) {
        const SixteenBytes b = FirstSixteen(bytes);
        const size_t lowEnd = FirstZeroByte(b.low);
        const size_t size = lowEnd < 8 ? lowEnd : 8 + FirstZeroByte(b.high);
        const uint64_t highBits = (BytesBelow(b.low, size) | BytesBelow(b.high, size > 8 ? size - 8 : 0)) & kHighBits;
        // No NUL in the first sixteen bytes means a longer name (or a text of exactly
        // sixteen), which is not kept inline.
        if (size <= CPropertyName::kInline && highBits == 0) {
            field.AssignInline(size, [&b](wchar_t* out) { WidenSixteen(b, out); });
            return;
        }
    }
    ConvertedBytesToName(bytes, field);
}

// A name of at most CPropertyName::kInline bytes with 16 bytes readable from its start
// (a name that does not end its archive's window): one load, the bytes past the text
// masked off, the NUL and any byte above 0x7F found in one compare each. False, with
// the name untouched, for a text this does not take.
bool ShortNameInOneLoad(std::string_view bytes, size_t readable, CPropertyName& field)
{
#if defined(__SSE2__)
    if constexpr (sizeof(wchar_t) == 4) {
        if (bytes.size() > CPropertyName::kInline || readable < 16 || !platform::AnsiWidensAsciiBytes())
            return false;
        const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i inText = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(bytes.size())), lanes);
        const __m128i text =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data())), inText);
        // Lane bytes.size() is zero, so a NUL is always found, at the text's end at the latest.
        const auto zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_setzero_si128())));
        const auto size = static_cast<size_t>(std::countr_zero(zeros));
        if ((static_cast<unsigned>(_mm_movemask_epi8(text)) & ((1u << size) - 1)) != 0)
            return false;
        field.AssignInline(size, [&text](wchar_t* out) { platform::WidenSixteenAscii(text, out); });
        return true;
    }
#endif
    (void)bytes;
    (void)readable;
    (void)field;
    return false;
}

// A long text's bytes in place; none when its count is not above 0.
std::optional<std::string_view> LongTextBytes(CArchive& ar)
{
    int32_t count = 0;
    ar >> count;
    if (count <= 0)
        return std::nullopt;
    CRecordCodec::RequireFits(ar, static_cast<uint64_t>(count), 1);
    return ar.ReadView(static_cast<size_t>(count));
}

}  // namespace

void CRecordCodec::WriteShortText(CArchive& ar, std::wstring_view text) { ar.WriteString(text); }

void CRecordCodec::BytesToText(std::string_view bytes, std::wstring& field) { AnsiBytesToField(bytes, field); }

void CRecordCodec::BytesToText(std::string_view bytes, CPropertyName& field) { AnsiBytesToName(bytes, field); }

void CRecordCodec::BytesToName(std::string_view bytes, size_t readable, CPropertyName& field)
{
    if (!ShortNameInOneLoad(bytes, readable, field))
        AnsiBytesToName(bytes, field);
}

void CRecordCodec::WriteLongText(CArchive& ar, std::wstring_view text)
{
    const std::string bytes = platform::WideToAnsiString(text);
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw CArchiveException(CArchiveException::Cause::TooLong, "long text too long for its count");
    ar << static_cast<int32_t>(bytes.size());
    ar.WriteBytes(bytes);
}

void CRecordCodec::ReadLongText(CArchive& ar, std::wstring& field)
{
    if (const std::optional<std::string_view> bytes = LongTextBytes(ar))
        AnsiBytesToField(*bytes, field);
}

void CRecordCodec::ReadLongText(CArchive& ar, CPropertyName& field)
{
    if (const std::optional<std::string_view> bytes = LongTextBytes(ar))
        AnsiBytesToName(*bytes, field);
}

void CRecordCodec::WriteFont(CArchive& ar, const LOGFONTW& font)
{
    ar << font.lfHeight << font.lfWidth << font.lfEscapement << font.lfOrientation << font.lfWeight;
    ar << font.lfItalic << font.lfUnderline << font.lfStrikeOut << font.lfCharSet << font.lfOutPrecision
       << font.lfClipPrecision << font.lfQuality << font.lfPitchAndFamily;
    for (char16_t unit : font.lfFaceName)
        ar << static_cast<uint16_t>(unit);
}

void CRecordCodec::ReadFontFieldByField(CArchive& ar, LOGFONTW& font)
{
    unsigned char record[LOGFONTW_RECORD_SIZE];
    ar.ReadBytes(record, sizeof record);
    const auto i32 = [&record](size_t at) {
        return static_cast<int32_t>(static_cast<uint32_t>(record[at]) | static_cast<uint32_t>(record[at + 1]) << 8 |
                                    static_cast<uint32_t>(record[at + 2]) << 16 |
                                    static_cast<uint32_t>(record[at + 3]) << 24);
    };
    LOGFONTW read;
    read.lfHeight = i32(0);
    read.lfWidth = i32(4);
    read.lfEscapement = i32(8);
    read.lfOrientation = i32(12);
    read.lfWeight = i32(16);
    read.lfItalic = record[20];
    read.lfUnderline = record[21];
    read.lfStrikeOut = record[22];
    read.lfCharSet = record[23];
    read.lfOutPrecision = record[24];
    read.lfClipPrecision = record[25];
    read.lfQuality = record[26];
    read.lfPitchAndFamily = record[27];
    for (size_t k = 0; k < std::size(read.lfFaceName); ++k)
        read.lfFaceName[k] = static_cast<char16_t>(record[28 + 2 * k] | record[29 + 2 * k] << 8);
    font = read;
}

void CRecordCodec::WriteCountedFont(CArchive& ar, const LOGFONTW& font)
{
    ar << LOGFONTW_RECORD_SIZE;
    WriteFont(ar, font);
}

void CRecordCodec::WriteTime(CArchive& ar, const SYSTEMTIME& time)
{
    ar << time.wYear << time.wMonth << time.wDayOfWeek << time.wDay << time.wHour << time.wMinute << time.wSecond
       << time.wMilliseconds;
}

void CRecordCodec::ReadTime(CArchive& ar, SYSTEMTIME& time)
{
    RequireFits(ar, 1, sizeof(SYSTEMTIME));
    SYSTEMTIME read;
    ReadFields(ar, read.wYear, read.wMonth, read.wDayOfWeek, read.wDay, read.wHour, read.wMinute, read.wSecond,
               read.wMilliseconds);
    time = read;
}

void CRecordCodec::ThrowDoesNotFit()
{
    throw CArchiveException(CArchiveException::Cause::EndOfFile, "a stored count does not fit the file");
}
