/*
 * Builds printf-style text as a wide or narrow string: it parses the format itself and leaves only
 * the printing of single numbers to snprintf. FormatImpl walks the format, ParseSpec reads what
 * stands between '%' and the conversion letter, and that letter picks the function that fetches
 * and converts the argument. They all draw from one ArgList passed by reference, so arguments must
 * be read in format order and with the type the caller passed; one wrong read shifts all that
 * follow. Text whose character type differs from the output's goes through the code-page
 * conversion.
 */
#include "platform/WideFormat.h"

#include "platform/CodePage.h"

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <locale.h>
#include <string_view>
#include <sys/types.h>
#include <type_traits>

namespace platform {
namespace {

// The variable arguments of one formatting call.
class ArgList {
public:
    // Works on a copy, so the caller's list is not advanced here and the caller still has to end
    // it.
    explicit ArgList(va_list args) { va_copy(m_args, args); }
    ~ArgList() { va_end(m_args); }
    ArgList(const ArgList&) = delete;
    ArgList& operator=(const ArgList&) = delete;

    // T must be a type as it stands after the default argument promotions: int for char and short,
    // double for float.
    template <typename T>
    T Next()
    {
        return va_arg(m_args, T);
    }

private:
    va_list m_args;
};

// Numbers are printed in the "C" locale whatever the user's locale is: what is
// formatted here goes into settings files, XML documents and trace lines that are read
// back with '.' as the decimal point (Qt sets the process locale from the environment,
// which could make '.' a ',').
class ScopedCLocale {
public:
    // uselocale switches the calling thread only, so other threads keep their locale; it returns
    // the locale to put back.
    ScopedCLocale() : m_previous(uselocale(CLocale())) {}
    ~ScopedCLocale()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    static locale_t CLocale()
    {
        // Created once, at the first use, and kept for the life of the process, since any thread
        // may have it in use.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c ? c : LC_GLOBAL_LOCALE;
    }
    locale_t m_previous;
};

// I32 and w have no case of their own in the number functions, so there they read an int, as None
// does.
enum class Length { None, hh, h, l, ll, L, z, j, t, I, I32, I64, w };

// For width and precision -1 means "not given". A precision of 0 is a real value: it cuts a string
// to nothing.
struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    Length length = Length::None;
    char conversion = 0;

    bool LeftAligned() const { return flags.find('-') != std::string::npos; }
};

// snprintf of one converted argument, without any length limit.
template <typename T>
std::string PrintOne(const std::string& spec, T value)
{
    // Most numbers fit here. Otherwise the first call still returns the full length: at width 200,
    // n is 200, so 201 characters are allocated, the second call fills them, and the resize drops
    // the terminating zero.
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof(buffer), spec.c_str(), value);
    if (n < 0)
        return {};
    if (static_cast<size_t>(n) < sizeof(buffer))
        return std::string(buffer, static_cast<size_t>(n));
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), spec.c_str(), value);
    text.resize(static_cast<size_t>(n));
    return text;
}

// The printf form of a number's spec: flags, width, precision, the glibc length
// modifier for the argument type that was read, and the conversion.
std::string NumberSpec(const Spec& spec, const char* length)
{
    // Flags "-", width 8, precision 3, length "ll" and conversion 'd' give "%-8.3lld". A width or
    // precision of -1 is left out, so snprintf applies its default.
    std::string s = "%" + spec.flags;
    if (spec.width >= 0)
        s += std::to_string(spec.width);
    if (spec.precision >= 0)
        s += "." + std::to_string(spec.precision);
    s += length;
    s += spec.conversion;
    return s;
}

