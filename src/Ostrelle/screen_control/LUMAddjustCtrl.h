#pragma once
// The brightness adjust panel: a borderless popup with its own caption and close box,
// dragged by any point outside the close box. Values mode ("Fixed brightness"): OK
// hands the three codes back. Device mode ("adjust brightness"): each Apply sends
// them to one controller with command 23 and, when done, tells the caller through
// `applied`; the panel stays open. Codes shown as unknown are not sent: the button is
// enabled once every slider shows a brightness.

#include "Ostrelle/screen_control/BrightnessSliders.h"
#include "common/chrome/CaptionFrameDialog.h"

#include <functional>

class QPushButton;

namespace ostrelle {

class CLUMAddjustCtrl final : public CaptionFrameDialog {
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
    QPushButton& Button() { return *m_button; }

private:
    ScreenDialogServices m_services;
    CBrightnessSliders* m_sliders = nullptr;
    bool m_deviceMode = false;
    DeviceId m_id{};
    std::function<void(const DeviceId&, const BrightnessCodes&)> m_applied;
    QPushButton* m_button = nullptr;
};

}  // namespace ostrelle
