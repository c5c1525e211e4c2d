#pragma once
// The animated connection check as a list of steps: the texts the prompt shows with
// their pauses, and the boxes and lines marked one after the other along the chain
// from the first end box. The canvas plays the steps; the plan itself is headless.

#include "Vesperon/model/LargeScreenModel.h"

#include <string>
#include <vector>

namespace vesperon {

struct CheckStep {
    enum Kind {
        Text,        // show `text` in the prompt, then pause `ms`
        HidePrompt,  // the prompt steps aside while the chain is walked
        ShowPrompt,
        MarkBox,     // select and highlight box `index`, then pause `ms`
        MarkLine,    // select line `index` and draw it in its own colour, then pause `ms`
        Unselect,
        Close,       // the prompt closes after `ms`
    };
    Kind kind;
    std::wstring text;
    size_t index = kNoPosition;
    int ms = 0;
};

// The steps for `model` (its links must be current: Relink).
std::vector<CheckStep> PlanConnectionCheck(const LargeScreenModel& model);

}  // namespace vesperon
