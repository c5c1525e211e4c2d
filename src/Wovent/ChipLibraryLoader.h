#pragma once
// Reads the chip library (root "main", "chip" elements named "Scan" for scan chips
// and anything else for driver chips, "item" elements with "Specification", "Type"
// and "Polarity"). A missing or malformed file gives an empty list; an item whose
// Specification is present but empty is skipped; a number an item lacks keeps the
// value of the item before it (0 for the first).

#include "Wovent/ChipRecord.h"

#include <string>
#include <vector>

namespace wovent {

class ChipLibraryLoader {
public:
    static std::vector<ChipRecord> Load(const std::wstring& path);
    // The chip library (the user's Modules/Fennick/ChipLib.xml, else the shipped one).
    static std::wstring DefaultPath();
};

}  // namespace wovent
