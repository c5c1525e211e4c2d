#include "platform/Archive.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

namespace platform {

CArchiveException::CArchiveException(Cause cause, std::string reason) : m_cause(cause), m_reason(std::move(reason)) {}

namespace {

// The streamed window: large enough that the reads cost no more than one whole read,
// small enough to stay in the cache while the records are taken out of it.
constexpr size_t kStreamWindow = 256 * 1024;

}  // namespace

CArchive::CArchive(bool storing, std::string data) : m_storing(storing), m_data(std::move(data))
{
    if (!m_storing) {
        m_end = m_data.size();
        m_total = m_data.size();
    }
}

CArchive CArchive::ForStoring() { return CArchive(true, {}); }

CArchive CArchive::ForLoading(std::string bytes) { return CArchive(false, std::move(bytes)); }

std::optional<CArchive> CArchive::LoadFile(const std::filesystem::path& path, std::string* error)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error))
        return std::nullopt;
    return CArchive(false, std::move(bytes));
}

std::optional<CArchive> CArchive::StreamFile(const std::filesystem::path& path, std::string* error)
{
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return LoadFile(path, error);  // it says why it cannot be read, or reads it whole
    ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    CArchive ar(false, {});
    ar.m_total = static_cast<uint64_t>(st.st_size);
    ar.m_data.resize(static_cast<size_t>(std::min<uint64_t>(ar.m_total, kStreamWindow)));
    ar.m_file = std::move(file);
    return ar;
}

uint64_t CArchive::GetPosition() const { return m_storing ? m_data.size() : m_windowStart + m_position; }

