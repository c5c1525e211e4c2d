#pragma once
// Step six of the intelligent-setting wizard: the module shows the finished layout;
// "Finish" saves the box component file under a name of the user's choice and
// announces the copy to the box designer. A copy that cannot be saved is reported
// and the step stays open; Cancel leaves the temporary files as they are. "Range"
// lets the user choose the module's real points in the module range dialog: the
// module designer writes the module file of that range (notification 33, the dialog
// as second parameter) and the wizard rewrites and announces the component file
// with the range's width and height.

#include "common/widgets/UserPrompts.h"
#include <QDialog>

class QPushButton;

namespace tesmara {

class IntelligentSettingWizard;

class CISStepSix final : public QDialog {
public:
    CISStepSix(IntelligentSettingWizard& wizard, UserPrompts& prompts, QWidget* parent = nullptr);
    QPushButton* FinishButton() const { return m_finish; }
    QPushButton* RangeButton() const { return m_range; }

    // "Box component file (.MHR)|*.MHR||" as a Qt file filter.
    static QString QtFilter(const QString& filter);

private:
    void OnFinish();
    void OnRange();

    IntelligentSettingWizard& m_wizard;
    UserPrompts& m_prompts;
    QPushButton* m_finish;
    QPushButton* m_range;
};

}  // namespace tesmara
