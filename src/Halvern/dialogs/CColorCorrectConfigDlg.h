#pragma once
// The receiving cards' pixel colour correction: a switch and the four mixing
// values bg, gb, gr and rg (0 to 255: the cards take one byte each, so a larger
// value cannot be entered). They open from the user settings file, or, for a key it
// lacks, from the system file (section "pixel_color_correct"; only "true" switches
// it on). Apply writes them to the cards on a worker behind the progress prompt and
// keeps them in the user settings file.

#include "Halvern/dialogs/PromptedCardTask.h"

#include <QDialog>

#include <array>

class IConfigFilebase;
class IPictureQualityControl;
class QCheckBox;
class QSpinBox;

class CColorCorrectConfigDlg : public QDialog {
    Q_OBJECT
public:
    enum Value { kBg, kGb, kGr, kRg, kValues };

    // settings null: nothing is read or kept.
    CColorCorrectConfigDlg(IPictureQualityControl* control, IConfigFilebase* settings, QWidget* parent = nullptr);

    void Load();
    bool Apply();

    QCheckBox* EnableCheck() const { return m_enable; }
    QSpinBox* ValueBox(int value) const { return m_values[static_cast<size_t>(value)]; }
    PromptedCardTask& Task() { return m_task; }

private:
    IPictureQualityControl* m_control;
    IConfigFilebase* m_settings;
    QCheckBox* m_enable = nullptr;
    std::array<QSpinBox*, kValues> m_values{};
    PromptedCardTask m_task;
};
