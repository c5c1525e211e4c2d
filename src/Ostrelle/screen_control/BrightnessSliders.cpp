/*
 * Keeps three colour codes in m_codes and shows them as sliders with percentage labels. User moves
 * arrive in Moved, which updates the codes, carries red over to the others while the sync box is
 * ticked and emits CodesChanged; SetCodes goes the other way, from codes to widgets, without
 * emitting. m_codes is the authority, since a slider cannot hold a code outside its range.
 */
#include "Ostrelle/screen_control/BrightnessSliders.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace ostrelle {

CBrightnessSliders::CBrightnessSliders(const ScreenDialogServices& services, bool panel, QWidget* parent)
    : QWidget(parent), m_unknown(services.Text(L"IDS_OSTREL_LUM_UNKNOWN"))
{
    const wchar_t* const panelLabels[] = {L"IDS_OSTREL_DLG_COLOR_RED", L"IDS_OSTREL_DLG_COLOR_GREEN", L"IDS_OSTREL_DLG_COLOR_BLUE"};
    const wchar_t* const scheduleLabels[] = {L"IDS_OSTREL_LUM_TIMER_LABEL_RED", L"IDS_OSTREL_LUM_TIMER_LABEL_GREEN",
                                             L"IDS_OSTREL_LUM_TIMER_BLUE"};
    const wchar_t* const* labels = panel ? panelLabels : scheduleLabels;
    auto* layout = new QGridLayout(this);
    for (int colour = 0; colour < 3; ++colour) {
        m_sliders[colour] = new QSlider(Qt::Horizontal, this);
        m_sliders[colour]->setRange(0, kFullBrightness);
        m_values[colour] = new QLabel(this);
        m_values[colour]->setMinimumWidth(40);
        if (panel) {
            // The adjust panel shows its percentages in white boxes on its grey ground.
            m_values[colour]->setAlignment(Qt::AlignCenter);
            m_values[colour]->setAutoFillBackground(true);
            QPalette white = m_values[colour]->palette();
            white.setColor(QPalette::Window, Qt::white);
            m_values[colour]->setPalette(white);
        }
        layout->addWidget(new QLabel(services.Text(labels[colour]), this), colour, 0);
        layout->addWidget(m_sliders[colour], colour, 1);
        layout->addWidget(m_values[colour], colour, 2);
        connect(m_sliders[colour], &QSlider::valueChanged, this, [this, colour](int value) { Moved(colour, value); });
    }
    m_sync = new QCheckBox(services.Text(panel ? L"IDS_OSTREL_DLG_COLOR_LIGHT" : L"IDS_OSTREL_LUM_TIMER_SYN_BRIGHTNESS"), this);
    layout->addWidget(m_sync, 3, 1);
    connect(m_sync, &QCheckBox::toggled, this, [this] { ShowSync(); });
    // m_codes starts with three equal codes, so the sync box starts ticked, with green and blue
    // disabled.
    SetCodes(m_codes);
}

void CBrightnessSliders::SetCodes(const BrightnessCodes& codes)
{
    m_codes = codes;
    for (int colour = 0; colour < 3; ++colour) {
        // setValue clamps to the slider's range. Unblocked, a code of 65535 could come back
        // through Moved as the top of the range and replace the unknown code in m_codes.
        const QSignalBlocker block(m_sliders[colour]);
        m_sliders[colour]->setValue(codes[colour]);
        m_values[colour]->setText(PercentText(colour));
    }
    const QSignalBlocker block(m_sync);
    m_sync->setChecked(codes[0] == codes[1] && codes[1] == codes[2]);
    // The blocked box does not emit toggled, so the sliders' enabled state has to be brought in
    // line here.
    ShowSync();
}

QString CBrightnessSliders::PercentText(int colour) const
{
    return BrightnessPercentText(m_codes[colour], m_unknown);
}

bool CBrightnessSliders::Known() const
{
    return std::all_of(m_codes.begin(), m_codes.end(), IsKnownBrightness);
}

void CBrightnessSliders::Moved(int colour, int value)
{
    m_codes[colour] = static_cast<uint16_t>(value);
    if (colour == 0 && m_sync->isChecked()) {
        // With codes 100, 50, 20 and red moved to 64, all three become 64; with the box unticked
        // the result is 64, 50, 20. Blocking the followers' signals keeps this to one CodesChanged
        // per move.
        for (int other : {1, 2}) {
            const QSignalBlocker block(m_sliders[other]);
            m_sliders[other]->setValue(value);
            m_codes[other] = static_cast<uint16_t>(value);
        }
    }
    for (int c = 0; c < 3; ++c)
        m_values[c]->setText(PercentText(c));
    emit CodesChanged();
}

void CBrightnessSliders::ShowSync()
{
    m_sliders[1]->setEnabled(!m_sync->isChecked());
    m_sliders[2]->setEnabled(!m_sync->isChecked());
}

}  // namespace ostrelle
