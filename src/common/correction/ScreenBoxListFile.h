#pragma once
// The box serial-number list of one sending-card port (".SNL"), XML in UTF-8
// without byte-order mark, one element per line; the port is not recorded:
//
//   <ScreenBoxSNList Version="1.0">
//   <Item>12-digit box number</Item>      one per box, in the order of the port
//   </ScreenBoxSNList>

#include <filesystem>
#include <string>
#include <vector>

namespace correction {

class ScreenBoxListFile {
public:
    // Empty when the document cannot be built.
    static std::wstring Compose(const std::vector<std::wstring>& numbers);
    // False when the file is read-only, the document cannot be built or the write
    // fails; the old file is then as it was.
    static bool Write(const std::filesystem::path& file, const std::vector<std::wstring>& numbers);
    // The texts of the Items after the root; false (numbers untouched) when the file
    // cannot be read or parsed, has another root or no Item.
    static bool Read(const std::filesystem::path& file, std::vector<std::wstring>& numbers);
};

}  // namespace correction