// The type read and the modifier passed on must agree in each case. For hh and h an int is read,
// because that is how a variable argument arrives, and snprintf narrows it: 300 with %hhd prints
// 44.
std::string FormatSigned(const Spec& spec, ArgList& args)
{
    switch (spec.length) {
    case Length::hh:
        return PrintOne(NumberSpec(spec, "hh"), args.Next<int>());
    case Length::h:
        return PrintOne(NumberSpec(spec, "h"), args.Next<int>());
    case Length::l:
    case Length::I:
        return PrintOne(NumberSpec(spec, "l"), args.Next<long>());
    case Length::ll:
    case Length::L:
    case Length::I64:
        return PrintOne(NumberSpec(spec, "ll"), args.Next<long long>());
    case Length::z:
        return PrintOne(NumberSpec(spec, "z"), args.Next<ssize_t>());
    case Length::j:
        return PrintOne(NumberSpec(spec, "j"), args.Next<intmax_t>());
    case Length::t:
        return PrintOne(NumberSpec(spec, "t"), args.Next<std::ptrdiff_t>());
    default:
        return PrintOne(NumberSpec(spec, ""), args.Next<int>());
    }
}

// Same pairing of type and modifier as for signed numbers; the conversion letter (u, o, x or X)
// passes through unchanged.
std::string FormatUnsigned(const Spec& spec, ArgList& args)
{
    switch (spec.length) {
    case Length::hh:
        return PrintOne(NumberSpec(spec, "hh"), args.Next<unsigned>());
    case Length::h:
        return PrintOne(NumberSpec(spec, "h"), args.Next<unsigned>());
    case Length::l:
    case Length::I:
        return PrintOne(NumberSpec(spec, "l"), args.Next<unsigned long>());
    case Length::ll:
    case Length::L:
    case Length::I64:
        return PrintOne(NumberSpec(spec, "ll"), args.Next<unsigned long long>());
    case Length::z:
        return PrintOne(NumberSpec(spec, "z"), args.Next<size_t>());
    case Length::j:
        return PrintOne(NumberSpec(spec, "j"), args.Next<uintmax_t>());
    case Length::t:
        return PrintOne(NumberSpec(spec, "t"), args.Next<std::ptrdiff_t>());
    default:
        return PrintOne(NumberSpec(spec, ""), args.Next<unsigned>());
    }
}

// Only L selects long double. Any other length, such as the l of %lf, is dropped and a double is
// read.
std::string FormatFloating(const Spec& spec, ArgList& args)
{
    if (spec.length == Length::L)
        return PrintOne(NumberSpec(spec, "L"), args.Next<long double>());
    return PrintOne(NumberSpec(spec, ""), args.Next<double>());
}

std::string FormatPointer(ArgList& args)
{
    // Upper-case hexadecimal without a prefix, zero-filled to two digits a byte: with 8-byte
    // pointers the spec is "%016llX", and null prints as sixteen zeros. Width is left to the
    // caller.
    const auto value = reinterpret_cast<uintptr_t>(args.Next<void*>());
    return PrintOne("%0" + std::to_string(2 * sizeof(void*)) + "llX", static_cast<unsigned long long>(value));
}

// Copies character by character without a code page, which is right only for ASCII, such as number
// text and "(null)".
template <typename Ch>
std::basic_string<Ch> Widen(std::string_view ascii)
{
    return std::basic_string<Ch>(ascii.begin(), ascii.end());
}

template <typename Ch>
std::basic_string<Ch> FromNarrow(std::string_view text)
{
    if constexpr (std::is_same_v<Ch, char>)
        return std::string(text);
    else
        return AnsiToWideString(text);
}

template <typename Ch>
std::basic_string<Ch> FromWide(std::wstring_view text)
{
    if constexpr (std::is_same_v<Ch, wchar_t>)
        return std::wstring(text);
    else
        return WideToAnsiString(text);
}

// Whether a %s / %c of this spec takes a wide argument in a format of character Ch.
template <typename Ch>
bool TakesWideText(const Spec& spec)
{
    // An explicit h, l or w decides before the case of the letter does.
    if (spec.length == Length::h)
        return false;
    if (spec.length == Length::l || spec.length == Length::w)
        return true;
    const bool upper = spec.conversion == 'S' || spec.conversion == 'C';
    // The comparison acts as an exclusive or: in a wide format %s is wide (true != false) and %S
    // narrow (true != true); in a narrow format it is the other way round.
    return std::is_same_v<Ch, wchar_t> != upper;
}

