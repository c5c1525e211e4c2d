#pragma once
// The gamma popup: per colour a type ("A", "B" or "Custom"), a gamma value and,
// for type "B", the start gray point ("1" or "4"); with "GMA SYN" ticked green and
// blue follow red. The rows come from gamma type list 1. Apply turns the choices
// into each card's register codes of its own gamma type list and writes them
// behind the progress prompt, with the read-back check the operator agrees to: to
// every receiving card (apply-to-all 1, the property grid's popup) or to the cards
// selected in the box grid (apply-to-all 0); the dialog stays open. With no gamma
// types loaded it says so and closes.

#include "Halvern/carddata/GammaTypeConfig.h"
#include "common/chrome/CaptionFrameDialog.h"
#include "Halvern/dialogs/PromptedCardTask.h"
#include "Halvern/models/IOperatorPrompt.h"
#include "Halvern/models/ParameterTasks.h"

#include <array>
#include <functional>
#include <string>

class IPictureQualityControl;
class QCheckBox;
class QComboBox;
class QPushButton;

class CGAMAddjustCtrl : public CaptionFrameDialog {
    Q_OBJECT
public:
    // The operator's answer to a question of the gamma check (the window's thread).
    using Asker = std::function<IOperatorPrompt::Answer(const std::wstring& text, IOperatorPrompt::Buttons buttons)>;
    // The message box shown when list 1 is empty (tests replace it).
    using Warn = std::function<void(QWidget* parent, const QString& text, const QString& caption)>;

    explicit CGAMAddjustCtrl(QWidget* parent = nullptr);
    ~CGAMAddjustCtrl() override;

    void SetControl(IPictureQualityControl* control) { m_control = control; }
    void SetApplyToAll(int all) { m_applyToAll = all; }
    // The box grid's selected cards, written while apply-to-all is 0.
    void SetTargets(ReceiverSelection targets) { m_targets = std::move(targets); }
    void SetAsker(Asker asker) { m_asker = std::move(asker); }
    void SetWarn(Warn warn) { m_warn = std::move(warn); }

    // Takes a copy of gamma type list 1, fills the boxes and runs the dialog.
    int ShowModal();
    // Fills the boxes from the working list; false (after the warning) when it is empty.
    bool Fill();
    void Apply();
    int Result() const { return m_result; }
    // What the last apply handed on.
    const gamma_types::ColourChoice (&LastChoices() const)[3] { return m_last; }

    QComboBox* TypeBox(int colour) const { return m_types[static_cast<size_t>(colour)]; }
    QComboBox* ValueBox(int colour) const { return m_values[static_cast<size_t>(colour)]; }
    QComboBox* GrayBox(int colour) const { return m_grays[static_cast<size_t>(colour)]; }
    QCheckBox* SyncCheck() const { return m_syncCheck; }
    PromptedCardTask& Task() { return m_task; }

private:
    class Operator;
    void TypeChanged(int colour, int row);
    void RedValueChanged(int row);
    void RedGrayChanged(int row);
    void ApplyGMASync();
    void FillValues(QComboBox* box, const GammaTypeEntry& entry);

    IPictureQualityControl* m_control = nullptr;
    int m_applyToAll = 1;
    ReceiverSelection m_targets;
    int m_result = -1;
    GammaTypeList m_working;
    bool m_sync = false;
    bool m_filling = false;
    gamma_types::ColourChoice m_last[3];
    std::array<QComboBox*, 3> m_types{};
    std::array<QComboBox*, 3> m_values{};
    std::array<QComboBox*, 3> m_grays{};
    QCheckBox* m_syncCheck = nullptr;
    Asker m_asker;
    Warn m_warn;
    PromptedCardTask m_task;
};
