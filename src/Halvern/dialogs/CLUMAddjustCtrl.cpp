/*
 * Lets the operator set three brightness codes with sliders and writes them to the chosen
 * receiving cards. m_codes holds the truth: SliderMoved changes it and ShowCodes then redraws
 * sliders and percentages from it. RunModal resets the codes but carries m_sync over from the last
 * opening. Apply takes a copy of the codes for the task and reports through m_result, which is 0
 * only after a successful write.
 */
#include "Halvern/dialogs/CLUMAddjustCtrl.h"

#include "Halvern/dialogs/DialogText.h"
#include "Halvern/models/IPictureQualityControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

using dialog_text::Text;

namespace {

// Only %1 is replaced, so the last percent sign stays: code 127 gives 12700 / 128, cut to "99%".
QString PercentText(int code) { return QStringLiteral("%1%").arg(CLUMAddjustCtrl::Percent(code)); }

}  // namespace

CLUMAddjustCtrl::CLUMAddjustCtrl(QWidget* parent) : CaptionFrameDialog(ControlLook(), parent), m_task(this)
{
    SetCaptionTitle(Text(L"IDS_MCBMAN_LUM_TITLE"));
    setFixedSize(460, 130);
    const wchar_t* labels[3] = {L"IDS_MCBMAN_LUM_STATICRED", L"IDS_MCBMAN_LUM_STATICGREEN", L"IDS_MCBMAN_LUM_STATICBLUE"};
    for (int c = 0; c < 3; ++c) {
        const int y = 32 + c * 30;
        auto* label = new QLabel(Text(labels[c]), this);
        label->setGeometry(10, y, 70, 22);
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(0, kFullCode);
        slider->setGeometry(80, y, 220, 22);
        auto* box = new QLineEdit(this);
        // The box only displays; the slider is the way to enter a code.
        box->setEnabled(false);
        box->setGeometry(306, y, 44, 22);
        m_sliders[static_cast<size_t>(c)] = slider;
        m_boxes[static_cast<size_t>(c)] = box;
        connect(slider, &QSlider::valueChanged, this, [this, c](int value) { SliderMoved(c, value); });
    }
    m_syncCheck = new QCheckBox(Text(L"IDS_MCBMAN_LUM_SYN"), this);
    m_syncCheck->setGeometry(360, 32, 95, 22);
    connect(m_syncCheck, &QCheckBox::toggled, this, &CLUMAddjustCtrl::SyncToggled);
    m_apply = new QPushButton(Text(L"IDS_MCBMAN_LUM_IDOK"), this);
    m_apply->setGeometry(365, 62, 80, 24);
    m_apply->setDefault(true);
    connect(m_apply, &QPushButton::clicked, this, &CLUMAddjustCtrl::Apply);
    auto* cancel = new QPushButton(Text(L"IDS_MCBMAN_LUM_CANCEL"), this);
    cancel->setGeometry(365, 92, 80, 24);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    FitColumnsToTheirTexts();
}

CLUMAddjustCtrl::~CLUMAddjustCtrl() = default;

int CLUMAddjustCtrl::RunModal()
{
    m_codes = {kFullCode, kFullCode, kFullCode};
    ShowCodes();
    {
        // Setting the check box is kept silent, and SyncToggled is called directly: toggled would
        // not be emitted if the tick already matched, and the sliders must be enabled or locked
        // either way.
        const QSignalBlocker blocker(m_syncCheck);
        m_syncCheck->setChecked(m_sync);
    }
    SyncToggled(m_sync);
    return exec();
}

void CLUMAddjustCtrl::ShowCodes()
{
    for (int c = 0; c < 3; ++c) {
        // Without the blocker setValue would call SliderMoved, which calls this method again.
        const QSignalBlocker blocker(m_sliders[static_cast<size_t>(c)]);
        m_sliders[static_cast<size_t>(c)]->setValue(m_codes[static_cast<size_t>(c)]);
        m_boxes[static_cast<size_t>(c)]->setText(PercentText(m_codes[static_cast<size_t>(c)]));
    }
}

void CLUMAddjustCtrl::SliderMoved(int colour, int value)
{
    m_codes[static_cast<size_t>(colour)] = static_cast<uint16_t>(value);
    if (colour == 0 && m_sync)
        m_codes[1] = m_codes[2] = m_codes[0];
    ShowCodes();
}

// Only stores the switch and locks the two sliders. Codes of 100, 64 and 32 stay as they are until
// red next moves, say to 101, which sets all three to 101.
void CLUMAddjustCtrl::SyncToggled(bool on)
{
    m_sync = on;
    m_sliders[1]->setEnabled(!on);
    m_sliders[2]->setEnabled(!on);
}

// Codes 128, 64 and 32 give "100%,50%,25%".
std::wstring CLUMAddjustCtrl::FormatBrightnessPercent() const
{
    return std::to_wstring(Percent(m_codes[0])) + L"%," + std::to_wstring(Percent(m_codes[1])) + L"%," +
           std::to_wstring(Percent(m_codes[2])) + L"%";
}

void CLUMAddjustCtrl::Apply()
{
    m_result = -1;
    if (!m_control || !m_control->IsOpen())
        return;
    const ReceiverSelection targets = ApplyTargets(m_applyToAll, m_targets);
    // A selection that names no card fails at once, with no prompt.
    if (!targets.Any())
        return;
    IPictureQualityControl* control = m_control;
    const std::array<uint16_t, 3> codes = m_codes;
    const bool written = m_task.Run(
        [control, targets, codes](PromptedCardTask&) {
            // The narrowing loses nothing, since the slider range ends at 128.
            return control->ModifyBrightness(targets, static_cast<uint8_t>(codes[0]), static_cast<uint8_t>(codes[1]),
                                             static_cast<uint8_t>(codes[2]));
        },
        {dialog_text::Wide(L"IDS_MCBMAN_SYSTEM_DATA_START_SETTING"), dialog_text::Wide(L"IDS_MCBMAN_SYSTEM_DATA_SUCCESS"),
         dialog_text::Wide(L"IDS_MCBMAN_SYSTEM_DATA_FAIL")});
    if (!written)
        return;
    // The property line speaks for the whole controller, so writing to selected cards leaves it
    // alone.
    if (m_applyToAll == 1 && m_refresh)
        m_refresh(FormatBrightnessPercent());
    m_result = 0;
}
