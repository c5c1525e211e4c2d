#include "Halvern/dialogs/CPowerCardManDlg.h"

#include "Halvern/dialogs/DialogText.h"
#include "Halvern/dialogs/ISenderCardControl.h"
#include "common/SupportHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using dialog_text::Text;

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
constexpr int kStatusFrames[8] = {5148, 5149, 5150, 5152, 5153, 5154, 5155, 5156};

}  // namespace

CPowerCardManDlg::CPowerCardManDlg(ISenderCardControl* control, QWidget* parent)
    : QWidget(parent),
      m_control(control),
      m_onText(Text(L"IDS_MCBMAN_POWER_CONFIG_STATUS_ON")),
      m_offText(Text(L"IDS_MCBMAN_POWER_CONFIG_STATUS_OFF")),
      m_unknownText(Text(L"IDS_MCBMAN_POWER_CONFIG_STATUS_UNKNOWN")),
      m_showMessage([this](const QString& text, const QString& caption) {
          QMessageBox::information(this, caption, text);
      })
{
    setStyleSheet(QStringLiteral("CPowerCardManDlg { background: rgb(200,200,200); }"));
    auto* top = new QGridLayout(this);
    auto* group = new QGroupBox(Text(L"IDS_MCBMAN_POWER_CONFIG_GROUP_PARAMETER"), this);
    group->setProperty(kControlIdProperty, 5227);
    top->addWidget(group);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 8; ++i) {
        const std::wstring frameKey = L"IDS_MCBMAN_POWER_CONFIG_LABEL_STATUS" + std::to_wstring(i + 1);
        auto* frame = new QGroupBox(Text(frameKey.c_str()), group);
        frame->setProperty(kControlIdProperty, kStatusFrames[i]);
        auto* frameLayout = new QGridLayout(frame);
        m_states[static_cast<size_t>(i)] = new QLabel(m_unknownText, frame);
        m_states[static_cast<size_t>(i)]->setProperty(kControlIdProperty, 5111 + i);
        frameLayout->addWidget(m_states[static_cast<size_t>(i)]);
        grid->addWidget(frame, i / 4, i % 4);
        const std::wstring checkKey = L"IDS_MCBMAN_POWER_CONFIG_CHECK_PW" + std::to_wstring(i + 1);
        m_outputs[static_cast<size_t>(i)] = new QCheckBox(Text(checkKey.c_str()), group);
        m_outputs[static_cast<size_t>(i)]->setProperty(kControlIdProperty, 5102 + i);
        grid->addWidget(m_outputs[static_cast<size_t>(i)], 2 + i / 4, i % 4);
    }
    m_all = new QCheckBox(Text(L"IDS_MCBMAN_POWER_CONFIG_CHECK_ALL"), group);
    m_all->setProperty(kControlIdProperty, 5100);
    grid->addWidget(m_all, 4, 0);
    m_on = new QPushButton(Text(L"IDS_MCBMAN_POWER_CONFIG_BTN_ON"), group);
    m_on->setProperty(kControlIdProperty, 5098);
    m_off = new QPushButton(Text(L"IDS_MCBMAN_POWER_CONFIG_BTN_OFF"), group);
    m_off->setProperty(kControlIdProperty, 5099);
    grid->addWidget(m_on, 4, 2);
    grid->addWidget(m_off, 4, 3);
    connect(m_all, &QCheckBox::clicked, this, [this](bool checked) {
        for (QCheckBox* output : m_outputs)
            output->setChecked(checked);
    });
    connect(m_on, &QPushButton::clicked, this, [this] { Switch(true); });
    connect(m_off, &QPushButton::clicked, this, [this] { Switch(false); });
    ShowState(m_patrolPower, m_switchValue);
}

void CPowerCardManDlg::UpdatePowerState()
{
    if (!m_control || !m_control->IsOpen())
        return;
    const int patrol = m_control->PatrolPowerEnabled();
    const uint8_t value = m_control->PowerSwitchValue();
    if (patrol == m_patrolPower && value == m_switchValue)
        return;
    m_patrolPower = patrol;
    m_switchValue = value;
    // The pair goes with the call: the refreshing thread keeps its own copy.
    QMetaObject::invokeMethod(this, [this, patrol, value] { ShowState(patrol, value); }, Qt::QueuedConnection);
}

void CPowerCardManDlg::ShowState(int patrolPower, uint8_t switchValue)
{
    const bool known = patrolPower != 0;
    m_on->setEnabled(known);
    m_off->setEnabled(known);
    for (int i = 0; i < 8; ++i) {
        const bool on = (switchValue >> i) & 1;
        m_states[static_cast<size_t>(i)]->setText(!known ? m_unknownText : on ? m_onText : m_offText);
    }
}

void CPowerCardManDlg::Switch(bool on)
{
    uint8_t selected = 0;
    for (int i = 0; i < 8; ++i)
        if (m_outputs[static_cast<size_t>(i)]->isChecked())
            selected |= static_cast<uint8_t>(1u << i);
    if (selected == 0) {
        m_showMessage(Text(on ? L"IDS_MCBMAN_POWER_CONFIG_PROMPT_1" : L"IDS_MCBMAN_POWER_CONFIG_PROMPT_2"),
                      Text(L"IDS_MCBMAN_POWER_CONFIG_PROMPT"));
        return;
    }
    if (!m_control)
        return;
    WriteTraceW(kTrace, on ? L"[手动电源]--->开" : L"[手动电源]--->关");
    if (m_control->IsOpen())
        m_control->SwitchPowerOutputs(selected, on);
}
