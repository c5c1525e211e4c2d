#include "platform/CodePage.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <string>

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
        char buffer[1024];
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

}  // namespace

bool SetAnsiCodePage(int codePage)
{
    if (codePage == CP_ACP)
        return false;
    Converter probe(kWideName, IconvName(codePage));
    if (!probe.valid())
        return false;
    g_ansiCodePage = codePage;
    return true;
}

int AnsiCodePage() { return g_ansiCodePage.load(); }

std::wstring MultiByteToWide(std::string_view text, int codePage)
{
    if (text.empty())
        return {};
    Converter conv(kWideName, IconvName(Resolve(codePage)));
    if (!conv.valid())
        return {};
    const wchar_t question = L'?';
    std::string bytes;
    conv.Run(text.data(), text.size(), bytes, std::string(reinterpret_cast<const char*>(&question), sizeof(wchar_t)), 1);
    std::wstring result(bytes.size() / sizeof(wchar_t), L'\0');
    for (size_t i = 0; i < result.size(); ++i) {
        uint32_t v = 0;
        for (size_t b = 0; b < sizeof(wchar_t); ++b)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i * sizeof(wchar_t) + b])) << (8 * b);
        result[i] = static_cast<wchar_t>(v);
    }
    return result;
}

std::string WideToMultiByte(std::wstring_view text, int codePage)
{
    if (text.empty())
        return {};
    Converter conv(IconvName(Resolve(codePage)), kWideName);
    if (!conv.valid())
        return {};
    std::string wide;
    wide.reserve(text.size() * sizeof(wchar_t));
    for (wchar_t c : text) {
        const auto v = static_cast<uint32_t>(c);
        for (size_t b = 0; b < sizeof(wchar_t); ++b)
            wide.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
    }
    std::string result;
    conv.Run(wide.data(), wide.size(), result, "?", sizeof(wchar_t));
    return result;
}

}  // namespace platform
