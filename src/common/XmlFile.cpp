#include "common/XmlFile.h"

#include "platform/AtomicFile.h"
#include "platform/Utf8Codec.h"
#include "platform/WideFormat.h"

#include <cstring>

namespace {

// The system's text for an error, cut before its first line break.
std::wstring FirstLine(const std::string& text)
{
    std::wstring wide = platform::DecodeUtf8(text, platform::Utf8Source::String);
    const size_t br = wide.find_first_of(L"\r\n");
    if (br != std::wstring::npos)
        wide.erase(br);
    return wide;
}

// WriteFileAtomically says "<what> '<path>': <reason>"; the reason is the system's text.
std::wstring ReasonOf(const std::string& message)
{
    const size_t at = message.rfind("': ");
    return FirstLine(at == std::string::npos ? message : message.substr(at + 3));
}

}  // namespace

bool CXmlFile::ReadText(const std::wstring& path, std::wstring& text, std::wstring& status)
{
    std::string bytes;
    std::string error;
    if (!platform::ReadWholeFile(platform::NativePath(path), bytes, &error)) {
        status = ReasonOf(error);
        return false;
    }
    // Straight into the caller's text: its old buffer is reused when large enough.
    text.clear();
    platform::DecodeUtf8Append(bytes, text, platform::Utf8Source::Text);
    status = platform::FormatWide(L"%s%d bytes to %d wide chars", L"", static_cast<int>(bytes.size()),
                                  static_cast<int>(text.size()));
    return true;
}

bool CXmlFile::WriteText(const std::wstring& path, const std::wstring& text, std::wstring& status)
{
    const std::string bytes = platform::EncodeUtf8(text);
    std::string error;
    if (!platform::WriteFileAtomically(platform::NativePath(path), bytes, &error)) {
        status = ReasonOf(error);
        return false;
    }
    status = platform::FormatWide(L"%d wide chars to %s%d bytes", static_cast<int>(text.size()), L"",
                                  static_cast<int>(bytes.size()));
    return true;
}
