#pragma once
// Conversion between wide text and 8-bit text in a code page.
//
// "ANSI" is the 8-bit code page the binary files (driver files, records) hold their
// strings in. Those files carry no mark of their code page, so it is one process-wide
// setting that every reader and writer shares, GBK (936) unless changed.
// Code pages are given by their Windows numbers. UTF-8 goes through the system's
// UTF-8 codec (platform/Utf8Codec.h, its counted-string rules); pure-ASCII text in
// an ASCII-compatible code page is copied byte for byte; everything else runs
// through iconv, with one descriptor per thread, code page and direction.

#include <atomic>
#include <string>
#include <string_view>

namespace platform {

constexpr int CP_ACP = 0;       // the process-wide ANSI code page
constexpr int CP_GBK = 936;
constexpr int CP_BIG5 = 950;
constexpr int CP_UTF8 = 65001;

// Sets the code page that CP_ACP stands for. Returns false (and keeps the old one)
// when iconv does not know the code page.
bool SetAnsiCodePage(int codePage);
int AnsiCodePage();

// Characters that cannot be converted become '?'; the conversion never fails.
std::wstring MultiByteToWide(std::string_view text, int codePage);
std::string WideToMultiByte(std::wstring_view text, int codePage);

inline std::wstring AnsiToWideString(std::string_view text) { return MultiByteToWide(text, CP_ACP); }
// The same conversion into `out`, whose storage is reused where it is large enough
// (readers that fill the fields of many records in a row allocate less).
void AnsiToWideInto(std::string_view text, std::wstring& out);
// The ASCII case of that conversion into a buffer of the caller's (room for
// text.size() characters): true when the ANSI code page reads every byte as ASCII
// and `out` holds the characters; false, `out` then undefined, otherwise.
bool AnsiAsciiToWide(std::string_view text, wchar_t* out);
inline std::string WideToAnsiString(std::wstring_view text) { return WideToMultiByte(text, CP_ACP); }

namespace codepage_detail {
extern std::atomic<bool> g_ansiWidensAscii;  // set with the code page
}
// True when the ANSI code page reads every byte below 0x80 as that ASCII character,
// so that such text widens byte for byte (what AnsiAsciiToWide relies on); for a
// reader that widens ASCII text into storage of its own. Kept beside the code page
// when it is set, so that asking costs one load.
inline bool AnsiWidensAsciiBytes() { return codepage_detail::g_ansiWidensAscii.load(std::memory_order_relaxed); }
inline std::wstring Utf8ToWide(std::string_view text) { return MultiByteToWide(text, CP_UTF8); }
inline std::string WideToUtf8(std::wstring_view text) { return WideToMultiByte(text, CP_UTF8); }

}  // namespace platform
