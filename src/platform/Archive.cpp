#include "platform/Archive.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/LargeBuffer.h"
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace platform {

CArchiveException::CArchiveException(Cause cause, std::string reason) : m_cause(cause), m_reason(std::move(reason)) {}

namespace {

// The streamed window, and the least part of a mapping handed out after each size
// check (a later part is twice as large as all the parts before it): large enough that the reads cost no more than one whole read, small enough to stay
// in the cache while the records are taken out of it.
constexpr size_t kStreamWindow = 256 * 1024;
// A file whose size changed while it was loaded is read again whole, up to this:
// an archive of the suite (a solution, a driver file) may be far larger than a
// settings file, but not without end.
constexpr uint64_t kMostArchiveBytes = uint64_t(16) << 30;
constexpr uint64_t kPage = PageAlignedBuffer::kPage;

constexpr uint64_t PageStart(uint64_t offset) { return offset & ~(kPage - 1); }

[[noreturn]] void FailFileEnded(uint64_t at, uint64_t total)
{
    throw CArchiveException(CArchiveException::Cause::EndOfFile, "archive: the file ended or failed at " +
                                                                     std::to_string(at) + " of " +
                                                                     std::to_string(total) + " bytes");
}

// Reads `count` bytes at file offset `at` into `out`; false when the file ends or fails first.
bool ReadAt(int fd, char* out, size_t count, uint64_t at)
{
    while (count > 0) {
        const ssize_t got = ::pread(fd, out, count, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        at += static_cast<uint64_t>(got);
        count -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

CArchive::CArchive(bool storing, std::string data) : m_storing(storing), m_data(std::move(data))
{
    if (!m_storing) {
        m_end = m_data.size();
        m_total = m_data.size();
    }
    Rebase();
}

CArchive::CArchive(CArchive&& other) noexcept
    : m_storing(other.m_storing),
      m_source(other.m_source),
      m_data(std::move(other.m_data)),
      m_buffer(std::move(other.m_buffer)),
      m_mapping(std::move(other.m_mapping)),
      m_position(std::exchange(other.m_position, 0)),
      m_end(std::exchange(other.m_end, 0)),
      m_total(std::exchange(other.m_total, 0)),
      m_file(std::move(other.m_file)),
      m_windowStart(std::exchange(other.m_windowStart, 0)),
      m_begin(std::exchange(other.m_begin, 0))
{
    Rebase();
    other.Rebase();
}

CArchive& CArchive::operator=(CArchive&& other) noexcept
{
    if (this != &other) {
        m_storing = other.m_storing;
        m_source = other.m_source;
        m_data = std::move(other.m_data);
        m_buffer = std::move(other.m_buffer);
        m_mapping = std::move(other.m_mapping);
        m_position = std::exchange(other.m_position, 0);
        m_end = std::exchange(other.m_end, 0);
        m_total = std::exchange(other.m_total, 0);
        m_file = std::move(other.m_file);
        m_windowStart = std::exchange(other.m_windowStart, 0);
        m_begin = std::exchange(other.m_begin, 0);
        Rebase();
        other.Rebase();
    }
    return *this;
}

void CArchive::Rebase()
{
    switch (m_source) {
    case Source::String:
        m_bytes = m_data.data();
        break;
    case Source::Buffer:
    case Source::Window:
        m_bytes = m_buffer.data();
        break;
    case Source::Mapping:
        m_bytes = m_mapping ? m_mapping->data() : nullptr;
        break;
    }
}

CArchive CArchive::ForStoring() { return CArchive(true, {}); }

CArchive CArchive::ForLoading(std::string bytes) { return CArchive(false, std::move(bytes)); }

std::optional<CArchive> CArchive::LoadFile(const std::filesystem::path& path, std::string* error)
{
    // A regular file of a known size is read into a page-aligned buffer, at its page
    // offsets; any other, or one that is not the size it said, as ReadWholeFile reads it.
    const RegularFile file = OpenRegularFile(path);
    if (file.fault == RegularFileFault::None && file.size > 0) {
        const uint64_t size = file.size;
        CArchive ar(false, {});
        ar.m_source = Source::Buffer;
        ar.m_buffer.Grow(static_cast<size_t>(size));
        AdviseHugePages(ar.m_buffer.data(), ar.m_buffer.size());
        char probe = 0;
        if (ReadAt(file.fd.get(), ar.m_buffer.data(), static_cast<size_t>(size), 0) &&
            ::pread(file.fd.get(), &probe, 1, static_cast<off_t>(size)) == 0) {
            ar.m_total = size;
            ar.m_end = static_cast<size_t>(size);
            ar.Rebase();
            return ar;
        }
    }
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error, kMostArchiveBytes))
        return std::nullopt;
    return CArchive(false, std::move(bytes));
}

std::optional<CArchive> CArchive::StreamFile(const std::filesystem::path& path, std::string* error, StreamRead how)
{
    RegularFile file = OpenRegularFile(path);
    if (file.fault != RegularFileFault::None)
        return LoadFile(path, error);  // it says why it cannot be read
    ::posix_fadvise(file.fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    CArchive ar(false, {});
    ar.m_total = file.size;
    if (how == StreamRead::Mapped)
        ar.m_mapping = FileMapping::Map(file.fd.get(), ar.m_total);
    ar.m_file = std::move(file.fd);
    if (ar.m_mapping) {
        ar.m_source = Source::Mapping;
        ar.Rebase();
        // The first part needs no check of its own: the mapping was just made at the
        // size the open file has.
        ar.m_end = static_cast<size_t>(std::min<uint64_t>(ar.m_total, kStreamWindow));
    } else {
        ar.m_source = Source::Window;
        ar.m_buffer.Grow(static_cast<size_t>(std::min<uint64_t>(ar.m_total, kStreamWindow)));
        ar.EmptyWindowAt(0);
    }
    return ar;
}

uint64_t CArchive::GetPosition() const { return m_storing ? m_data.size() : m_windowStart + m_position; }

void CArchive::EmptyWindowAt(uint64_t at)
{
    m_windowStart = PageStart(at);
    m_begin = m_position = m_end = static_cast<size_t>(at - m_windowStart);
    Rebase();
}

void CArchive::FillWindow(size_t count)
{
    // Only called with count <= Remaining().
    if (m_end - m_position >= count)
        return;
    if (m_source == Source::Mapping) {
        ExtendMapped(count);
        if (m_source == Source::Mapping)
            return;
    }
    // Keep the unread bytes from the page they start in, moved to the front, and read
    // on behind them: the buffer's offsets stay the file's modulo a page.
    const size_t keepFrom = static_cast<size_t>(PageStart(m_position));
    if (keepFrom > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + keepFrom, m_end - keepFrom);
        m_windowStart += keepFrom;
        m_begin = m_begin > keepFrom ? m_begin - keepFrom : 0;
        m_position -= keepFrom;
        m_end -= keepFrom;
    }
    const size_t need = m_position + count;
    if (need > m_buffer.size()) {
        m_buffer.Grow(need, m_end);
        Rebase();
    }
    while (m_end < need) {
        const uint64_t at = m_windowStart + m_end;
        const size_t want = static_cast<size_t>(std::min<uint64_t>(m_buffer.size() - m_end, m_total - at));
        const ssize_t got = ::pread(m_file.get(), m_buffer.data() + m_end, want, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            FailFileEnded(at, m_total);
        m_end += static_cast<size_t>(got);
    }
}

void CArchive::ExtendMapped(size_t count)
{
    RequireIntact();
    const uint64_t end = std::min<uint64_t>(m_total, m_position + std::max({count, kStreamWindow, 2 * m_position}));
    struct stat st {};
    if (::fstat(m_file.get(), &st) == 0 && static_cast<uint64_t>(st.st_size) >= end) {
        m_end = static_cast<size_t>(end);
        return;
    }
    LeaveMapping();
}

void CArchive::RequireIntact() const
{
    if (m_source != Source::Mapping || !m_mapping)
        return;
    if (const std::optional<size_t> missing = m_mapping->MissingFrom())
        FailFileEnded(*missing, m_total);
}

void CArchive::LeaveMapping()
{
    const uint64_t at = m_position;
    m_mapping.reset();
    m_source = Source::Window;
    m_buffer.Grow(kStreamWindow);
    EmptyWindowAt(at);
}

void CArchive::ReadFileInto(char* out, size_t count)
{
    // Only called with the window used up and count <= Remaining(); the window is
    // left empty just behind the bytes read.
    const uint64_t at = m_windowStart + m_end;
    EmptyWindowAt(at + count);
    if (!ReadAt(m_file.get(), out, count, at))
        FailFileEnded(at, m_total);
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
    if (position >= m_windowStart + m_begin && position - m_windowStart <= m_end) {
        m_position = static_cast<size_t>(position - m_windowStart);
    } else if (m_source == Source::Mapping) {
        // Past the part handed out: handed out from there when needed.
        m_position = m_end = static_cast<size_t>(position);
    } else {
        // Streamed, outside the window: it is read again from there when needed.
        EmptyWindowAt(position);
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
    if (m_source == Source::Mapping && m_end - m_position < count)
        ExtendMapped(count);
    while (count > 0) {
        if (m_position == m_end && m_source == Source::Window && count >= m_buffer.size()) {
            // Streamed, and at least a window's worth is wanted: read from the file
            // straight into the destination instead of through the window.
            ReadFileInto(out, count);
            return;
        }
        if (m_position == m_end)
            FillWindow(std::min(count, m_buffer.size()));
        const size_t take = std::min(count, m_end - m_position);
        std::memcpy(out, m_bytes + m_position, take);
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
    const std::string_view bytes(m_bytes + m_position, count);
    m_position += count;
    return bytes;
}

std::string_view CArchive::ReadSomeChecked(size_t count)
{
    RequireLoading();
    RequireAvailable(count, "read");
    // Streamed, and more wanted than is ready: from a mapping all of it; through the
    // window what it holds, or a new window once it is used up (so no unread bytes
    // are moved to its front).
    if (m_source == Source::Mapping && m_end - m_position < count)
        ExtendMapped(count);
    if (m_position == m_end)
        FillWindow(std::min(count, m_buffer.size()));
    const size_t take = std::min(count, m_end - m_position);
    const std::string_view bytes(m_bytes + m_position, take);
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
