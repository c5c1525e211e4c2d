#pragma once
// The intelligent-setting wizard's first page: the module's basic parameters (size,
// data line groups, module type, scan chip, virtual points, split and copy modes)
// and "Next", which runs the wizard (IntelligentSettingWizard) with its step dialogs.
// A check that fails keeps the page open with what was entered.

#include "common/widgets/UserPrompts.h"
#include "Tesmara/wizard/ChipList.h"
#include "Tesmara/wizard/IntelligentSettingWizard.h"
#include "Tesmara/wizard/WizardFiles.h"

#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tesmara {

class DialogStepRunner;
class ITestPatternChannel;

class CFirstPageSettingDlg final : public QWidget {
public:
    CFirstPageSettingDlg(std::vector<ChipRecord> chips, ITestPatternChannel& channel, UserPrompts& prompts,
                         WizardFiles files, QWidget* parent = nullptr);
    ~CFirstPageSettingDlg() override;

    // The chip library of the module's folder (Modules/Tesmara/ChipLib.xml), else
    // the chip editor's (common/design/DesignLibrary.h), in the active language.
    static std::vector<ChipRecord> LoadChipLibrary();

    // "Next": the wizard from its checks to step six.
    IntelligentSettingWizard::Outcome OnNext();
    // The cell designer of the module designer (notification 17).
    void OnEditCellDesign();
    // Window message 4096: 0 when the component file was rewritten with the points
    // and announced, -1 otherwise.
    int OnModuleRange(const int32_t* points);

    // What the page holds, as "Next" takes it.
    WizardInput Input() const;
    const IntelligentSettingWizard* Wizard() const { return m_wizard.get(); }

    QLineEdit* HorizontalPoints() const { return m_horizontal; }
    QLineEdit* VerticalPoints() const { return m_vertical; }
    QLineEdit* DataLineGroups() const { return m_groups; }
    QLineEdit* VirtualPosition() const { return m_virtualPosition; }
    QLineEdit* VirtualLength() const { return m_virtualLength; }
    QComboBox* ScanChips() const { return m_scanChips; }
    // The sockets of the pin library, the shipped ones first (item data: the path).
    QComboBox* Sockets() const { return m_sockets; }
    QComboBox* VirtualModes() const { return m_virtualModes; }
    QComboBox* CopyModes() const { return m_copyModes; }
    QComboBox* SplitModes() const { return m_splitModes; }
    QRadioButton* TypeButton(ModuleKind kind) const { return m_types[size_t(kind)]; }
    QCheckBox* RowSignalD() const { return m_rowSignalD; }
    QCheckBox* Split() const { return m_split; }
    QCheckBox* ColourSwap() const { return m_colourSwap; }
    QPushButton* CellDesignButton() const { return m_cellDesign; }
    QPushButton* NextButton() const { return m_next; }

private:
    void OnModuleType(ModuleKind kind);

    std::vector<ChipRecord> m_chips;
    ITestPatternChannel& m_channel;
    UserPrompts& m_prompts;
    WizardFiles m_files;
    std::unique_ptr<DialogStepRunner> m_runner;
    std::unique_ptr<IntelligentSettingWizard> m_wizard;
    int m_cellDesignState = 0;

    QLineEdit* m_horizontal;
    QLineEdit* m_vertical;
    QLineEdit* m_groups;
    QLineEdit* m_virtualPosition;
    QLineEdit* m_virtualLength;
    QComboBox* m_scanChips;
    QComboBox* m_sockets;
    QComboBox* m_virtualModes;
    QComboBox* m_copyModes;
    QComboBox* m_splitModes;
    std::array<QRadioButton*, 4> m_types{};
    QCheckBox* m_rowSignalD;
    QCheckBox* m_split;
    QCheckBox* m_colourSwap;
    QPushButton* m_cellDesign;
    QPushButton* m_next;
};

}  // namespace tesmara
