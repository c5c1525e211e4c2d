/*
 * Supplies the shared polarity dialog with the step-two text keys and asks for no Retry button, so
 * RetryButton() stays null.
 */
#include "Tesmara/ui/wizard/CISStepSecond.h"

namespace tesmara {

CISStepSecond::CISStepSecond(PolarityStep& step, UserPrompts& prompts, QWidget* parent)
    : PolarityStepDialog(step, prompts,
                         {L"IDS_MODULE_STEP2DLG_TITLE", L"IDS_MODULE_STEP2DLG_PROMPT", L"IDS_MODULE_STEP2DLG_STATUS1",
                          L"IDS_MODULE_STEP2DLG_STATUS2"},
                         false, parent)
{
}

}  // namespace tesmara
