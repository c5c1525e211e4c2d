/*
 * Turns each step request of the wizard into a dialog on the stack, runs it through the prompts
 * and translates the dialog result into the step's answer. The polarity and colour choices stay in
 * the step objects passed by reference; the scan interval comes back as a value.
 */
#include "Tesmara/ui/wizard/DialogStepRunner.h"

#include "common/widgets/UserPrompts.h"
#include "Tesmara/ui/wizard/CISSteThree.h"
#include "Tesmara/ui/wizard/CISStepFirst.h"
#include "Tesmara/ui/wizard/CISStepFour.h"
#include "Tesmara/ui/wizard/CISStepSecond.h"
#include "Tesmara/ui/wizard/CISStepSix.h"

namespace tesmara {

bool DialogStepRunner::RunPolarityStep(PolarityStep& step)
{
    if (step.StepKind() == PolarityStep::Kind::First) {
        CISStepFirst dialog(step, m_prompts, m_parent);
        return m_prompts.Run(dialog) == QDialog::Accepted;
    }
    CISStepSecond dialog(step, m_prompts, m_parent);
    return m_prompts.Run(dialog) == QDialog::Accepted;
}

std::optional<uint16_t> DialogStepRunner::RunScanIntervalStep()
{
    CISSteThree dialog(m_parent);
    // Any result but Accepted gives an empty optional, on which the wizard cleans up and ends the
    // run.
    if (m_prompts.Run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.ScanInterval();
}

bool DialogStepRunner::RunLineColourStep(LineColourStep& step)
{
    CISStepFour dialog(step, m_prompts, m_parent);
    return m_prompts.Run(dialog) == QDialog::Accepted;
}

void DialogStepRunner::RunFinishStep(IntelligentSettingWizard& wizard)
{
    CISStepSix dialog(wizard, m_prompts, m_parent);
    // The result is not needed, as the wizard does nothing more after this step.
    m_prompts.Run(dialog);
}

}  // namespace tesmara
