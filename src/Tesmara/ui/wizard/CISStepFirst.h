#pragma once
// Step one: the module is lit in one of the two states of bit 1 of the driver
// polarity; "Retry" switches it whichever is chosen.

#include "Tesmara/ui/wizard/PolarityStepDialog.h"

namespace tesmara {

class CISStepFirst final : public PolarityStepDialog {
public:
    CISStepFirst(PolarityStep& step, UserPrompts& prompts, QWidget* parent = nullptr);
};

}  // namespace tesmara
