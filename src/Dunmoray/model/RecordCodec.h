#pragma once
// The field encodings of the solution records, on top of the platform archive:
//   int32/int16 little-endian, bool one byte (0 or 1; any non-zero byte reads true);
//   short text: uint16 byte count + ANSI bytes, no terminator;
//   long text: int32 byte count + ANSI bytes;
//   font: the 92 bytes of a LOGFONTW, field by field, the face name as 32 UTF-16 units;
//   calendar time: the eight uint16 fields of a SYSTEMTIME.
// Reading an empty text (count 0, or a long text's count not above 0) leaves the
// field as it was, so an object read from a file keeps its constructed default there.
//
// Every count read from a file is checked against the bytes that remain before
// anything is allocated: a count that cannot fit throws CArchiveException like any
// other read past the end.

#include "Dunmoray/model/PropertyName.h"
#include "platform/Archive.h"
#include "platform/WinRecords.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

class CRecordCodec {
public:
    static void WriteShortText(platform::CArchive& ar, std::wstring_view text);
    // Inline up to the conversion: most short texts of a file are empty.
    static void ReadShortText(platform::CArchive& ar, std::wstring& field)
    {
        const std::string_view bytes = ar.ReadAnsiView();
        if (!bytes.empty())
            BytesToText(bytes, field);
    }
    static void ReadShortText(platform::CArchive& ar, CPropertyName& field)
    {
        const std::string_view bytes = ar.ReadAnsiView();
        if (!bytes.empty())
            BytesToName(bytes, bytes.size() + ar.Ready().size(), field);
    }
    static void WriteLongText(platform::CArchive& ar, std::wstring_view text);
    static void ReadLongText(platform::CArchive& ar, std::wstring& field);
    static void ReadLongText(platform::CArchive& ar, CPropertyName& field);

    static void WriteFont(platform::CArchive& ar, const LOGFONTW& font);
    // Inline: a file holds a font for most items, five for a clock.
    static void ReadFont(platform::CArchive& ar, LOGFONTW& font)
    {
        RequireFits(ar, 1, LOGFONTW_RECORD_SIZE);
        if constexpr (std::endian::native == std::endian::little) {
            // One read of the whole record (five 32-bit values, eight bytes, 32 UTF-16
            // units): on a little-endian machine its bytes are the structure's own.
            static_assert(std::is_trivially_copyable_v<LOGFONTW> && sizeof(LOGFONTW) == LOGFONTW_RECORD_SIZE &&
                          offsetof(LOGFONTW, lfItalic) == 20 && offsetof(LOGFONTW, lfFaceName) == 28);
            // Taken where it lies, so a failed read leaves the font as it was.
            std::memcpy(&font, ar.ReadView(sizeof font).data(), sizeof font);
        } else {
            ReadFontFieldByField(ar, font);
        }
    }
    // An int32 byte count (always 92) followed by the font.
    static void WriteCountedFont(platform::CArchive& ar, const LOGFONTW& font);
    // False, with the font unchanged, when the stored count is not 92.
    static bool ReadCountedFont(platform::CArchive& ar, LOGFONTW& font)
    {
        int32_t count = 0;
        ar >> count;
        if (count != LOGFONTW_RECORD_SIZE)
            return false;
        ReadFont(ar, font);
        return true;
    }

    static void WriteTime(platform::CArchive& ar, const SYSTEMTIME& time);
    static void ReadTime(platform::CArchive& ar, SYSTEMTIME& time);

    // Reads `fields` (integers and flags) in their order exactly as `ar >> field`
    // one after another would, from one view of their total size: the runs of
    // numbers between a record's texts and fonts. A run that the data cuts short
    // throws CArchiveException before any of its fields changes.
    template <typename... Fields>
    static void ReadFields(platform::CArchive& ar, Fields&... fields)
    {
        const char* at = ar.ReadView((FieldBytes<Fields>() + ...)).data();
        (DecodeField(at, fields), ...);
    }

    // Throws CArchiveException (end of file) unless `count` entries of at least
    // `bytesEach` bytes can still follow.
    static void RequireFits(const platform::CArchive& ar, uint64_t count, uint64_t bytesEach)
    {
        // A product instead of a division: asked for every font and count of a file.
        uint64_t bytes = 0;
        if (__builtin_mul_overflow(count, bytesEach, &bytes) || bytes > ar.Remaining())
            ThrowDoesNotFit();
    }

private:
    [[noreturn]] static void ThrowDoesNotFit();
    static void ReadFontFieldByField(platform::CArchive& ar, LOGFONTW& font);

    // The bytes of a field in the archive: its own width, a flag one byte.
    template <typename T>
    static constexpr size_t FieldBytes()
    {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, wchar_t> && !std::is_same_v<T, long long> &&
                          !std::is_same_v<T, unsigned long long> && sizeof(T) <= 8,
                      "a field the archive reads as a fixed-width integer or a flag");
        return std::is_same_v<T, bool> ? 1 : sizeof(T);
    }
    template <typename T>
    static void DecodeField(const char*& at, T& field)
    {
        if constexpr (std::is_same_v<T, bool>) {
            field = *at != 0;
        } else {
            using U = std::make_unsigned_t<T>;
            U v = 0;
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(&v, at, sizeof v);
            } else {
                for (size_t i = 0; i < sizeof(U); ++i)
                    v = static_cast<U>(v | static_cast<U>(static_cast<unsigned char>(at[i])) << (8 * i));
            }
            field = static_cast<T>(v);
        }
        at += FieldBytes<T>();
    }

    // A text's stored bytes (not empty) into the field, up to their first NUL.
    static void BytesToText(std::string_view bytes, std::wstring& field);
    static void BytesToText(std::string_view bytes, CPropertyName& field);
    // The same, where `readable` bytes from bytes.data() may be read (the text and
    // what follows it in the archive): a short name is then taken in one 16-byte load.
    static void BytesToName(std::string_view bytes, size_t readable, CPropertyName& field);
};
