/*
 * One slider panel with two uses, told apart by m_deviceMode. SetValues makes it a plain editor
 * whose button accepts the dialog, so the caller reads the codes afterwards; SetParameters ties it
 * to one controller, and the button then sends through Apply and reports done changes to the
 * callback.
 */
#include "Ostrelle/screen_control/LUMAddjustCtrl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrelle {

CLUMAddjustCtrl::CLUMAddjustCtrl(const ScreenDialogServices& services, QWidget* parent)
    : CaptionFrameDialog(ControlLook(), parent), m_services(services)
{
    m_sliders = new CBrightnessSliders(m_services, true, this);
    m_button = new QPushButton(m_services.Text(L"IDS_OSTREL_BTN_CONFIRM"), this);
    auto* cancel = new QPushButton(m_services.Text(L"IDS_OSTREL_BTN_CANCEL"), this);
    auto* layout = new QVBoxLayout(this);
    // The controls lie below the caption the panel draws, inside its frame.
    const Look look = ControlLook();
    layout->setContentsMargins(10, 3 + look.captionHeight + 8, 10, 10);
    layout->addWidget(m_sliders);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_button);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The mode is looked up at the click, so either setter may be called after construction.
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (m_deviceMode)
            Apply();
        else
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Codes that are no brightness are never sent: the button waits for a slider.
    connect(m_sliders, &CBrightnessSliders::CodesChanged, this, [this] { m_button->setEnabled(m_sliders->Known()); });
    // Starts as a plain editor. This has to come after the sliders and the button exist, since
    // SetValues uses both.
    SetValues({128, 128, 128});
}

void CLUMAddjustCtrl::SetValues(const BrightnessCodes& codes)
{
    m_deviceMode = false;
    m_button->setText(m_services.Text(L"IDS_OSTREL_BTN_CONFIRM"));
    SetCaptionTitle(m_services.Text(L"IDS_OSTREL_LUM_FIXTITLE"));
    m_sliders->SetCodes(codes);
    // Set directly, so the button is right even if the sliders report no change for these codes.
    m_button->setEnabled(m_sliders->Known());
}

void CLUMAddjustCtrl::SetParameters(std::function<void(const DeviceId&, const BrightnessCodes&)> applied,
                                    const BrightnessCodes& codes, const DeviceId& id)
{
    m_deviceMode = true;
    m_applied = std::move(applied);
    m_id = id;
    SetCaptionTitle(m_services.Text(L"IDS_OSTREL_DLG_COLOR_INFO"));
    m_button->setText(m_services.Text(L"IDS_OSTREL_DLG_COLOR_USE"));
    m_sliders->SetCodes(codes);
    m_button->setEnabled(m_sliders->Known());
}

// Sends the codes and leaves the panel open, so the user can try further values. Returns false
// without sending in the plain mode or while the codes are unknown.
bool CLUMAddjustCtrl::Apply()
{
    if (!m_deviceMode || !m_sliders->Known())
        return false;
    // Read once, so the callback receives exactly the codes that were sent.
    const BrightnessCodes codes = m_sliders->Codes();
    const CommandRun run =
        m_services.Run(m_services.Texts(L"IDS_OSTREL_DLG_COLOR_START", L"IDS_OSTREL_DLG_COLOR_FAILTURE", L"IDS_OSTREL_DLG_COLOR_SUCCESS"),
                       {EncodeSetBrightness(false, m_id, codes)}, kReplyBrightness, kPipeWaitMs);
    if (run.AllDone() && m_applied)
        m_applied(m_id, codes);
    return run.AllDone();
}

}  // namespace ostrelle
