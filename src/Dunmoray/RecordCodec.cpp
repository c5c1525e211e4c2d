/*
 * Writes and reads the building blocks of stored records: short and long texts, fonts and times.
 * Each writer has a reader that takes the same fields in the same order and widths, so the two
 * must change together. Readers of counted or fixed-size data first call RequireFits, which throws
 * when the archive holds too few bytes.
 */
#include "Dunmoray/RecordCodec.h"

#include "platform/CodePage.h"

#include <limits>
#include <string>

using platform::CArchive;
using platform::CArchiveException;

namespace {

// The bytes of a text are read as a NUL-terminated ANSI string.
std::wstring AnsiBytesToWide(const std::string& bytes)
{
    // Bytes after the first NUL are dropped: "ab", NUL, "cd" becomes "ab".
    const size_t end = bytes.find('\0');
    return platform::AnsiToWideString(end == std::string::npos ? std::string_view(bytes)
                                                                : std::string_view(bytes).substr(0, end));
}

}  // namespace

void CRecordCodec::WriteShortText(CArchive& ar, const std::wstring& text) { ar.WriteString(text); }

void CRecordCodec::ReadShortText(CArchive& ar, std::wstring& field)
{
    const std::string bytes = ar.ReadAnsiString();
    // A stored empty text leaves the field as it was, so a caller that wants it cleared must do so
    // before reading.
    if (!bytes.empty())
        field = AnsiBytesToWide(bytes);
}

void CRecordCodec::WriteLongText(CArchive& ar, const std::wstring& text)
{
    // The count is in ANSI bytes, not wide characters, so the conversion has to come before the
    // size is known.
    const std::string bytes = platform::WideToAnsiString(text);
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw CArchiveException(CArchiveException::Cause::TooLong, "long text too long for its count");
    ar << static_cast<int32_t>(bytes.size());
    ar.WriteBytes(bytes);
}

void CRecordCodec::ReadLongText(CArchive& ar, std::wstring& field)
{
    int32_t count = 0;
    ar >> count;
    // Zero or a negative count also keeps the field's present value; this comes before the cast to
    // unsigned, which would turn -1 into a huge number.
    if (count <= 0)
        return;
    RequireFits(ar, static_cast<uint64_t>(count), 1);
    field = AnsiBytesToWide(ar.ReadBytes(static_cast<size_t>(count)));
}

void CRecordCodec::WriteFont(CArchive& ar, const LOGFONTW& font)
{
    ar << font.lfHeight << font.lfWidth << font.lfEscapement << font.lfOrientation << font.lfWeight;
    ar << font.lfItalic << font.lfUnderline << font.lfStrikeOut << font.lfCharSet << font.lfOutPrecision
       << font.lfClipPrecision << font.lfQuality << font.lfPitchAndFamily;
    // Every unit of the face name is written, including those after its terminator, so the record
    // has a fixed length.
    for (char16_t unit : font.lfFaceName)
        ar << static_cast<uint16_t>(unit);
}

void CRecordCodec::ReadFont(CArchive& ar, LOGFONTW& font)
{
    RequireFits(ar, 1, LOGFONTW_RECORD_SIZE);
    // Reading into a local keeps the caller's font whole if the archive throws partway.
    LOGFONTW read;
    ar >> read.lfHeight >> read.lfWidth >> read.lfEscapement >> read.lfOrientation >> read.lfWeight;
    ar >> read.lfItalic >> read.lfUnderline >> read.lfStrikeOut >> read.lfCharSet >> read.lfOutPrecision >>
        read.lfClipPrecision >> read.lfQuality >> read.lfPitchAndFamily;
    for (char16_t& unit : read.lfFaceName) {
        uint16_t value = 0;
        ar >> value;
        unit = static_cast<char16_t>(value);
    }
    font = read;
}

void CRecordCodec::WriteCountedFont(CArchive& ar, const LOGFONTW& font)
{
    ar << LOGFONTW_RECORD_SIZE;
    WriteFont(ar, font);
}

bool CRecordCodec::ReadCountedFont(CArchive& ar, LOGFONTW& font)
{
    int32_t count = 0;
    ar >> count;
    // On a mismatch only the count has been consumed: the archive stands right behind it and the
    // font is unchanged.
    if (count != LOGFONTW_RECORD_SIZE)
        return false;
    ReadFont(ar, font);
    return true;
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
    ar >> read.wYear >> read.wMonth >> read.wDayOfWeek >> read.wDay >> read.wHour >> read.wMinute >> read.wSecond >>
        read.wMilliseconds;
    time = read;
}

void CRecordCodec::RequireFits(const CArchive& ar, uint64_t count, uint64_t bytesEach)
{
    // Dividing avoids the overflow that count * bytesEach could cause. With 10 bytes left and 4
    // each, 10 / 4 is 2, so a count of 3 throws.
    if (bytesEach != 0 && count > ar.Remaining() / bytesEach)
        throw CArchiveException(CArchiveException::Cause::EndOfFile, "a stored count does not fit the file");
}
