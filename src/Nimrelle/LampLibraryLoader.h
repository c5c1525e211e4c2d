#pragma once
// Reads the lamp library (root "main", "light" elements with "FileName", "XLen",
// "YLen", "RGBType", "AttachComment" and "ControlAttribute"). A missing or malformed
// file gives an empty list; a number a lamp lacks keeps the value of the lamp
// before it (0 for the first); a text it lacks is empty.

#include "Nimrelle/LampRecord.h"

#include <string>
#include <vector>

namespace nimrelle {

class LampLibraryLoader {
public:
    static std::vector<LampRecord> Load(const std::wstring& path);
    // The lamp library (the user's Modules/Oakhurn/lightlibconfig.xml, else the shipped one).
    static std::wstring DefaultPath();
};

}  // namespace nimrelle
