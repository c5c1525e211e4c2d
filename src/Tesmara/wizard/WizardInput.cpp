/*
 * Checks the first page's input and maps the module kind to its type numbers and pixel triple.
 * Check returns at the first failure, so the order of its tests decides which message the user
 * sees.
 */
#include "Tesmara/wizard/WizardInput.h"

namespace tesmara {

const wchar_t* WizardInput::Check(const std::vector<ChipRecord>& chips) const
{
    if (chips.empty())
        return L"IDS_MODULE_FIRSETDLG_CHIPLOADFAILED";
    if (horizontalPoints > kMaxSide || verticalPoints > kMaxSide)
        return L"IDS_MODULE_FIRSETDLG_MODULESIZEERROR";
    // Two allowed sides can still exceed the limit: 256 x 16 = 4096 passes, 256 x 17 = 4352 fails.
    // A zero side gives 0 points.
    const uint64_t points = uint64_t(horizontalPoints) * verticalPoints;
    if (points == 0 || points > kMaxPoints)
        return L"IDS_MODULE_FIRSETDLG_POINTSERROR";
    if (dataLineGroups == 0 || dataLineGroups > kMaxGroups)
        return L"IDS_MODULE_FIRSETDLG_GROUPSERROR";
    if (split) {
        const uint32_t divisor = SplitDivisor();
        const uint32_t side = splitMode == 0 ? verticalPoints : horizontalPoints;
        // A divisor of 0 (one group with row signal D) must skip the remainder, which would be
        // undefined. Mode 0 with 32 rows and 3 groups fails, since 32 % 3 = 2.
        if (divisor != 0 && side % divisor != 0)
            return splitMode == 0 ? L"IDS_MODULE_FIRSETDLG_UNSUPPORTHORZSPLIT" : L"IDS_MODULE_FIRSETDLG_UNSUPPORTVERTSPLIT";
    }
    return nullptr;
}

ModuleType WizardInput::Type() const
{
    switch (kind) {
    case ModuleKind::SingleColour:
        return {1, 0, 1};
    case ModuleKind::DoubleColour:
        return {2, 2, 2};
    case ModuleKind::Virtual:
        return {4, 3, 4};
    case ModuleKind::FullColour:
        break;
    }
    return {3, 1, 4};
}

std::array<uint32_t, 3> WizardInput::VirtualPixelTriple() const
{
    static constexpr std::array<std::array<uint32_t, 3>, 5> kTriples{
        {{0, 0, 0}, {1, 6, 7}, {1, 7, 6}, {2, 5, 8}, {2, 8, 5}}};
    // The mode is a plain int, so both ends are checked before it indexes the table.
    if (kind != ModuleKind::Virtual || virtualPixelMode < 0 || virtualPixelMode >= int(kTriples.size()))
        return {0, 0, 0};
    return kTriples[size_t(virtualPixelMode)];
}

}  // namespace tesmara