template <typename Ch>
std::basic_string<Ch> TextArgument(const Spec& spec, ArgList& args)
{
    const bool wide = TakesWideText<Ch>(spec);
    if (spec.conversion == 'c' || spec.conversion == 'C') {
        // A character is returned here, before the precision is looked at, so precision has no
        // effect on %c.
        if (wide)
            return FromWide<Ch>(std::wstring(1, static_cast<wchar_t>(args.Next<wint_t>())));
        return FromNarrow<Ch>(std::string(1, static_cast<char>(args.Next<int>())));
    }
    std::basic_string<Ch> text;
    if (wide) {
        const wchar_t* s = args.Next<const wchar_t*>();
        text = s ? FromWide<Ch>(s) : Widen<Ch>("(null)");
    } else {
        const char* s = args.Next<const char*>();
        text = s ? FromNarrow<Ch>(s) : Widen<Ch>("(null)");
    }
    // Cut after the conversion, so precision counts characters of the output type. It applies to
    // the null text too: %.3s with a null pointer gives "(nu".
    if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision))
        text.resize(static_cast<size_t>(spec.precision));
    return text;
}

// Width is a minimum: longer text is never cut, and the filling is spaces even with the '0' flag.
// Width 6 with "abc" adds three spaces, on the right if left-aligned.
template <typename Ch>
void AppendPadded(std::basic_string<Ch>& out, const std::basic_string<Ch>& text, const Spec& spec)
{
    const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    const size_t pad = width > text.size() ? width - text.size() : 0;
    if (!spec.LeftAligned())
        out.append(pad, Ch(' '));
    out += text;
    if (spec.LeftAligned())
        out.append(pad, Ch(' '));
}

template <typename Ch>
bool IsDigit(Ch c)
{
    return c >= Ch('0') && c <= Ch('9');
}

template <typename Ch>
int ParseNumber(const Ch*& p)
{
    long value = 0;
    while (IsDigit(*p)) {
        // Keeps the value within an int: the largest result is 99999999 * 10 + 9 = 999999999.
        // Further digits are skipped but still consumed, so parsing goes on behind the number.
        // Without any digit the result is 0, which makes "%.f" precision 0.
        if (value < 100000000)
            value = value * 10 + (*p - Ch('0'));
        ++p;
    }
    return static_cast<int>(value);
}

template <typename Ch>
bool StartsWith(const Ch* p, const char* ascii)
{
    // The format's terminating zero counts as a mismatch, so nothing behind it is read.
    for (; *ascii; ++ascii, ++p)
        if (*p != Ch(*ascii))
            return false;
    return true;
}

