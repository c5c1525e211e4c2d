/*
 * Shows one row per data line, with a button that lights the line and a box for the colour seen. A
 * box change goes straight into the LineColourStep, so the step and not the dialog holds the
 * answers when Next is pressed. The dialog keeps references to the step and the prompts, which
 * must outlive it.
 */
#include "Tesmara/ui/wizard/CISStepFour.h"

#include "common/widgets/UserPrompts.h"
#include "Tesmara/ui/wizard/StepTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tesmara {

CISStepFour::CISStepFour(LineColourStep& step, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_step(step),
      m_prompts(prompts),
      m_next(new QPushButton(StepText(L"IDS_MODULE_STEP1DLG_NEXT"), this))
{
    setWindowTitle(StepText(L"IDS_MODULE_STEP4DLG_TITLE"));
    auto* layout = new QGridLayout(this);
    auto* prompt = new QLabel(StepText(L"IDS_MODULE_STEP4DLG_OPERATORPROMPT"), this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt, 0, 0, 1, 3);
    // The order of this list is the colour number, as the box index goes to SetColour and comes
    // from Colour unchanged: red 0, green 1, blue 2, black 3.
    const QStringList colours{StepText(L"IDS_MODULE_STEP4DLG_REDCOLOR"), StepText(L"IDS_MODULE_STEP4DLG_GREENCOLOR"),
                              StepText(L"IDS_MODULE_STEP4DLG_BLUECOLOR"), StepText(L"IDS_MODULE_STEP4DLG_BLACKCOLOR")};
    for (int i = 0; i < LineColourStep::kLines; ++i) {
        auto* button = new QPushButton(QString::number(i + 1), this);
        auto* box = new QComboBox(this);
        box->addItems(colours);
        box->setCurrentIndex(step.Colour(i));
        m_lineButtons[size_t(i)] = button;
        m_colours[size_t(i)] = box;
        layout->addWidget(button, i + 1, 0);
        layout->addWidget(new QLabel(StepText(L"IDS_MODULE_STEP4DLG_SHOWSTATUS"), this), i + 1, 1);
        layout->addWidget(box, i + 1, 2);
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (m_step.ShowLine(i + 1) == SendResult::Refused)
                m_prompts.Tell(this, StepText(L"IDS_MODULE_FIRSETDLG_CONNFAILED"));
        });
        // Connected after setCurrentIndex, so loading the starting colour does not write back into
        // the step.
        connect(box, &QComboBox::currentIndexChanged, this, [this, i](int colour) { m_step.SetColour(i, colour); });
    }
    auto* cancel = new QPushButton(StepText(L"IDS_MODULE_STEP1DLG_CANCEL"), this);
    layout->addWidget(m_next, LineColourStep::kLines + 1, 1);
    layout->addWidget(cancel, LineColourStep::kLines + 1, 2);
    connect(m_next, &QPushButton::clicked, this, &CISStepFour::OnNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CISStepFour::OnNext()
{
    // Only the verdict of Finish counts here. Both lists are dropped; the wizard calls Finish
    // again on the same step to get them.
    std::vector<int> colours;
    std::vector<uint8_t> order;
    if (!m_step.Finish(colours, order)) {
        m_prompts.Tell(this, StepText(L"IDS_MODULE_STEP4DLG_ERROR"));
        return;
    }
    accept();
}

}  // namespace tesmara
