#include "platform/CodePage.h"

#include "platform/Utf8Codec.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace platform {
namespace {

std::atomic<int> g_ansiCodePage{CP_GBK};

std::string IconvName(int codePage)
{
    switch (codePage) {
    case CP_UTF8: return "UTF-8";
    case CP_GBK: return "CP936";
    case CP_BIG5: return "BIG5";
    default: return "CP" + std::to_string(codePage);
    }
}

int Resolve(int codePage) { return codePage == CP_ACP ? g_ansiCodePage.load() : codePage; }

// Code pages in which the bytes below 0x80 are ASCII and never part of a longer
// character: pure-ASCII text converts byte for byte without iconv.
constexpr bool AsciiCompatible(int codePage)
{
    switch (codePage) {
    case 874: case 932: case CP_GBK: case 949: case CP_BIG5: case 20127: case 54936:
        return true;
    default:
        return (codePage >= 1250 && codePage <= 1258) || (codePage >= 28591 && codePage <= 28605);
    }
}

constexpr bool WidensAscii(int codePage) { return codePage != CP_UTF8 && AsciiCompatible(codePage); }

// Owns one iconv conversion descriptor.
class Converter {
public:
    Converter(const std::string& to, const std::string& from) : m_cd(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts [in, in + inBytes) and appends the result to out. On a sequence that
    // cannot be converted, appends the replacement and skips `skip` input bytes.
    void Run(const char* in, size_t inBytes, std::string& out, const std::string& replacement, size_t skip)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state for every text
        char buffer[4096];
        char* src = const_cast<char*>(in);
        size_t left = inBytes;
        while (left > 0) {
            char* dst = buffer;
            size_t room = sizeof(buffer);
            const size_t rc = iconv(m_cd, &src, &left, &dst, &room);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (rc != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (incomplete sequence at the end): replace and go on.
            out += replacement;
            const size_t step = skip < left ? skip : left;
            src += step;
            left -= step;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t room = sizeof(buffer);
        iconv(m_cd, nullptr, nullptr, &dst, &room);
        out.append(buffer, static_cast<size_t>(dst - buffer));
    }

private:
    iconv_t m_cd;
};

constexpr const char* kWideName = sizeof(wchar_t) == 4 ? "UTF-32LE" : "UTF-16LE";

enum class Direction { ToWide, FromWide };

// Opening a descriptor costs far more than most conversions: every thread keeps one
// per code page and direction for as long as it runs.
Converter* ThreadConverter(int codePage, Direction direction)
{
    thread_local std::map<std::pair<int, Direction>, std::unique_ptr<Converter>> converters;
    std::unique_ptr<Converter>& slot = converters[{codePage, direction}];
    if (!slot) {
        slot = direction == Direction::ToWide ? std::make_unique<Converter>(kWideName, IconvName(codePage))
                                              : std::make_unique<Converter>(IconvName(codePage), kWideName);
    }
    return slot->valid() ? slot.get() : nullptr;
}

bool AllBelow0x80(std::wstring_view text)
{
    for (const wchar_t c : text) {
        if (static_cast<uint32_t>(c) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

namespace codepage_detail {
constinit std::atomic<bool> g_ansiWidensAscii{WidensAscii(CP_GBK)};
}

bool SetAnsiCodePage(int codePage)
{
    if (codePage == CP_ACP)
        return false;
    if (!ThreadConverter(codePage, Direction::ToWide))
        return false;
    g_ansiCodePage = codePage;
    codepage_detail::g_ansiWidensAscii = WidensAscii(codePage);
    return true;
}

int AnsiCodePage() { return g_ansiCodePage.load(); }

std::wstring MultiByteToWide(std::string_view text, int codePage)
{
    if (text.empty())
        return {};
    const int resolved = Resolve(codePage);
    if (resolved == CP_UTF8)
        return DecodeUtf8(text, Utf8Source::String);
    if (AsciiCompatible(resolved) && IsAscii(text))
        return std::wstring(text.begin(), text.end());
    Converter* conv = ThreadConverter(resolved, Direction::ToWide);
    if (!conv)
        return {};
    const wchar_t question = L'?';
    std::string bytes;
    bytes.reserve(text.size() * sizeof(wchar_t));
    conv->Run(text.data(), text.size(), bytes, std::string(reinterpret_cast<const char*>(&question), sizeof(wchar_t)),
              1);
    std::wstring result(bytes.size() / sizeof(wchar_t), L'\0');
    for (size_t i = 0; i < result.size(); ++i) {
        uint32_t v = 0;
        for (size_t b = 0; b < sizeof(wchar_t); ++b)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i * sizeof(wchar_t) + b])) << (8 * b);
        result[i] = static_cast<wchar_t>(v);
    }
    return result;
}

bool AnsiAsciiToWide(std::string_view text, wchar_t* out)
{
    if (!AnsiWidensAsciiBytes())
        return false;
    // Widened in the same pass that checks for ASCII.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    unsigned char any = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        any |= bytes[i];
        out[i] = static_cast<wchar_t>(bytes[i]);
    }
    return any < 0x80;
}

void AnsiToWideInto(std::string_view text, std::wstring& out)
{
    // Widened in place (assigning the bytes as a range would build a temporary wide
    // string first); a text with any other byte is converted again as a whole.
    out.resize(text.size());
    if (!AnsiAsciiToWide(text, out.data()))
        out = MultiByteToWide(text, CP_ACP);
}

std::string WideToMultiByte(std::wstring_view text, int codePage)
{
    if (text.empty())
        return {};
    const int resolved = Resolve(codePage);
    if (resolved == CP_UTF8)
        return EncodeUtf8(text);
    if (AsciiCompatible(resolved) && AllBelow0x80(text)) {
        std::string result(text.size(), '\0');
        for (size_t i = 0; i < text.size(); ++i)
            result[i] = static_cast<char>(text[i]);
        return result;
    }
    Converter* conv = ThreadConverter(resolved, Direction::FromWide);
    if (!conv)
        return {};
    std::string wide;
    wide.reserve(text.size() * sizeof(wchar_t));
    for (wchar_t c : text) {
        const auto v = static_cast<uint32_t>(c);
        for (size_t b = 0; b < sizeof(wchar_t); ++b)
            wide.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
    }
    std::string result;
    conv->Run(wide.data(), wide.size(), result, "?", sizeof(wchar_t));
    return result;
}

}  // namespace platform
