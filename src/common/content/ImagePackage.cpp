/*
 * Writes and reads packages of encoded images. The writer builds the whole package in memory and
 * hands it over in one write. On the reading side, Open walks the size fields and notes where each
 * image lies; GetImageStream later fetches the bytes of the record under the cursor from the file
 * that was kept open.
 */
#include "common/content/ImagePackage.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

#include <cstring>
#include <sys/stat.h>

namespace {

std::string NativePath(const std::wstring& path)
{
    return platform::WideToUtf8(path);
}

bool ReadU32(std::FILE* file, uint32_t& value)
{
    uint8_t bytes[4];
    if (std::fread(bytes, 1, 4, file) != 4)
        return false;
    // Assembled byte by byte, so the host's byte order does not matter: 47 4D 49 00 gives
    // 0x00494D47.
    value = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
    return true;
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

namespace image_package {

bool WritePackage(const std::wstring& path, const std::vector<std::vector<uint8_t>>& images)
{
    if (images.empty() || images.size() > kMaxImages)
        return false;
    std::vector<uint8_t> bytes;
    PutU32(bytes, kMagic);
    PutU32(bytes, kFormatWord);
    PutU32(bytes, uint32_t(images.size()));
    for (const auto& image : images) {
        // The size field has 32 bits; the largest value, 0xffffffff, is refused as well. Nothing
        // has been written at this point.
        if (image.size() >= 0xffffffffull)
            return false;
        PutU32(bytes, uint32_t(image.size()));
        bytes.insert(bytes.end(), image.begin(), image.end());
    }
    return platform::WriteFileAtomically(NativePath(path),
                                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace image_package

// A failed open is not reported here; IsOpen tells the caller.
CParseFile::CParseFile(const std::wstring& path)
{
    struct stat info {};
    if (!path.empty() && ::stat(NativePath(path).c_str(), &info) == 0)
        Open(path);
}

CParseFile::~CParseFile()
{
    Close();
}

void CParseFile::Close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_records.clear();
    m_cursor = 0;
}

bool CParseFile::Open(const std::wstring& path)
{
    using namespace image_package;
    // The previous package is closed first, so it is gone even when the new one is refused.
    Close();
    std::FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (!file)
        return false;
    // Works on the local handle: m_file is set only after the whole list is checked, so IsOpen is
    // never true for a refused package.
    auto fail = [&] {
        std::fclose(file);
        m_records.clear();
        return false;
    };
    struct stat info {};
    if (::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
        return fail();
    const uint64_t length = uint64_t(info.st_size);
    if (length < kHeaderSize)
        return fail();
    uint32_t magic = 0, format = 0, count = 0;
    if (!ReadU32(file, magic) || !ReadU32(file, format) || !ReadU32(file, count))
        return fail();
    if (magic != kMagic || count == 0 || count > kMaxImages)
        return fail();
    // Every image needs at least its size field: a count the file cannot hold is
    // refused before the list is made.
    if (uint64_t(count) * 4 > length - kHeaderSize)
        return fail();
    m_records.reserve(count);
    uint64_t position = kHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        if (std::fseek(file, long(position), SEEK_SET) != 0)
            return fail();
        uint32_t size = 0;
        if (!ReadU32(file, size))
            return fail();
        position += 4;
        // Compares with the bytes left after the size field. In a 30-byte file whose first image
        // has 5 bytes, the second size field ends at 25, so a second size of 5 fits and 6 is
        // refused. Bytes after the last image are accepted.
        if (uint64_t(size) > length - position)
            return fail();
        m_records.push_back(Record{position, size});
        position += size;
    }
    if (m_records.size() != count)
        return fail();
    std::fseek(file, 0, SEEK_SET);
    m_file = file;
    m_cursor = 0;
    return true;
}

bool CParseFile::MoveFirst()
{
    if (m_records.empty())
        return false;
    m_cursor = 0;
    return true;
}

// The cursor stops one past the last image, and further calls keep returning false until
// MoveFirst. With two images the first call gives true, the second false.
bool CParseFile::MoveNext()
{
    if (m_records.empty())
        return false;
    if (m_cursor < m_records.size())
        ++m_cursor;
    return m_cursor < m_records.size();
}

std::optional<std::vector<uint8_t>> CParseFile::GetImageStream()
{
    if (!m_file || m_cursor >= m_records.size())
        return std::nullopt;
    const Record& record = m_records[m_cursor];
    struct stat info {};
    // The file may have shrunk since it was listed.
    if (::fstat(fileno(m_file), &info) != 0 || record.offset + record.size > uint64_t(info.st_size))
        return std::nullopt;
    if (std::fseek(m_file, long(record.offset), SEEK_SET) != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes(record.size);
    // An image of size 0 skips the read and comes back as an empty vector, which callers can tell
    // from nullopt.
    if (record.size && std::fread(bytes.data(), 1, record.size, m_file) != record.size)
        return std::nullopt;
    return bytes;
}
