#include "common/XmlFile.h"

#include "common/XmlMarkupMap.h"

#include "platform/AtomicFile.h"
#include "platform/LargeBuffer.h"
#include "platform/Utf8Codec.h"
#include "platform/WideFormat.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// Where the last, possibly incomplete UTF-8 sequence of `bytes` begins: bytes from
// there on wait for the next piece of the file.
size_t CompleteLength(const char* bytes, size_t n)
{
    for (size_t k = 1; k <= 3 && k <= n; ++k) {
        const auto b = static_cast<unsigned char>(bytes[n - k]);
        if ((b & 0xC0) == 0x80)
            continue;  // a continuation byte: look further back
        const size_t need = b >= 0xF8 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        return need >= k ? n - k : n;
    }
    return n;
}

}  // namespace

bool CXmlFile::ReadText(const std::wstring& path, std::wstring& text, std::wstring& status)
{
    CXmlMarkupMap map;
    return ReadText(path, text, status, map);
}

bool CXmlFile::ReadText(const std::wstring& path, std::wstring& text, std::wstring& status, CXmlMarkupMap& map)
{
    map.Clear();
    // The file is read in pieces that are decoded straight into the text as they
    // come, so the whole file is never held twice (peak: the text and one piece).
    const std::string native = platform::NativePath(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        status = FirstLine(std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        status = FirstLine(std::strerror(EISDIR));
        return false;
    }
    constexpr size_t kPiece = size_t{1} << 20;
    constexpr size_t kSlice = size_t{1} << 14;
    std::unique_ptr<char[]> piece = std::make_unique_for_overwrite<char[]>(kPiece + 4);
    std::wstring decoded;
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        decoded.reserve(static_cast<size_t>(st.st_size));
        platform::AdviseHugePages(decoded.data(), decoded.capacity() * sizeof(wchar_t));
        map.Room(static_cast<size_t>(st.st_size));
    }
    size_t total = 0;
    size_t carried = 0;  // bytes of a sequence cut by the end of the last piece
    bool ended = false;  // a zero byte ended the text: the rest is only counted
    for (;;) {
        const ssize_t got = ::read(fd, piece.get() + carried, kPiece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            status = FirstLine(std::strerror(error));
            return false;
        }
        total += static_cast<size_t>(got);
        const size_t have = carried + static_cast<size_t>(got);
        if (ended) {
            carried = 0;
        } else {
            const size_t complete = got == 0 ? have : CompleteLength(piece.get(), have);
            // Decoded a slice at a time; the decoder marks the map's blocks as it
            // writes the characters, so the map costs no pass of its own.
            size_t done = 0;
            while (done < complete && !ended) {
                const size_t end =
                    complete - done <= kSlice ? complete : done + CompleteLength(piece.get() + done, kSlice);
                const std::string_view bytes(piece.get() + done, end - done);
                const platform::Utf8BlockMarks* marks = map.Room(decoded.size() + bytes.size());
                ended = platform::DecodeUtf8Append(bytes, decoded, platform::Utf8Source::Text,
                                                   marks) < bytes.size();
                map.Marked(decoded.size());
                done = end;
            }
            carried = have - complete;
            std::memmove(piece.get(), piece.get() + complete, carried);
        }
        if (got == 0)
            break;
    }
    ::close(fd);
    text = std::move(decoded);
    status = platform::FormatWide(L"%s%d bytes to %d wide chars", L"", static_cast<int>(total),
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