// Reads the flags, width, precision and length of a spec; `p` is just behind the '%'.
// Stars take their value from the arguments.
template <typename Ch>
Spec ParseSpec(const Ch*& p, ArgList& args)
{
    Spec spec;
    // A leading '0' is taken as a flag, so "%08d" yields flag '0' and width 8.
    for (; *p; ++p) {
        const Ch c = *p;
        if (c == Ch('-') || c == Ch('+') || c == Ch(' ') || c == Ch('#') || c == Ch('0') || c == Ch('\''))
            spec.flags += static_cast<char>(c);
        else
            break;
    }
    if (*p == Ch('*')) {
        ++p;
        const int w = args.Next<int>();
        // A negative star width means left-aligned: -5 becomes flag '-' and width 5. INT32_MIN has
        // no positive counterpart in an int, hence the clamp.
        if (w < 0) {
            spec.flags += '-';
            spec.width = w == INT32_MIN ? INT32_MAX : -w;
        } else {
            spec.width = w;
        }
    } else if (IsDigit(*p)) {
        spec.width = ParseNumber(p);
    }
    if (*p == Ch('.')) {
        ++p;
        if (*p == Ch('*')) {
            ++p;
            const int prec = args.Next<int>();
            // A negative star precision counts as not given.
            spec.precision = prec < 0 ? -1 : prec;
        } else {
            spec.precision = ParseNumber(p);
        }
    }
    // Longer prefixes are tried before their first letters; otherwise "%I64d" would stop at 'I'
    // and take '6' for the conversion.
    if (StartsWith(p, "I64")) {
        spec.length = Length::I64;
        p += 3;
    } else if (StartsWith(p, "I32")) {
        spec.length = Length::I32;
        p += 3;
    } else if (StartsWith(p, "hh")) {
        spec.length = Length::hh;
        p += 2;
    } else if (StartsWith(p, "ll")) {
        spec.length = Length::ll;
        p += 2;
    } else {
        switch (static_cast<char>(*p)) {
        case 'h': spec.length = Length::h; ++p; break;
        case 'l': spec.length = Length::l; ++p; break;
        case 'L': spec.length = Length::L; ++p; break;
        case 'q': spec.length = Length::ll; ++p; break;
        case 'z': spec.length = Length::z; ++p; break;
        case 'j': spec.length = Length::j; ++p; break;
        case 't': spec.length = Length::t; ++p; break;
        case 'I': spec.length = Length::I; ++p; break;
        case 'w': spec.length = Length::w; ++p; break;
        default: break;
        }
    }
    return spec;
}

template <typename Ch>
std::basic_string<Ch> FormatImpl(const Ch* format, va_list vaArgs)
{
    std::basic_string<Ch> out;
    if (!format)
        return out;
    ArgList args(vaArgs);
    // Stays in force until the function returns, on every path, and so covers each number printed
    // below.
    ScopedCLocale cLocale;
    const Ch* p = format;
    while (*p) {
        if (*p != Ch('%')) {
            out += *p++;
            continue;
        }
        const Ch* start = p++;
        if (*p == Ch('%')) {
            out += Ch('%');
            ++p;
            continue;
        }
        Spec spec = ParseSpec(p, args);
        const Ch c = *p;
        // A character outside ASCII becomes '\0' and lands in the default case; plain narrowing
        // would turn U+0164 into 'd' (0x64).
        spec.conversion = (c > 0 && c < 0x80) ? static_cast<char>(c) : '\0';
        switch (spec.conversion) {
        case 'd':
        case 'i':
            out += Widen<Ch>(FormatSigned(spec, args));
            break;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            out += Widen<Ch>(FormatUnsigned(spec, args));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            out += Widen<Ch>(FormatFloating(spec, args));
            break;
        case 'p':
            AppendPadded(out, Widen<Ch>(FormatPointer(args)), spec);
            break;
        case 's':
        case 'S':
        case 'c':
        case 'C':
            AppendPadded(out, TextArgument<Ch>(spec, args), spec);
            break;
        // Prints nothing, but takes its argument so that the conversions after it read their own.
        case 'n':
            args.Next<void*>();  // never written through
            break;
        default:
            // Not a conversion: keep the text as it stands.
            out.append(start, p);
            // The format ended inside the spec, as in "100%", which comes out unchanged. Going on
            // would step p past the terminating zero.
            if (!*p)
                return out;
            out += *p;
            break;
        }
        ++p;
    }
    return out;
}

}  // namespace

// Here %s takes wide text and %S narrow; the caller's list can still be used afterwards, as
// FormatImpl reads a copy.
std::wstring FormatWideV(const wchar_t* format, va_list args) { return FormatImpl<wchar_t>(format, args); }

std::wstring FormatWide(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring text = FormatWideV(format, args);
    va_end(args);
    return text;
}

// Here %s takes narrow text and %S wide, which is converted to the ANSI code page.
std::string FormatAnsiV(const char* format, va_list args) { return FormatImpl<char>(format, args); }

std::string FormatAnsi(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatAnsiV(format, args);
    va_end(args);
    return text;
}

}  // namespace platform
