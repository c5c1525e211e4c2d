#pragma once
// Step four of the intelligent-setting wizard: buttons "1" to "4" light one data
// line each, and beside each a box says which colour the line shows (red, green,
// blue, or black for a line not used). "Next" refuses while every line is black.

#include "common/widgets/UserPrompts.h"
#include "Tesmara/wizard/LineColourStep.h"

#include <QDialog>

#include <array>

class QComboBox;
class QPushButton;

namespace tesmara {


class CISStepFour final : public QDialog {
public:
    CISStepFour(LineColourStep& step, UserPrompts& prompts, QWidget* parent = nullptr);
    QPushButton* LineButton(int index) const { return m_lineButtons[size_t(index)]; }
    QComboBox* ColourBox(int index) const { return m_colours[size_t(index)]; }
    QPushButton* NextButton() const { return m_next; }

private:
    void OnNext();

    LineColourStep& m_step;
    UserPrompts& m_prompts;
    std::array<QPushButton*, LineColourStep::kLines> m_lineButtons{};
    std::array<QComboBox*, LineColourStep::kLines> m_colours{};
    QPushButton* m_next;
};

}  // namespace tesmara
