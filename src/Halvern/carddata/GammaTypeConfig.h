#pragma once
// The two gamma type files of the module folder ("config.xml" is list 1,
// "GMAConfig.xml" list 2) and the services over them. A receiving card takes its
// gamma as three register codes whose meaning depends on the card's list; the
// operator chooses per colour a type ("A", "B" with a start gray point, or
// "Custom") and a gamma value text, which are turned into the codes of each card's
// own list when the gamma is written.
//
// File form: a root "gma" with "type" entries (val, name, startgraypoint); an entry
// other than "Custom" holds "item" codes and then a run "rangemin".."rangemax" of
// consecutive codes whose gamma values step by 0.1; "Custom" holds one "item".

#include "Halvern/carddata/GammaCodeText.h"

#include <cstdint>
#include <set>
#include <string>

namespace gamma_types {

// Reads one file into `list` (emptied first) and adds every code to `codes` (never
// emptied). False when the file cannot be read or parsed, when a run's code count
// disagrees with its gamma steps, or when a "Custom" entry has no item; the entries
// read before the fault stay. An entry without its run ends the reading with true.
bool ReadGammaTypeFile(const std::wstring& path, GammaTypeList& list, std::set<int32_t>& codes);

// Loads both files of `moduleFolder` (ends with '/') into the module-wide lists and
// code sets; the result of list 1's reading.
bool LoadGammaTypeConfig(const std::wstring& moduleFolder);
bool LoadGMAConfig(const std::wstring& moduleFolder);

// Colour types as the gamma dialog's type rows give them.
enum ColourType : int32_t { kTypeA = 0, kTypeB = 1, kTypeCustom = 2 };

struct ColourChoice {
    std::wstring text;         // "2.2"
    int32_t type = kTypeA;     // a ColourType; any other value leaves the output
    int32_t startGrayPoint = 0;
};

// The codes of three choices in `list` for a card whose B value is `bValue`
// (clamped to 10..16). An output whose colour finds no match keeps its content.
void LookupGammaEntry(const GammaTypeList& list, const ColourChoice (&choices)[3], int32_t bValue, uint8_t (&codes)[3]);
// Over the module-wide list 1 or 2 (a private copy); any other number does nothing.
void LookupGammaEntry(uint16_t listNumber, const ColourChoice (&choices)[3], int32_t bValue, uint8_t (&codes)[3]);

// True when all three codes belong to list 1 or 2; false for any other list.
bool AreGammaCodesKnown(uint16_t first, uint16_t listNumber, uint16_t second, uint16_t third);

}  // namespace gamma_types
