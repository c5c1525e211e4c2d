#include "Ostrelle/screen_control/DisconnectDisplaySettingDlg.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ostrelle {

CDisconnectDisplaySettingDlg::CDisconnectDisplaySettingDlg(ScreenDialogServices services, std::vector<DeviceStatusEntry> devices,
                                                           QWidget* parent)
    : QDialog(parent), m_services(std::move(services)), m_devices(std::move(devices))
{
    for (int i = 0; i < 4; ++i) {
        const QString text = m_services.Text(QStringLiteral("IDS_OSTREL_BREAKELINE_MODE%1").arg(i).toStdWString().c_str());
        const uint8_t value = static_cast<uint8_t>(i * 16);
        m_textToValue[text] = value;  // of two equal texts the higher value stays
        m_valueToText[value] = text;
    }
    setWindowTitle(m_services.Text(L"IDS_OSTREL_BREAKELINE_TITLE"));
    resize(420, 320);
    m_grid = new CControllerGrid(m_services.Text(L"IDS_OSTREL_NO_SENDING_CARD"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    for (size_t i = 0; i < m_devices.size(); ++i) {
        QTreeWidgetItem* group = m_grid->AddGroup(m_services.Text(L"IDS_OSTREL_BREAKELINE_CONFIG"),
                                                  m_services.Text(L"IDS_OSTREL_DLG_SCREEN_DEVICEID"), DeviceIdText(m_devices[i].id));
        QTreeWidgetItem* row = m_grid->AddRow(group, m_services.Text(L"IDS_OSTREL_BREAKELINE_SHOW"), QString(), false);
        auto* list = new QComboBox(m_grid);
        for (const auto& [text, value] : m_textToValue)  // ordered by character codes
            list->addItem(text, value);
        const QString shown = ModeText(m_devices[i].state);
        list->setCurrentIndex(list->findText(shown));
        m_grid->setItemWidget(row, 1, list);
        m_modes.push_back(list);
        m_shown.push_back(shown);
        connect(list, &QComboBox::activated, this, [this, i] { OnModeChosen(static_cast<int>(i)); });
    }
}

QString CDisconnectDisplaySettingDlg::ModeText(uint8_t value) const
{
    const auto found = m_valueToText.find(value);
    return found != m_valueToText.end() ? found->second : m_valueToText.at(16);
}

void CDisconnectDisplaySettingDlg::OnModeChosen(int device)
{
    if (m_busy || device < 0 || static_cast<size_t>(device) >= m_devices.size())
        return;
    m_busy = true;
    const size_t index = static_cast<size_t>(device);
    QComboBox* list = m_modes[index];
    const auto found = m_textToValue.find(list->currentText());
    const uint8_t value = found != m_textToValue.end() ? found->second : 0;
    const CommandRun run = m_services.Run(
        m_services.Texts(L"IDS_OSTREL_DLG_SCREEN_STARTADJUST", L"IDS_OSTREL_DLG_SCREEN_ADJUSTFAILURE", L"IDS_OSTREL_DLG_SCREEN_ADJUSTSUCCESS"),
        {EncodeBreakLineMode(m_devices[index].id, value)}, kReplyBreakLine, kPipeWaitMs);
    if (run.AllDone()) {
        m_shown[index] = list->currentText();
    } else {
        const QSignalBlocker block(list);
        list->setCurrentIndex(list->findText(m_shown[index]));
    }
    m_busy = false;
}

}  // namespace ostrelle
