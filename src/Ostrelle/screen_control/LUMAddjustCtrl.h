#pragma once
// The brightness adjust panel. Values mode: OK hands the three codes back.
// Device mode: each Apply sends them to one controller with command 23 and, when
// done, tells the caller through `applied`; the panel stays open. Codes shown as
// unknown are not sent: the button is enabled once every slider shows a brightness.

#include "Ostrelle/screen_control/BrightnessSliders.h"

#include <QDialog>

#include <functional>

namespace ostrelle {

class CLUMAddjustCtrl final : public QDialog {
    Q_OBJECT
public:
    explicit CLUMAddjustCtrl(const ScreenDialogServices& services, QWidget* parent = nullptr);

    void SetValues(const BrightnessCodes& codes);
    void SetParameters(std::function<void(const DeviceId&, const BrightnessCodes&)> applied, const BrightnessCodes& codes,
                       const DeviceId& id);
    BrightnessCodes GetValues() const { return m_sliders->Codes(); }
    CBrightnessSliders& Sliders() { return *m_sliders; }
    bool DeviceMode() const { return m_deviceMode; }
    // Device mode: sends the codes; true when the controller manager said done.
    bool Apply();
    class QPushButton& Button() { return *m_button; }

private:
    ScreenDialogServices m_services;
    CBrightnessSliders* m_sliders = nullptr;
    bool m_deviceMode = false;
    DeviceId m_id{};
    std::function<void(const DeviceId&, const BrightnessCodes&)> m_applied;
    class QPushButton* m_button = nullptr;
};

}  // namespace ostrelle
