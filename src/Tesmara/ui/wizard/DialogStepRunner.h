#pragma once
// Runs the wizard's steps as their dialogs, modally through the module's prompts
// (which a test answers).

#include "common/widgets/UserPrompts.h"
#include "Tesmara/wizard/IntelligentSettingWizard.h"

class QWidget;

namespace tesmara {


class DialogStepRunner final : public IWizardStepRunner {
public:
    DialogStepRunner(UserPrompts& prompts, QWidget* parent) : m_prompts(prompts), m_parent(parent) {}
    bool RunPolarityStep(PolarityStep& step) override;
    std::optional<uint16_t> RunScanIntervalStep() override;
    bool RunLineColourStep(LineColourStep& step) override;
    void RunFinishStep(IntelligentSettingWizard& wizard) override;

private:
    UserPrompts& m_prompts;
    QWidget* m_parent;
};

}  // namespace tesmara
