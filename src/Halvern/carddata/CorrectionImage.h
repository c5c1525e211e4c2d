#pragma once
// The correction (verify) data image of a box: 32-bit words alternating 0 and the
// four correction bytes, then an 8192-byte trailer of 2048 big-endian entries, the
// CRC-16 of each 1024-byte data block, the rest 0:
//
//   0 ........................ N-8192 ............ N
//   | 0 v v v v 0 v v v v ...  | crc0 crc1 ... 0 0 |
//
// The trailer's own blocks that hold entries get a CRC each; the cards compare
// those with what they compute, and the sent trailer carries them behind the data
// entries. The image is kept as a file under a unique name in the verify folder.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace CorrectionImage {

constexpr size_t kTrailerSize = 8192;
constexpr size_t kBlock = 1024;

// At least one data block, whole blocks, and no more data blocks than trailer entries.
bool SizeValid(size_t size);
size_t DataBlocks(size_t size);
std::vector<uint8_t> Build(size_t size, const std::array<uint8_t, 4>& values);
// The CRCs of the trailer blocks that hold entries (ceil(data blocks / 256)).
std::vector<uint32_t> TrailerBlockCrcs(const std::vector<uint8_t>& image);
// Puts the trailer-block CRCs into a trailer, from the entry behind the data entries on.
void PlaceTrailerBlockCrcs(uint8_t* trailer, size_t size, const std::vector<uint32_t>& crcs);

enum class FileResult { Written, NoName, CreateFailed };
// Writes the image under a new unique name in `folder` (created when missing) and
// removes the file it replaces; `path` gets the new path.
FileResult WriteFile(const std::filesystem::path& folder, const std::vector<uint8_t>& image,
                     const std::wstring& replaced, std::wstring& path);

}  // namespace CorrectionImage
