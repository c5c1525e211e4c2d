#pragma once
// The display text of three gamma register codes. What a code means comes from the
// two gamma type lists (list 1 and list 2), which the plug-in loads once from its
// gamma type files; until then the lists are empty and every code is unknown.

#include <cstdint>
#include <string>
#include <vector>

struct GammaItem {
    std::wstring text;      // the gamma value ("2.2"), or a custom item's text
    std::wstring codeText;  // the register code as written
    int32_t code = 0;
};

struct GammaTypeEntry {
    std::vector<GammaItem> items;
    std::wstring name;  // "A", "B", "Custom"
    int32_t typeValue = 0;
    int32_t startGrayPoint = 0;
};

using GammaTypeList = std::vector<GammaTypeEntry>;

// The module-wide lists 1 and 2; any other number is ignored.
void SetGammaTypeList(int listNumber, GammaTypeList list);
// A private copy of list 1 or 2 (empty for any other number): callers on worker
// threads work on their copy while the lists may be loaded again.
GammaTypeList GammaTypeListCopy(int listNumber);

// Replaces or extends `text` with the names of the three codes in the list, for
// example "A2.2,A2.2,A2.2" or "B(2.5,4),B(2.5,4),Custom". A colour whose code is not
// in the list adds nothing (a missing red code keeps the text's previous content in
// front); with none of the three found the text stays as given. A list number other
// than 1 or 2 empties the text.
void FormatGammaCodeText(std::wstring& text, uint16_t listNumber, uint16_t red, uint16_t green, uint16_t blue);
void FormatGammaCodeText(std::wstring& text, const GammaTypeList& list, uint16_t red, uint16_t green, uint16_t blue);
