#pragma once
// The choice lists of the box settings page that follow from other choices: the
// refresh frequencies of a frame rate and refresh multiple, and the duty ratios of a
// scan clock divider with the one chosen by default.

#include <cstdint>
#include <string>
#include <vector>

namespace caltrin {

struct DutyEntry {
    std::wstring text;  // "%.2f" of k / n
    uint16_t numerator = 0;
};

class DisplayChoices {
public:
    // b, 2b, 3b, ... with b = frame rate x multiple, each a 16-bit value (so at most
    // 65535); empty when b is 0 or does not fit.
    static std::vector<uint16_t> RefreshFrequencies(uint16_t frameRate, uint16_t refreshMultiple);
    // k / n for k = 1 .. n-1.
    static std::vector<DutyEntry> DutyEntries(uint16_t divider);
    // The entry chosen by default: 0.60 for 5, 0.50 for 6, 0.57 for 7, else n / 2;
    // -1 when the list has no such entry.
    static int DefaultDutyIndex(uint16_t divider);
};

}  // namespace caltrin