void CArchive::FillWindow(size_t count)
{
    // Only called with count <= Remaining(): keep the unread bytes, move them to the
    // front and read on behind them.
    const size_t unread = m_end - m_position;
    if (unread >= count)
        return;
    if (m_position > 0) {
        std::memmove(m_data.data(), m_data.data() + m_position, unread);
        m_windowStart += m_position;
        m_position = 0;
        m_end = unread;
    }
    if (count > m_data.size())
        m_data.resize(count);
    while (m_end < count) {
        const uint64_t at = m_windowStart + m_end;
        const size_t want = static_cast<size_t>(std::min<uint64_t>(m_data.size() - m_end, m_total - at));
        const ssize_t got = ::pread(m_file.get(), m_data.data() + m_end, want, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw CArchiveException(CArchiveException::Cause::EndOfFile,
                                    "archive: the file ended or failed at " + std::to_string(at) + " of " +
                                        std::to_string(m_total) + " bytes");
        m_end += static_cast<size_t>(got);
    }
}

void CArchive::ReadFileInto(char* out, size_t count)
{
    // Only called with the window used up and count <= Remaining(); the window is
    // left empty just behind the bytes read.
    uint64_t at = m_windowStart + m_end;
    m_windowStart = at + count;
    m_position = 0;
    m_end = 0;
    while (count > 0) {
        const ssize_t got = ::pread(m_file.get(), out, count, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw CArchiveException(CArchiveException::Cause::EndOfFile,
                                    "archive: the file ended or failed at " + std::to_string(at) + " of " +
                                        std::to_string(m_total) + " bytes");
        out += got;
        at += static_cast<uint64_t>(got);
        count -= static_cast<size_t>(got);
    }
}

void CArchive::RequireStoring() const
{
    if (!m_storing)
        throw CArchiveException(CArchiveException::Cause::WrongMode, "archive: write to a loading archive");
}

void CArchive::RequireLoading() const
{
    if (m_storing)
        throw CArchiveException(CArchiveException::Cause::WrongMode, "archive: read from a storing archive");
}

void CArchive::Seek(uint64_t position)
{
    RequireLoading();
    if (position > m_total)
        throw CArchiveException(CArchiveException::Cause::BadSeek,
                                "archive: seek to " + std::to_string(position) + " beyond the end at " +
                                    std::to_string(m_total));
    if (position >= m_windowStart && position - m_windowStart <= m_end) {
        m_position = static_cast<size_t>(position - m_windowStart);
    } else {
        // Streamed, outside the window: it is read again from there when needed.
        m_windowStart = position;
        m_position = 0;
        m_end = 0;
    }
}

void CArchive::SeekFromEnd(uint64_t bytesBeforeEnd)
{
    RequireLoading();
    if (bytesBeforeEnd > m_total)
        throw CArchiveException(CArchiveException::Cause::BadSeek,
                                "archive: seek " + std::to_string(bytesBeforeEnd) + " bytes before the end of " +
                                    std::to_string(m_total) + " bytes");
    Seek(m_total - bytesBeforeEnd);
}

void CArchive::Skip(uint64_t count)
{
    RequireLoading();
    RequireAvailable(count, "skip");
    Seek(GetPosition() + count);
}

bool CArchive::SaveTo(const std::filesystem::path& path, std::string* error) const
{
    if (!m_storing) {
        if (error)
            *error = "archive: a loading archive cannot be saved";
        return false;
    }
    return WriteFileAtomically(path, m_data, error);
}

void CArchive::WriteBytes(const void* data, size_t count)
{
    RequireStoring();
    if (count > 0)
        m_data.append(static_cast<const char*>(data), count);
}

void CArchive::RequireAvailable(uint64_t count, const char* what) const
{
    if (count > Remaining())
        throw CArchiveException(CArchiveException::Cause::EndOfFile,
                                std::string("archive: ") + what + " of " + std::to_string(count) + " bytes at " +
                                    std::to_string(m_position) + " with " + std::to_string(Remaining()) + " left");
}

void CArchive::ReadBytesChecked(void* data, size_t count)
{
    RequireLoading();
    RequireAvailable(count, "read");
    auto* out = static_cast<char*>(data);
    while (count > 0) {
        if (m_position == m_end && m_file.valid() && count >= m_data.size()) {
            // Streamed, and at least a window's worth is wanted: read from the file
            // straight into the destination instead of through the window.
            ReadFileInto(out, count);
            return;
        }
        if (m_position == m_end)
            FillWindow(std::min(count, m_data.size()));
        const size_t take = std::min(count, m_end - m_position);
        std::memcpy(out, m_data.data() + m_position, take);
        m_position += take;
        out += take;
        count -= take;
    }
}

std::string CArchive::ReadBytes(size_t count)
{
    RequireLoading();
    RequireAvailable(count, "read");
    std::string bytes(count, '\0');
    ReadBytesChecked(bytes.data(), count);
    return bytes;
}

std::string_view CArchive::ReadViewChecked(size_t count)
{
    RequireLoading();
    RequireAvailable(count, "read");
    FillWindow(count);
    const std::string_view bytes(m_data.data() + m_position, count);
    m_position += count;
    return bytes;
}

std::string_view CArchive::ReadSomeChecked(size_t count)
{
    RequireLoading();
    RequireAvailable(count, "read");
    // Streamed, and more wanted than the window holds: what it holds, or a new window
    // once it is used up (so no unread bytes are moved to its front).
    if (m_position == m_end)
        FillWindow(std::min(count, m_data.size()));
    const size_t take = std::min(count, m_end - m_position);
    const std::string_view bytes(m_data.data() + m_position, take);
    m_position += take;
    return bytes;
}

bool CArchive::ReadAndCompare(std::string_view expected) { return ReadView(expected.size()) == expected; }

void CArchive::WriteAnsiString(std::string_view bytes)
{
    if (bytes.size() > std::numeric_limits<uint16_t>::max())
        throw CArchiveException(CArchiveException::Cause::TooLong,
                                "archive: a string of " + std::to_string(bytes.size()) +
                                    " bytes does not fit its 16-bit count");
    *this << static_cast<uint16_t>(bytes.size());
    WriteBytes(bytes);
}

std::string CArchive::ReadAnsiString() { return std::string(ReadAnsiView()); }

std::string_view CArchive::ReadAnsiViewChecked()
{
    uint16_t count = 0;
    *this >> count;
    return ReadView(count);
}

void CArchive::WriteString(std::wstring_view text) { WriteAnsiString(WideToAnsiString(text)); }

std::wstring CArchive::ReadString() { return AnsiToWideString(ReadAnsiView()); }

CArchive& CArchive::operator<<(bool v) { return WriteLE(static_cast<uint8_t>(v ? 1 : 0)); }

CArchive& CArchive::operator<<(float v) { return WriteLE(std::bit_cast<uint32_t>(v)); }

CArchive& CArchive::operator<<(double v) { return WriteLE(std::bit_cast<uint64_t>(v)); }

CArchive& CArchive::operator>>(float& v)
{
    v = std::bit_cast<float>(ReadLE<uint32_t>());
    return *this;
}

CArchive& CArchive::operator>>(double& v)
{
    v = std::bit_cast<double>(ReadLE<uint64_t>());
    return *this;
}

}  // namespace platform
