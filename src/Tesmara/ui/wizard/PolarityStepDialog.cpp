/*
 * Puts a PolarityStep behind two radio buttons, plus a Retry button where asked for. A click on
 * one of these calls the step first and then After(), which redraws the radio buttons from the
 * step and reports a refused command. The step holds the state and the buttons mirror it, so the
 * dialog has no value to hand back when Next or Cancel closes it.
 */
#include "Tesmara/ui/wizard/PolarityStepDialog.h"

#include "common/widgets/UserPrompts.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/wizard/StepTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tesmara {

PolarityStepDialog::PolarityStepDialog(PolarityStep& step, UserPrompts& prompts, const Keys& keys, bool withRetry,
                                       QWidget* parent)
    : QDialog(parent),
      m_step(step),
      m_prompts(prompts),
      m_prompt(new QLabel(StepText(keys.prompt), this)),
      m_status1(new QRadioButton(StepText(keys.status1), this)),
      m_status2(new QRadioButton(StepText(keys.status2), this)),
      m_next(new QPushButton(StepText(L"IDS_MODULE_STEP1DLG_NEXT"), this)),
      m_cancel(new QPushButton(StepText(L"IDS_MODULE_STEP1DLG_CANCEL"), this))
{
    setWindowTitle(StepText(keys.title));
    m_prompt->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    if (withRetry) {
        m_retry = new QPushButton(StepText(L"IDS_MODULE_STEP1DLG_RETRY"), this);
        buttons->addWidget(m_retry);
        connect(m_retry, &QPushButton::clicked, this, [this] { After(m_step.Retry()); });
    }
    buttons->addStretch();
    buttons->addWidget(m_next);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_status1);
    layout->addWidget(m_status2);
    layout->addLayout(buttons);
    ShowState();
    // These use clicked, which Qt does not emit for setChecked, so ShowState() can set the buttons
    // without sending another command.
    connect(m_status1, &QRadioButton::clicked, this, [this] { After(m_step.ChooseStatus1()); });
    connect(m_status2, &QRadioButton::clicked, this, [this] { After(m_step.ChooseStatus2()); });
    connect(m_next, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PolarityStepDialog::ShowState()
{
    m_status1->setChecked(m_step.Status1());
    m_status2->setChecked(!m_step.Status1());
}

void PolarityStepDialog::After(SendResult result)
{
    // Redrawn after a refusal too: the click has already moved the radio button, and the step
    // knows which state holds.
    ShowState();
    if (result == SendResult::Refused)
        m_prompts.Tell(this, StepText(L"IDS_MODULE_FIRSETDLG_CONNFAILED"));
}

}  // namespace tesmara
