/*
 * Turns the bytes of a correction file into its size and coefficient planes, or into a Result that
 * tells why they were refused. Both Read and Parse go through CheckHeader before any coefficient
 * is stored, so a size that the length does not bear out never leads to an allocation. Read judges
 * the header by the size of the opened file, then loads the file by its path and hands those bytes
 * to Parse.
 */
#include "common/correction/CorrectionDataFile.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <cstring>

namespace correction {
namespace {

// Builds the value from the highest byte down, so the byte order of the host does not matter: 80
// 02 00 00 gives 0x280, which is 640. The caller makes sure that offset + 3 lies within the bytes.
int32_t I32At(std::string_view bytes, size_t offset)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return static_cast<int32_t>(v);
}

float F32At(const char* p)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(p[i]);
    float f;
    // Copying the bits keeps to the aliasing rules, which a pointer cast would not; the bytes 00
    // 00 40 3F become 0x3F400000, which is 0.75.
    std::memcpy(&f, &v, sizeof f);
    return f;
}

}  // namespace

CorrectionDataFile::Result CorrectionDataFile::CheckHeader(std::string_view header, uint64_t length, int32_t& width,
                                                             int32_t& height)
{
    if (length < kHeaderBytes || header.size() < kHeaderBytes)
        return Result::TooShort;
    width = I32At(header, 4);
    height = I32At(header, 8);
    // Negative sizes would place pixels outside every array; the product of two
    // 32-bit sizes fits 64 bits, and so does 33 times it.
    if (width < 0 || height < 0)
        return Result::NegativeSize;
    const uint64_t n = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    // The limit is tested before the multiplication, so 24 + 33n cannot wrap round to a length
    // that happens to match. A 2 x 2 file must have 24 + 33 * 4 = 156 bytes; with a zero width or
    // height, exactly 24 are accepted.
    if (n > (UINT64_MAX - kHeaderBytes) / kBytesPerPixel || length != kHeaderBytes + kBytesPerPixel * n)
        return Result::WrongLength;
    return Result::Read;
}

CorrectionDataFile::Result CorrectionDataFile::Parse(std::string_view bytes, CorrectionData& data)
{
    data = CorrectionData{};
    int32_t width = 0;
    int32_t height = 0;
    const Result header = CheckHeader(bytes, bytes.size(), width, height);
    if (header != Result::Read)
        return header;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    CorrectionData read;
    read.width = width;
    read.height = height;
    read.coefficients.resize(3 * n);
    // With n = 4 the planes start at byte 24 + 48 = 72 and end before byte 120, inside the 156
    // that CheckHeader has confirmed.
    const char* p = bytes.data() + kHeaderBytes + 12 * n;
    for (float& c : read.coefficients) {
        c = F32At(p);
        p += 4;
    }
    data = std::move(read);
    return Result::Read;
}

CorrectionDataFile::Result CorrectionDataFile::Read(const std::filesystem::path& file, CorrectionData& data)
{
    data = CorrectionData{};
    // The header and the file's size decide before the rest is read, so a large file
    // of another kind is refused without reading it.
    const platform::RegularFile opened = platform::OpenRegularFile(file);
    if (opened.fault != platform::RegularFileFault::None)
        return Result::Unreadable;
    std::string header(kHeaderBytes, '\0');
    const ssize_t got = platform::ReadUpTo(opened.fd.get(), header.data(), header.size());
    if (got < 0)
        return Result::Unreadable;
    // After a short read the header shrinks to what arrived, so CheckHeader answers TooShort
    // instead of judging the zero filling.
    header.resize(static_cast<size_t>(got));
    int32_t width = 0;
    int32_t height = 0;
    const Result checked = CheckHeader(header, opened.size, width, height);
    if (checked != Result::Read)
        return checked;
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes, nullptr, opened.size))
        return Result::Unreadable;
    // Parse repeats the check on the loaded bytes, since the file can change after its header was
    // read.
    return Parse(bytes, data);
}

const char* CorrectionDataFile::Reason(Result result)
{
    switch (result) {
    case Result::Read: return "";
    case Result::Unreadable: return "文件无法读取";
    case Result::TooShort: return "文件不足24字节";
    case Result::NegativeSize: return "宽度或高度为负数";
    case Result::WrongLength: return "文件长度与宽度、高度不符";
    }
    return "";
}

}  // namespace correction
