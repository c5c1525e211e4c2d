#include "common/editors/LineTextRules.h"

#include "platform/CodePage.h"

namespace editors {

std::string LineTextFileBytes(const std::wstring& text)
{
    std::wstring lines;
    lines.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r') {
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                continue;  // CR LF: the LF writes the line end
            lines += L"\r\n";  // a lone CR ends a line too
        } else if (c == L'\n') {
            lines += L"\r\n";
        } else {
            lines += c;
        }
    }
    return platform::WideToAnsiString(lines);
}

std::optional<LineTextRead> LineTextFromBytes(std::string_view bytes)
{
    if (bytes.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::wstring decoded = platform::AnsiToWideString(bytes);
    LineTextRead read;
    read.text.reserve(std::min(decoded.size(), kLineTextLimit));
    for (size_t i = 0; i < decoded.size(); ++i) {
        wchar_t c = decoded[i];
        if (c == L'\r') {
            // Any run of CRs before an LF (files that gained CRs on every save), or a lone CR.
            size_t j = i;
            while (j < decoded.size() && decoded[j] == L'\r')
                ++j;
            i = (j < decoded.size() && decoded[j] == L'\n') ? j : j - 1;
            c = L'\n';
        }
        if (read.text.size() == kLineTextLimit) {
            read.cut = true;
            break;
        }
        read.text += c;
    }
    return read;
}

}  // namespace editors
