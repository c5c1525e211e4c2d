#pragma once
// The dialog of steps one and two of the intelligent-setting wizard: a prompt, the
// two states of one polarity bit as radio buttons (step one also has "Retry"), Next
// and Cancel, over the step's logic. A command the controller manager does not take
// is reported ("Communication failure") and the step stays open.

#include "common/widgets/UserPrompts.h"
#include "Tesmara/wizard/PolarityStep.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace tesmara {


class PolarityStepDialog : public QDialog {
public:
    struct Keys {
        const wchar_t* title;
        const wchar_t* prompt;
        const wchar_t* status1;
        const wchar_t* status2;
    };

    QRadioButton* Status1Button() const { return m_status1; }
    QRadioButton* Status2Button() const { return m_status2; }
    QPushButton* RetryButton() const { return m_retry; }  // null in step two
    QPushButton* NextButton() const { return m_next; }
    QPushButton* CancelButton() const { return m_cancel; }
    QLabel* Prompt() const { return m_prompt; }

protected:
    PolarityStepDialog(PolarityStep& step, UserPrompts& prompts, const Keys& keys, bool withRetry, QWidget* parent);

private:
    void After(SendResult result);
    void ShowState();

    PolarityStep& m_step;
    UserPrompts& m_prompts;
    QLabel* m_prompt;
    QRadioButton* m_status1;
    QRadioButton* m_status2;
    QPushButton* m_retry = nullptr;
    QPushButton* m_next;
    QPushButton* m_cancel;
};

}  // namespace tesmara
