/*
 * Builds a box's correction image in memory, derives the CRCs of its trailer and stores it as a
 * file. Build fills data and trailer, TrailerBlockCrcs then sums the trailer blocks in use, and
 * PlaceTrailerBlockCrcs can append those sums to a trailer. The size is the shared premise, so
 * SizeValid comes before Build.
 */
#include "Halvern/carddata/CorrectionImage.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"
#include "platform/WidePath.h"

#include <cstdio>
#include <random>

namespace CorrectionImage {

namespace {

constexpr size_t kTrailerEntries = kTrailerSize / 4;
constexpr size_t kEntriesPerBlock = kBlock / 4;

// Random digits in the form of a version 4 GUID: the fixed 4 and the 0x8000 bit, which keeps the
// fourth group within 8000 to BFFF.
std::string NewGuidName()
{
    std::random_device device;
    std::mt19937_64 random((uint64_t{device()} << 32) ^ device());
    const uint64_t a = random();
    const uint64_t b = random();
    char text[48];
    std::snprintf(text, sizeof text, "%08X-%04X-4%03X-%04X-%012llX.MVD", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFF),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3FFF)),
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace

// Accepts 9216 bytes (one data block) up to 2056 x 1024 = 2105344 (2048 data blocks).
bool SizeValid(size_t size)
{
    return size > kTrailerSize && size % kBlock == 0 && DataBlocks(size) <= kTrailerEntries;
}

size_t DataBlocks(size_t size)
{
    // The test keeps the unsigned subtraction from wrapping for small sizes.
    return size > kTrailerSize ? (size - kTrailerSize) / kBlock : 0;
}

// Does not check the size: one below the trailer size would wrap the data length.
std::vector<uint8_t> Build(size_t size, const std::array<uint8_t, 4>& values)
{
    std::vector<uint8_t> image(size, 0);
    const size_t data = size - kTrailerSize;
    // Odd words get the values: bytes 4 to 7, 12 to 15 and so on.
    for (size_t word = 1; word * 4 + 4 <= data; word += 2)
        std::copy(values.begin(), values.end(), image.begin() + static_cast<std::ptrdiff_t>(word * 4));
    uint8_t* trailer = image.data() + data;
    for (size_t k = 0; k < DataBlocks(size); ++k)
        halvern::PutBe32(trailer + 4 * k, Crc16Ccitt(image.data() + k * kBlock, kBlock));
    return image;
}

std::vector<uint32_t> TrailerBlockCrcs(const std::vector<uint8_t>& image)
{
    std::vector<uint32_t> crcs;
    if (!SizeValid(image.size()))
        return crcs;
    const uint8_t* trailer = image.data() + image.size() - kTrailerSize;
    // 300 data blocks fill (300 + 255) / 256 = 2 trailer blocks.
    const size_t blocks = (DataBlocks(image.size()) + kEntriesPerBlock - 1) / kEntriesPerBlock;
    for (size_t k = 0; k < blocks; ++k)
        crcs.push_back(Crc16Ccitt(trailer + k * kBlock, kBlock));
    return crcs;
}

// For 300 data blocks the two CRCs go to entries 300 and 301, from byte 1200. With all 2048
// entries in use nothing is placed.
void PlaceTrailerBlockCrcs(uint8_t* trailer, size_t size, const std::vector<uint32_t>& crcs)
{
    const size_t first = DataBlocks(size);
    for (size_t k = 0; k < crcs.size() && first + k < kTrailerEntries; ++k)
        halvern::PutBe32(trailer + 4 * (first + k), crcs[k]);
}

FileResult WriteFile(const std::filesystem::path& folder, const std::vector<uint8_t>& image,
                     const std::wstring& replaced, std::wstring& path)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        std::filesystem::create_directories(folder, error);
    std::filesystem::path target;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 8 && file == nullptr; ++attempt) {
        target = folder / NewGuidName();
        file = std::fopen(target.c_str(), "wxb");  // exclusive: never over another box's file
        // Only a name already taken is worth another try; other errors would repeat.
        if (file == nullptr && !std::filesystem::exists(target, error))
            return FileResult::CreateFailed;
    }
    if (file == nullptr)
        return FileResult::NoName;
    const bool written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    // Buffered bytes may reach the disk only on closing, so a failed close counts as a failed
    // write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::filesystem::remove(target, error);
        return FileResult::CreateFailed;
    }
    // The image it replaces would otherwise stay in the folder for ever.
    if (!replaced.empty() && platform::PathFromWide(replaced) != target)
        std::filesystem::remove(platform::PathFromWide(replaced), error);
    path = platform::WideFromPath(target);
    return FileResult::Written;
}

}  // namespace CorrectionImage
