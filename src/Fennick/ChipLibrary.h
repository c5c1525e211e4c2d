#pragma once
// The chip library file (Modules/Fennick/ChipLib.xml) as the chip editor changes
// it: root "main", "chip" elements named "Driver" or "Scan", each with "item"
// elements holding "Specification" (the chip name), "Type" and "Polarity". Every
// change is written to the file at once; a change that cannot be written is taken
// back, so the list never shows what the file does not hold.

#include "common/XmlDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fennick {

struct ChipRecord {
    std::wstring name;
    int32_t type = 0;
    bool isScan = false;
    int32_t polarity = 0;
};

class ChipLibrary {
public:
    // Polarity bits the editor shows and sets, per library.
    static constexpr int32_t kDriverBits = 0x2 | 0x4 | 0x8;  // serial data, latch, OE
    static constexpr int32_t kScanBits = 0x1 | 0x10 | 0x20;  // decode/shift, scan data, scan latch

    // Driver polarity from the three driver selections (0 low, 1 high, -1 none).
    static int32_t DriverPolarity(int data, int latch, int oe);
    // Scan polarity; a decode/shift selection of "low" leaves the two others low.
    static int32_t ScanPolarity(int decode, int scanData, int scanLatch);
    // The new polarity of a modified chip: the bits the editor sets from `composed`,
    // every other bit as the chip had it (the library holds bits the editor does
    // not show, such as those of the "Direct output" scan chips).
    static int32_t MergePolarity(bool scan, int32_t old, int32_t composed);

    // Reads the file; false (and an empty list) when it is missing or malformed.
    // Changes are written to `savePath` (empty: the file read).
    bool Load(const std::wstring& path, const std::wstring& savePath = {});
    const std::vector<ChipRecord>& Records() const { return m_records; }
    const ChipRecord* Find(const std::wstring& name) const;

    // Each is written to the file; false when the change was refused or could not
    // be written (the file and the records then stay as they were).
    bool AddChip(bool scan, const std::wstring& name, int32_t type, int32_t polarity);
    bool ModifyChip(const std::wstring& oldName, const std::wstring& newName, int32_t type, int32_t polarity);
    bool DeleteChip(const std::wstring& name);

private:
    bool EnterMain();
    bool FindItem(const std::wstring& name);
    bool Commit(const std::wstring& before);
    void Restore(const std::wstring& before);

    std::wstring m_path;
    CXmlDocument m_doc;
    std::vector<ChipRecord> m_records;
};

}  // namespace fennick
