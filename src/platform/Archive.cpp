#include "platform/Archive.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

#include <bit>
#include <cstring>
#include <limits>

namespace platform {

CArchiveException::CArchiveException(Cause cause, std::string reason) : m_cause(cause), m_reason(std::move(reason)) {}

CArchive::CArchive(bool storing, std::string data) : m_storing(storing), m_data(std::move(data)) {}

CArchive CArchive::ForStoring() { return CArchive(true, {}); }

CArchive CArchive::ForLoading(std::string bytes) { return CArchive(false, std::move(bytes)); }

std::optional<CArchive> CArchive::LoadFile(const std::filesystem::path& path, std::string* error)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error))
        return std::nullopt;
    return CArchive(false, std::move(bytes));
}

uint64_t CArchive::GetPosition() const { return m_storing ? m_data.size() : m_position; }

uint64_t CArchive::Remaining() const { return m_storing ? 0 : m_data.size() - m_position; }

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
    if (position > m_data.size())
        throw CArchiveException(CArchiveException::Cause::BadSeek,
                                "archive: seek to " + std::to_string(position) + " beyond the end at " +
                                    std::to_string(m_data.size()));
    m_position = static_cast<size_t>(position);
}

void CArchive::SeekFromEnd(uint64_t bytesBeforeEnd)
{
    RequireLoading();
    if (bytesBeforeEnd > m_data.size())
        throw CArchiveException(CArchiveException::Cause::BadSeek,
                                "archive: seek " + std::to_string(bytesBeforeEnd) + " bytes before the end of " +
                                    std::to_string(m_data.size()) + " bytes");
    m_position = m_data.size() - static_cast<size_t>(bytesBeforeEnd);
}

void CArchive::Skip(uint64_t count)
{
    RequireLoading();
    RequireAvailable(count, "skip");
    m_position += static_cast<size_t>(count);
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
    if (count > 0)
        std::memcpy(data, m_data.data() + m_position, count);
    m_position += count;
}

std::string CArchive::ReadBytes(size_t count)
{
    RequireLoading();
    RequireAvailable(count, "read");
    std::string bytes = m_data.substr(m_position, count);
    m_position += count;
    return bytes;
}

std::string_view CArchive::ReadView(size_t count)
{
    RequireLoading();
    RequireAvailable(count, "read");
    const std::string_view bytes(m_data.data() + m_position, count);
    m_position += count;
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

std::string_view CArchive::ReadAnsiView()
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

CArchive& CArchive::operator>>(bool& v)
{
    v = ReadLE<uint8_t>() != 0;
    return *this;
}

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
