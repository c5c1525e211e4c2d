#pragma once
// printf-style formatting with the conventions the language texts and trace formats
// were written for:
// - in a wide format, %s takes a wide string and %c a wide character; %S and %C take
//   a narrow (ANSI) string and character; in a narrow format it is the other way round;
// - %hs/%hc always take narrow, %ls/%lc/%ws/%wc always wide arguments;
// - %I64d/%I64u/%I64x (64-bit), %I32d (32-bit) and %Id (pointer-sized) are accepted
//   next to the standard length modifiers;
// - %p prints the pointer as zero-padded upper-case hexadecimal digits;
// - a null string prints "(null)";
// - numbers use '.' as the decimal point whatever the process locale is;
// - %n is not supported: its argument is consumed and nothing is stored.
// Flags, width, precision and '*' work as in printf; widths and precisions of strings
// count characters. The output has no length limit.
//
// Narrow strings given to a wide format, and wide strings given to a narrow one, are
// converted through the process-wide ANSI code page.

#include <cstdarg>
#include <string>

namespace platform {

std::wstring FormatWide(const wchar_t* format, ...);
std::wstring FormatWideV(const wchar_t* format, va_list args);

std::string FormatAnsi(const char* format, ...);
std::string FormatAnsiV(const char* format, va_list args);

}  // namespace platform
