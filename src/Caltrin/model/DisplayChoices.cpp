/*
 * Computes the choice lists from plain numbers, without any state; the default duty is searched in
 * the same list DutyEntries builds, so its index fits that list.
 */
#include "Caltrin/model/DisplayChoices.h"

#include <cstdio>

namespace caltrin {

std::vector<uint16_t> DisplayChoices::RefreshFrequencies(uint16_t frameRate, uint16_t refreshMultiple)
{
    std::vector<uint16_t> out;
    const uint32_t base = uint32_t{frameRate} * refreshMultiple;
    if (base == 0)
        return out;
    // The 32-bit counter can pass 65535 and end the loop; a base of 120 gives 120 to 65520.
    for (uint32_t v = base; v <= 0xFFFF; v += base)
        out.push_back(static_cast<uint16_t>(v));
    return out;
}

std::vector<DutyEntry> DisplayChoices::DutyEntries(uint16_t n)
{
    std::vector<DutyEntry> out;
    for (uint16_t k = 1; k < n; ++k) {
        wchar_t text[16];
        std::swprintf(text, 16, L"%.2f", static_cast<double>(k) / n);
        out.push_back({text, k});
    }
    return out;
}

int DisplayChoices::DefaultDutyIndex(uint16_t n)
{
    // A divider of 8 gives numerator 4, at index 3; below 2 the list is empty and the result is
    // -1.
    const uint16_t k = n == 5 ? 3 : n == 6 ? 3 : n == 7 ? 4 : static_cast<uint16_t>(n / 2);
    const std::vector<DutyEntry> entries = DutyEntries(n);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].numerator == k)
            return static_cast<int>(i);
    return -1;
}

}  // namespace caltrin
