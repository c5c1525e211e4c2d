/*
 * Derives what the layout page offers and shows from the tool mode, the walk flags and the walk's
 * progress. The functions keep no state; StatusTextKey chooses a text key, and StatusTextFallback
 * turns such a key into English text.
 */
#include "Tesmara/layout/LayoutCommandRules.h"

#include <cwchar>

namespace tesmara::layoutcommand {

// Relies on the numeric order of ToolMode: 6 to 8 give colours 0 to 2, so 7 gives 1, and other
// modes give -1.
int ViewColour(ToolMode mode)
{
    const int value = static_cast<int>(mode);
    return value >= 6 && value <= 8 ? value - 6 : -1;
}

int WalkingColour(ToolMode mode)
{
    const int value = static_cast<int>(mode);
    return value >= 13 && value <= 15 ? value - 13 : -1;
}

bool IsEnabled(int command, WalkFlags f)
{
    switch (command) {
    case kWholeWorkArea:
    case kClearWorkArea:
    case kAddCells:
    case kRemoveCells:
    case kBeginWalkArea:
    case kDecompose:
    case kRedView:
    case kGreenView:
    case kBlueView: return !f.finished && !f.manual;
    case kWalkMarker: return f.allowed && !f.finished && f.manual;
    case kStartWalking: return f.allowed && !f.finished && !f.manual;
    // Needs a walk to reset, either finished or in manual progress.
    case kResetWalk: return f.allowed && (f.finished || f.manual);
    case kWalkRed:
    case kWalkGreen:
    case kWalkBlue: return f.allowed && f.manual && !f.finished;
    // The starts of the page's walk of the first pass; a finished walk goes to the
    // test hardware with 65566 (the serial walking test).
    case kHardwareWalk: return (f.allowed && f.finished) || (!f.finished && !f.manual);
    case kClickWalk: return !f.finished && !f.manual;
    default: return false;
    }
}

int StatusRowPosition(const WalkProgress& p)
{
    // With perScan 8, step 9 shows 8 in the first pass but 1 once a pass is completed; step 4
    // shows 3 in both.
    return p.walkStep - 1 == p.perScan && p.completedPasses > 0 ? 1 : p.walkStep - 1;
}

const wchar_t* StatusTextKey(const WalkProgress& p)
{
    if (p.walkStep - 1 != p.perScan)
        return L"IDS_MODULE_EPSTATUS_BAR_EP_ING";
    const wchar_t* unsupported = L"IDS_MODULE_EPSTATUS_BAR_EP_NOSUPPORT";
    // Must precede the pass tests: with one scan, pass 0 is both first and last and would get the
    // mode 1 text.
    if (p.scans == 1)
        return p.modeMatched ? L"IDS_MODULE_EPSTATUS_BAR_EP_FINISH" : unsupported;
    if (p.completedPasses == 0)
        return p.modeMatched ? L"IDS_MODULE_EPSTATUS_BAR_EP_MODE1_FINISH" : unsupported;
    // With 4 scans, 0 completed passes give the mode 1 text, 3 the mode 2 text, and 1 or 2 the
    // scan row text, whatever modeMatched says.
    if (p.completedPasses == p.scans - 1)
        return p.modeMatched ? L"IDS_MODULE_EPSTATUS_BAR_EP_MODE2_FINISH" : unsupported;
    return L"IDS_MODULE_EPSTATUS_BAR_EP_SCANROW_POS";
}

const wchar_t* StatusTextFallback(const wchar_t* key)
{
    static const struct { const wchar_t* key; const wchar_t* text; } kTexts[] = {
        {L"IDS_MODULE_EPSTATUS_BAR_EP_ING", L"Walking point..."},
        {L"IDS_MODULE_EPSTATUS_BAR_EP_FINISH", L"Take the point is completed,clck Finish."},
        {L"IDS_MODULE_EPSTATUS_BAR_EP_NOSUPPORT", L"Not support the mode."},
        {L"IDS_MODULE_EPSTATUS_BAR_EP_MODE1_FINISH", L"Mode 1 completed,Click Finish."},
        {L"IDS_MODULE_EPSTATUS_BAR_EP_MODE2_FINISH", L"Mode 2 completed,Click Finish."},
        {L"IDS_MODULE_EPSTATUS_BAR_EP_SCANROW_POS", L"Scan walking point"},
    };
    // Compares contents, not pointers, so the key may come from elsewhere but must not be null. An
    // unknown key gives an empty text, never null.
    for (const auto& entry : kTexts)
        if (std::wcscmp(entry.key, key) == 0)
            return entry.text;
    return L"";
}

}  // namespace tesmara::layoutcommand
