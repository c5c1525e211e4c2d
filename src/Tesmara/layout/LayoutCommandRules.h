#pragma once
// The layout canvas's commands as rules without a window: the tool modes, when each
// toolbar command is enabled, the order the enable states go to the toolbar in, and
// which status sentence the walking-point timer shows.
//
// The enable rules read three flags: the walk is finished (F), the canvas is in
// manual walking-point mode (M: the walk group list came from the hardware and the
// points are designated one by one), and walking points is available (A: the module
// is defined and its socket design complete, so the walking point can address it).
//
//   65551-65557, 65563, 65564  work area, decomposition, colour views   not F, not M
//   65558  walk marker                                                   A, not F, M
//   65559  start walking (lights the first point)                        A, not F, not M
//   65565  reset the walk                                                A, F or M
//   65560-65562, 65567  manual walking tools                             A, M, not F
//   65566  the walking test on the test hardware                         A, F
//
// The page's own walk of the first pass starts with 65566 (through the controller
// manager) or 65567 (by clicks alone): those two buttons are enabled like every other
// start of a walk, while the walk is neither finished nor walked point by point; once
// the walk is finished, 65566 runs the walking test on the test hardware instead.

#include <array>

namespace tesmara::layoutcommand {

constexpr int kWholeWorkArea = 65551;
constexpr int kAddCells = 65552;
constexpr int kBeginWalkArea = 65553;
constexpr int kDecompose = 65554;
constexpr int kRedView = 65555;
constexpr int kGreenView = 65556;
constexpr int kBlueView = 65557;
constexpr int kWalkMarker = 65558;
constexpr int kStartWalking = 65559;
constexpr int kWalkRed = 65560;
constexpr int kWalkGreen = 65561;
constexpr int kWalkBlue = 65562;
constexpr int kClearWorkArea = 65563;
constexpr int kRemoveCells = 65564;
constexpr int kResetWalk = 65565;
constexpr int kHardwareWalk = 65566;
constexpr int kClickWalk = 65567;

// The seventeen canvas commands in the order their states go to the toolbar.
inline constexpr std::array<int, 17> kToolbarOrder{
    kWholeWorkArea, kClearWorkArea, kAddCells, kRemoveCells, kBeginWalkArea, kDecompose,
    kRedView,       kGreenView,     kBlueView, kWalkMarker,  kStartWalking,  kResetWalk,
    kHardwareWalk,  kWalkRed,       kWalkGreen, kWalkBlue,   kClickWalk};

// What a click and the keys do, and what the last command left.
enum class ToolMode : int {
    None = -1,
    WholeArea = 0,
    ClearedArea = 1,
    AddCells = 2,
    RemoveCells = 3,
    WalkArea = 4,
    Decomposed = 5,
    RedView = 6,
    GreenView = 7,
    BlueView = 8,
    WalkFromView = 10,
    WalkReset = 11,
    HardwareTest = 12,
    WalkRed = 13,
    WalkGreen = 14,
    WalkBlue = 15,
};

// The colour 0-2 a single-colour view or a manual walking tool works on, or -1.
int ViewColour(ToolMode mode);
int WalkingColour(ToolMode mode);

struct WalkFlags {
    bool finished = false;  // F
    bool manual = false;    // M
    bool allowed = false;   // A
};

// Whether the command is enabled; false for an id that is not a canvas command.
bool IsEnabled(int command, WalkFlags flags);

// What the walking-point timer reads of the walk of the first pass.
struct WalkProgress {
    int walkStep = 1;         // the next point number
    int perScan = 0;          // points of one scan-row pass (0 without a walk)
    int completedPasses = 0;  // row starts taken
    int scans = 1;
    int group = 0;
    bool modeMatched = false;  // the first pass can be generated from
};
// The row position the status strip shows.
int StatusRowPosition(const WalkProgress& progress);
// The key of the status sentence (IDS_MODULE_EPSTATUS_BAR_...).
const wchar_t* StatusTextKey(const WalkProgress& progress);
// The sentence in the language of the module, the English one without a language.
const wchar_t* StatusTextFallback(const wchar_t* key);

}  // namespace tesmara::layoutcommand
