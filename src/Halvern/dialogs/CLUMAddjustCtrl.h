#pragma once
// The brightness popup: three sliders give the red, green and blue brightness
// codes (0 to 128, 128 full brightness), each shown beside it as a percentage
// (code x 100 / 128, truncated); with "SYN Brightness" ticked green and blue follow
// red. Apply writes the codes behind the progress prompt and stays open: to every
// receiving card of the controller (apply-to-all 1, the property grid's popup,
// whose brightness line a successful apply sets to the three percentages), or to
// the cards selected in the box grid (apply-to-all 0), and to none when the
// selection named none.

#include "common/chrome/CaptionFrameDialog.h"
#include "Halvern/dialogs/PromptedCardTask.h"
#include "Halvern/models/ParameterTasks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class IPictureQualityControl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

class CLUMAddjustCtrl : public CaptionFrameDialog {
    Q_OBJECT
public:
    static constexpr int kFullCode = 128;

    explicit CLUMAddjustCtrl(QWidget* parent = nullptr);
    ~CLUMAddjustCtrl() override;

    // Set by the host before each run (not owned).
    void SetControl(IPictureQualityControl* control) { m_control = control; }
    // The property grid's brightness line (empty: the host is no property grid).
    void SetPropertyRefresh(std::function<void(const std::wstring&)> refresh) { m_refresh = std::move(refresh); }
    void SetApplyToAll(int all) { m_applyToAll = all; }
    // The box grid's selected cards, written while apply-to-all is 0.
    void SetTargets(ReceiverSelection targets) { m_targets = std::move(targets); }
    // Every opening starts at full brightness; the synchronise switch stays.
    int RunModal();

    static int Percent(int code) { return code * 100 / kFullCode; }
    // "%d%%,%d%%,%d%%" of the three codes.
    std::wstring FormatBrightnessPercent() const;
    void Apply();
    int Result() const { return m_result; }
    std::array<uint16_t, 3> Codes() const { return m_codes; }
    bool Synchronised() const { return m_sync; }

    QSlider* Slider(int colour) const { return m_sliders[static_cast<size_t>(colour)]; }
    QLineEdit* PercentBox(int colour) const { return m_boxes[static_cast<size_t>(colour)]; }
    QCheckBox* SyncCheck() const { return m_syncCheck; }
    QPushButton* ApplyButton() const { return m_apply; }
    PromptedCardTask& Task() { return m_task; }

private:
    void SliderMoved(int colour, int value);
    void SyncToggled(bool on);
    void ShowCodes();

    IPictureQualityControl* m_control = nullptr;
    std::function<void(const std::wstring&)> m_refresh;
    int m_applyToAll = 1;
    ReceiverSelection m_targets;
    std::array<uint16_t, 3> m_codes{kFullCode, kFullCode, kFullCode};
    bool m_sync = true;
    int m_result = -1;
    std::array<QSlider*, 3> m_sliders{};
    std::array<QLineEdit*, 3> m_boxes{};
    QCheckBox* m_syncCheck = nullptr;
    QPushButton* m_apply = nullptr;
    PromptedCardTask m_task;
};
