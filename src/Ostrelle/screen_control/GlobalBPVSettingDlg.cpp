/*
 * Shows a correction switch and two file rows per controller and uses the grid itself as the store
 * for what the user enters. Browse writes chosen paths into the cells, and Requests reads the
 * cells back when OK is pressed, so the row numbers must agree: 1 is the switch, 2 is port 0 and 3
 * is port 1. Store passes the requests to the services in a single run.
 */
#include "Ostrelle/screen_control/GlobalBPVSettingDlg.h"

#include "common/SupportHelpers.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrelle {

CGlobalBPVSettingDlg::CGlobalBPVSettingDlg(ScreenDialogServices services, std::vector<DeviceStatusEntry> devices, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)), m_devices(std::move(devices))
{
    setWindowTitle(m_services.Text(L"IDS_OSTREL_DLG_ADJUSTSETTING"));
    resize(560, 360);
    m_grid = new CControllerGrid(m_services.Text(L"IDS_OSTREL_NO_SENDING_CARD"), this);
    // The third column holds the browse buttons of the port rows.
    m_grid->setColumnCount(3);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_services.Text(L"IDS_OSTREL_BTN_CONFIRM"), QDialogButtonBox::AcceptRole);
    buttons->addButton(m_services.Text(L"IDS_OSTREL_BTN_CANCEL"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    for (size_t i = 0; i < m_devices.size(); ++i) {
        QTreeWidgetItem* group = m_grid->AddGroup(m_services.Text(L"IDS_OSTREL_DLG_ADJUSTSETTING"),
                                                  m_services.Text(L"IDS_OSTREL_DLG_DEVICEID"), DeviceIdText(m_devices[i].id));
        m_grid->AddCheckRow(group, m_services.Text(L"IDS_OSTREL_DLG_ONOFF"), false);
        for (int port = 0; port < 2; ++port) {
            QTreeWidgetItem* row = m_grid->AddRow(group, m_services.Text(port == 0 ? L"IDS_OSTREL_DLG_P0" : L"IDS_OSTREL_DLG_P1"), QString(), false);
            auto* browse = new QPushButton(QStringLiteral("..."), m_grid);
            browse->setMaximumWidth(32);
            m_grid->setItemWidget(row, 2, browse);
            // The row follows from the port: port 0 gives row 2 and port 1 gives row 3. Group and
            // port are captured by value because the loop variables are gone when the button is
            // clicked.
            connect(browse, &QPushButton::clicked, this, [this, i, port] { Browse(static_cast<int>(i), 2 + port); });
        }
    }
    // The dialog closes as accepted whatever Store returns.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Store();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Rows below 2 take no file and are refused, as are a row that does not exist and services without
// a file picker. An empty choice leaves the earlier path in place.
void CGlobalBPVSettingDlg::Browse(int group, int row)
{
    QTreeWidgetItem* item = m_grid->Row(group, row);
    if (!item || row < 2 || !m_services.openFile)
        return;
    const QString chosen = m_services.openFile(m_services.Text(L"IDS_OSTREL_DLG_ADJUSTFILE"), QStringLiteral("SNL"));
    if (!chosen.isEmpty())
        m_grid->SetValue(item, chosen);
}

// Builds one request per controller in list order. A port row that was never filled gives an empty
// path, and the switch is sent as it stands even when both paths are empty.
std::vector<PipeBlock> CGlobalBPVSettingDlg::Requests() const
{
    std::vector<PipeBlock> requests;
    for (size_t i = 0; i < m_devices.size(); ++i) {
        const int group = static_cast<int>(i);
        const bool on = m_grid->Row(group, 1)->checkState(1) == Qt::Checked;
        const std::string port0 = WideToAnsi(m_grid->Row(group, 2)->text(1).toStdWString().c_str());
        const std::string port1 = WideToAnsi(m_grid->Row(group, 3)->text(1).toStdWString().c_str());
        requests.push_back(EncodeBoxCorrection(m_devices[i].id, on, port0, port1));
    }
    return requests;
}

CommandRun CGlobalBPVSettingDlg::Store()
{
    std::vector<PipeBlock> requests = Requests();
    // Without controllers an empty result is returned and the services are not called.
    if (requests.empty())
        return {};
    return m_services.Run(m_services.Texts(L"IDS_OSTREL_DLG_STARTSET", L"IDS_OSTREL_DLG_SETFAILURE", nullptr), std::move(requests),
                          kReplyBoxCorrection, kPipeWaitShortMs);
}

}  // namespace ostrelle
