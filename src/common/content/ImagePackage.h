#pragma once
// Image package files: the page images of one text or office item, written by the
// converters and read by the picture renderer. Layout, all integers 32-bit
// little-endian:
//   0  magic 0x00494D47 ("GMI\0")
//   4  format word (65537 written, not interpreted)
//   8  image count N, 1 <= N <= 100000
//   12 N times: size S, then S bytes of an encoded image file (PNG, JPEG, BMP)
//
// The reader checks every count and size against the file before it allocates
// anything: a size that reaches past the end of the file fails the open.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace image_package {
constexpr uint32_t kMagic = 0x00494D47u;
constexpr uint32_t kFormatWord = 0x00010001u;
constexpr uint32_t kMaxImages = 100000;
constexpr uint64_t kHeaderSize = 12;

// Writes the images as a package, atomically (the target is replaced only when the
// whole file was written). False when there are no images, more than the limit,
// an image of 4 GiB or more, or the write fails.
bool WritePackage(const std::wstring& path, const std::vector<std::vector<uint8_t>>& images);
}  // namespace image_package

class CParseFile {
public:
    struct Record {
        uint64_t offset = 0;  // of the image bytes
        uint32_t size = 0;
    };

    CParseFile() = default;
    // Opens the package when the path names an existing file.
    explicit CParseFile(const std::wstring& path);
    ~CParseFile();
    CParseFile(const CParseFile&) = delete;
    CParseFile& operator=(const CParseFile&) = delete;

    // Lists the images of the package and keeps the file open; false for a file that
    // is not a complete package (nothing stays open then).
    bool Open(const std::wstring& path);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

    bool MoveFirst();
    // False once the cursor passed the last image.
    bool MoveNext();
    // The bytes of the image under the cursor; none without an open file, with the
    // cursor past the end or after a short read.
    std::optional<std::vector<uint8_t>> GetImageStream();

    size_t GetCount() const { return m_records.size(); }
    const std::vector<Record>& Records() const { return m_records; }

private:
    std::FILE* m_file = nullptr;
    std::vector<Record> m_records;
    size_t m_cursor = 0;
};
