/*
 * Supplies the shared polarity dialog with the step-one text keys and turns its Retry button on;
 * the behaviour stays in the base class.
 */
#include "Tesmara/ui/wizard/CISStepFirst.h"

namespace tesmara {

CISStepFirst::CISStepFirst(PolarityStep& step, UserPrompts& prompts, QWidget* parent)
    : PolarityStepDialog(step, prompts,
                         {L"IDS_MODULE_STEP1DLG_TITLE", L"IDS_MODULE_STEP1DLG_PROMPT", L"IDS_MODULE_STEP1DLG_STATUS1",
                          L"IDS_MODULE_STEP1DLG_STATUS2"},
                         true, parent)
{
}

}  // namespace tesmara
