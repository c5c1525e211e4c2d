#pragma once
// The checks of a box's module chains before it is saved or sent: every module of
// a chain must match its plug's signal, the chain's driver type and scan rows, and
// the rows the chain drives must stay within the load range of its scan rows. A
// failing module is marked with its error kind, which the canvas paints.

#include "Caltrin/model/BoxLayout.h"

#include <cstdint>
#include <string>

namespace caltrin {

class BoxChainCheck {
public:
    enum ErrorKind : uint16_t { NoError = 0, PlugSignal = 1, DriverType = 2, ScanRows = 3, LoadRange = 4 };

    // The message of an error kind ("" for none).
    static std::wstring Message(uint16_t kind);
    // The load limit for the scan rows `valueB` of a chain's first module.
    static uint32_t LoadLimit(int valueB);

    // Runs the checks over the HUB plugs with a chain (RebuildChains first); sets
    // the layout's scan value and every plug's load value. The first failing module
    // (or every module of a chain out of the load range) is marked. True when all
    // passed; `failed` then 0, else the error kind.
    static bool CheckChains(BoxLayout& layout, uint16_t* failed = nullptr);
    // The largest chain load, undivided sums over the first non-zero scan rows, in
    // blocks of 32 rows (rounded up); 0 without such a divisor.
    static uint16_t ChainLoadBlocks(const BoxLayout& layout);

    // Values of the first placed module.
    static int FirstModuleLetter(const BoxLayout& layout);  // -1 with no module
    static int TestFirstModuleValueJ(const BoxLayout& layout);
    static int FirstModuleValueGJ(const BoxLayout& layout);
};

}  // namespace caltrin
