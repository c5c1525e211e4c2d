#include "ModuleSerialNumbers.h"

#include <algorithm>
#include <cctype>

namespace korvane {

ModuleSerialNumbers::Result ModuleSerialNumbers::Assign(const std::string& boxNumber, correction::BoxLayout& box)
{
    if (boxNumber.size() != kBoxNumberLength ||
        !std::all_of(boxNumber.begin(), boxNumber.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return Result::BadBoxNumber;
    if (box.ModuleCount() > kMaxModules)
        return Result::TooManyModules;
    // Counting on the 16-digit number keeps its leading zeros when the first digit
    // is lent a 1 for the count and given back afterwards.
    std::string text = boxNumber + "0000";
    const bool lent = text[0] == '0';
    if (lent)
        text[0] = '1';
    uint64_t n = std::stoull(text);
    for (correction::BoxModuleRow& row : box.rows) {
        for (correction::BoxModule& module : row.modules) {
            module.serial = std::to_string(++n);
            if (lent)
                module.serial[0] = '0';
        }
    }
    return Result::Assigned;
}

}  // namespace korvane
