#pragma once
// The chip library as the wizard's first page lists it: every driver and scan chip
// of ChipLib.xml, in file order. Layout:
//
//   <main><chip name="Driver|Scan"><item>
//     <Specification lang_zh-cn="..">text</Specification><Type>0</Type><Polarity>16</Polarity>
//   </item>...</chip>...</main>
//
// The name is the attribute "lang" + the active language suffix of the
// Specification element, else its text; an item without either is skipped. Type and
// Polarity are decimal (0 when missing).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tesmara {

struct ChipRecord {
    std::wstring specification;
    int32_t type = 0;
    int32_t scan = 0;  // 1 for an item of the chip element named "Scan"
    int32_t polarity = 0;
};

class ChipList {
public:
    // `languageSuffix` such as "_zh-cn". Empty when the file cannot be read.
    static std::vector<ChipRecord> Load(const std::filesystem::path& file, const std::wstring& languageSuffix);
    // The value "active" of section "language" of runinfo.ini in the program folder,
    // "_zh-cn" when it is missing.
    static std::wstring ActiveLanguageSuffix();
};

}  // namespace tesmara
