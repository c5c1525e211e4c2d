#pragma once
// Step two: of the two states of bit 3 of the driver polarity, the user keeps the
// one in which the module is lighter.

#include "Tesmara/ui/wizard/PolarityStepDialog.h"

namespace tesmara {

class CISStepSecond final : public PolarityStepDialog {
public:
    CISStepSecond(PolarityStep& step, UserPrompts& prompts, QWidget* parent = nullptr);
};

}  // namespace tesmara
