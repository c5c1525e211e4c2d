#pragma once
// What the user enters on the wizard's first page, its checks before the test
// sequence starts, and the module type table.

#include "Tesmara/wizard/ChipList.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tesmara {

enum class ModuleKind { SingleColour, FullColour, DoubleColour, Virtual };

struct ModuleType {
    uint32_t colourCount;
    uint32_t typeCode;
    uint32_t lineWidth;
};

struct WizardInput {
    static constexpr uint32_t kMaxSide = 256;
    static constexpr uint32_t kMaxPoints = 4096;
    static constexpr uint32_t kMaxGroups = 32;

    uint32_t horizontalPoints = 16;
    uint32_t verticalPoints = 16;
    uint32_t dataLineGroups = 2;
    uint32_t virtualPointPosition = 0;
    uint32_t virtualPointLength = 0;
    std::wstring scanChip;         // the text of the scan chip selection
    ModuleKind kind = ModuleKind::FullColour;
    int virtualPixelMode = 0;      // 0 to 4
    bool rowSignalD = false;       // "Use row signal D,twice pixel height"
    bool split = false;            // split the module by its data line groups
    bool colourSwap = false;
    uint16_t copyMode = 0;         // 0 left, 1 top, 2 right, 3 bottom
    int splitMode = 0;             // 0 horizontal, 1 vertical
    // The socket file (.mjk) of the pin library the module's socket is taken from, so
    // that the module fits the hub boards made of it; empty: the module designer lays
    // out a socket of its own.
    std::wstring socketFile;

    // The language key of the first check that fails, or null. `chips` is the
    // loaded chip library.
    const wchar_t* Check(const std::vector<ChipRecord>& chips) const;

    ModuleType Type() const;
    // (0, 0, 0) unless virtual; then by the virtual pixel mode.
    std::array<uint32_t, 3> VirtualPixelTriple() const;
    // The groups a split divides by: half of them with row signal D (0 when there is
    // only one group).
    uint32_t SplitDivisor() const { return rowSignalD ? dataLineGroups / 2 : dataLineGroups; }
    // Whether the component file carries its parameter block.
    bool HasParameterBlock() const { return split || dataLineGroups == 1; }
};

}  // namespace tesmara
