#include "Halvern/dialogs/CSenderFlashDataStatusDlg.h"

#include "Halvern/dialogs/DialogText.h"
#include "Halvern/dialogs/ISenderCardControl.h"
#include "common/SupportHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using dialog_text::Text;

namespace {

constexpr int kFirstStatic = 5148;
constexpr int kFirstBox = 5209;

}  // namespace

CSenderFlashDataStatusDlg::CSenderFlashDataStatusDlg(QWidget* parent) : QDialog(parent), m_timer(new QTimer(this))
{
    m_texts.fill(L"查询中");
    setWindowTitle(Text(L"IDS_MCBMAN_SENDER_FLASHDATA_NAME"));
    setStyleSheet(QStringLiteral("QDialog { background: rgb(200,200,200); }"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(Text(L"IDS_MCBMAN_SENDER_FLASHDATA_GROUP_NAME"), this);
    group->setProperty(kControlIdProperty, 5208);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < kStates; ++i) {
        const std::wstring key = L"IDS_MCBMAN_SENDER_FLASHDATA_LABEL_" + std::to_wstring(i + 1);
        auto* box = new QGroupBox(Text(key.c_str()), group);
        box->setProperty(kControlIdProperty, kFirstBox + i);
        auto* boxLayout = new QVBoxLayout(box);
        auto* label = new QLabel(QString::fromStdWString(m_texts[static_cast<size_t>(i)]), box);
        label->setProperty(kControlIdProperty, kFirstStatic + i);
        boxLayout->addWidget(label);
        m_labels[static_cast<size_t>(i)] = label;
        grid->addWidget(box, i / 3, i % 3);
    }
    layout->addWidget(group);
    auto* exit = new QPushButton(Text(L"IDS_MCBMAN_SENDER_FLASHDATA_EXIT"), this);
    exit->setProperty(kControlIdProperty, 2);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(exit, 0, Qt::AlignRight);
    m_timer->setInterval(kPollMs);
    connect(m_timer, &QTimer::timeout, this, &CSenderFlashDataStatusDlg::OnTimer);
}

const wchar_t* CSenderFlashDataStatusDlg::StateKey(uint16_t code)
{
    switch (code) {
    case 1: return L"IDS_MCBMAN_SENDER_FLASHDATA_QUERY";
    case 2: return L"IDS_MCBMAN_SENDER_FLASHDATA_ERASE";
    case 3: return L"IDS_MCBMAN_SENDER_FLASHDATA_SYN";
    case 4: return L"IDS_MCBMAN_SENDER_FLASHDATA_FINISH";
    case 5: return L"IDS_MCBMAN_SENDER_FLASHDATA_RESET_SYN";
    default: return L"IDS_MCBMAN_SENDER_FLASHDATA_INIT";
    }
}

bool CSenderFlashDataStatusDlg::Polling() const
{
    return m_timer->isActive();
}

void CSenderFlashDataStatusDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A new run shows the last texts until the first tick changes them.
    UpdateControls();
    m_timer->start();
}

void CSenderFlashDataStatusDlg::done(int result)
{
    m_timer->stop();
    QDialog::done(result);
}

void CSenderFlashDataStatusDlg::Abandon()
{
    m_timer->stop();
    m_control = nullptr;
    if (isVisible())
        reject();
}

bool CSenderFlashDataStatusDlg::UpdateStateText(std::wstring& text, uint16_t code)
{
    std::wstring next = dialog_text::Wide(StateKey(code));
    if (next == text)
        return false;
    text = std::move(next);
    return true;
}

void CSenderFlashDataStatusDlg::OnTimer()
{
    try {
        if (!m_control) {
            m_timer->stop();
            return;
        }
        SenderFlashStatusRecord record;
        if (!m_control->GetSenderFlashStatus(record))
            return;
        bool changed = false;
        for (int i = 0; i < kStates; ++i)
            changed |= UpdateStateText(m_texts[static_cast<size_t>(i)], record.states[static_cast<size_t>(i)]);
        if (changed) {
            ++m_controlUpdates;
            UpdateControls();
        }
    } catch (...) {
        // A failed tick shows nothing new; the next one tries again.
    }
}

void CSenderFlashDataStatusDlg::UpdateControls()
{
    for (int i = 0; i < kStates; ++i)
        m_labels[static_cast<size_t>(i)]->setText(QString::fromStdWString(m_texts[static_cast<size_t>(i)]));
}
