#include "common/XmlFile.h"

#include "common/XmlUtf8.h"
#include "platform/AtomicFile.h"
#include "platform/WideFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

// The system's text for an error, cut before its first line break.
std::wstring FirstLine(const std::string& text)
{
    std::wstring wide = CXmlUtf8::Decode(text);
    const size_t br = wide.find_first_of(L"\r\n");
    if (br != std::wstring::npos)
        wide.erase(br);
    return wide;
}

std::wstring SystemErrorText(int error) { return FirstLine(std::strerror(error)); }

// WriteFileAtomically says "<what> '<path>': <reason>"; the reason is the system's text.
std::wstring ReasonOf(const std::string& message)
{
    const size_t at = message.rfind("': ");
    return FirstLine(at == std::string::npos ? message : message.substr(at + 3));
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string CXmlFile::NativePath(const std::wstring& path) { return CXmlUtf8::Encode(path); }

bool CXmlFile::ReadText(const std::wstring& path, std::wstring& text, std::wstring& status)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(NativePath(path).c_str(), "rb"));
    if (!file) {
        status = SystemErrorText(errno);
        return false;
    }
    std::string bytes;
    struct stat st {};
    if (::fstat(fileno(file.get()), &st) == 0 && st.st_size > 0)
        bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.append(chunk, got);
        if (got < sizeof chunk)
            break;
    }
    if (std::ferror(file.get())) {
        status = SystemErrorText(errno);
        return false;
    }
    text = CXmlUtf8::Decode(bytes);
    status = platform::FormatWide(L"%s%d bytes to %d wide chars", L"", static_cast<int>(bytes.size()),
                                  static_cast<int>(text.size()));
    return true;
}

bool CXmlFile::WriteText(const std::wstring& path, const std::wstring& text, std::wstring& status)
{
    const std::string bytes = CXmlUtf8::Encode(text);
    std::string error;
    if (!platform::WriteFileAtomically(NativePath(path), bytes, &error)) {
        status = ReasonOf(error);
        return false;
    }
    status = platform::FormatWide(L"%d wide chars to %s%d bytes", static_cast<int>(text.size()), L"",
                                  static_cast<int>(bytes.size()));
    return true;
}
