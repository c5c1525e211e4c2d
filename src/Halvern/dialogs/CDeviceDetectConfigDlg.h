#pragma once
// The sending card's inspection of its receiving cards: when it inspects them
// (always, only while the computer side is not connected or not running, or
// never) and which of eight kinds of data it covers. Apply writes the choice into
// the sending card's flash on a worker behind the progress prompt, which ends with
// "成功" or "失败"; the dialog stays open. A card whose type keeps no such setting
// opens with nothing chosen and every apply fails.

#include "Halvern/detect/DetectConfig.h"
#include "Halvern/dialogs/PromptedCardTask.h"

#include <QDialog>

#include <array>

class IPictureQualityControl;
class QCheckBox;
class QRadioButton;

class CDeviceDetectConfigDlg : public QDialog {
    Q_OBJECT
public:
    enum Kind { kGamma, kBrightness, kOffset, kTemplate, kSettingParameters, kEnvironment, kStandbyPicture, kCorrection };

    explicit CDeviceDetectConfigDlg(IPictureQualityControl* control, QWidget* parent = nullptr);

    // Reads the controller's configuration into the controls (when it has one).
    void Load();
    // Apply: the controls into the record, written behind the prompt; the outcome.
    bool Apply();
    const DetectConfig& Record() const { return m_record; }

    QCheckBox* Check(int kind) const { return m_checks[static_cast<size_t>(kind)]; }
    QRadioButton* Mode(int mode) const { return m_modes[static_cast<size_t>(mode)]; }
    PromptedCardTask& Task() { return m_task; }

private:
    IPictureQualityControl* m_control;
    DetectConfig m_record{0, 0, 0, 0, 0, 0, 0, 0, 1};
    std::array<QCheckBox*, 8> m_checks{};
    std::array<QRadioButton*, 3> m_modes{};
    PromptedCardTask m_task;
};
