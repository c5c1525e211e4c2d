/*
 * Merges the stored driver associations with the connected controllers, lets the user edit the
 * connected ones, and on OK saves the file and sends the commands. m_entries holds the whole set,
 * while m_shown maps a grid group to its controller id, so edits find their entry through m_shown.
 * The load result is kept and handed back when saving.
 */
#include "Ostrelle/screen_control/GlobalScreenDriverSettingDlg.h"

#include "common/SupportHelpers.h"
#include "platform/WidePath.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrelle {

CGlobalScreenDriverSettingDlg::CGlobalScreenDriverSettingDlg(ScreenDialogServices services,
                                                             std::vector<DeviceStatusEntry> devices,
                                                             std::filesystem::path file,
                                                             const std::filesystem::path& managerFolder, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)), m_file(std::move(file))
{
    setWindowTitle(m_services.Text(L"IDS_OSTREL_DLG_DRIVERMANAGER"));
    resize(520, 360);
    m_loaded = LoadDriverAssociations(m_file, m_entries, managerFolder);
    // Whatever was read from a file that proved unreadable is dropped, so the dialog starts from
    // the connected controllers alone. m_loaded keeps the result for SaveDriverAssociations.
    if (m_loaded == AssociationLoad::Unreadable) {
        m_entries.clear();
        WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "%ls",
                    m_services.Text(L"IDS_OSTREL_DLG_DRIVERMANAGER_USEFAILTURE2")
                        .replace(QStringLiteral("%s"), QString::fromStdWString(platform::WideFromPath(m_file)))
                        .toStdWString()
                        .c_str());
    }
    std::set<DeviceId> connected;
    for (const DeviceStatusEntry& device : devices) {
        connected.insert(device.id);
        // A connected controller without a stored entry starts with no path and with the switch
        // its device status reports. A stored entry takes precedence over that status.
        if (!m_entries.count(device.id))
            m_entries[device.id] = DriverAssociation{L"", device.value != 0};
    }
    m_grid = new CControllerGrid(m_services.Text(L"IDS_OSTREL_NO_SENDING_CARD"), this);
    m_grid->setColumnCount(3);  // name, value, browse button
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_services.Text(L"IDS_OSTREL_BTN_CONFIRM"), QDialogButtonBox::AcceptRole);
    buttons->addButton(m_services.Text(L"IDS_OSTREL_BTN_CANCEL"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    for (const auto& [id, entry] : m_entries) {
        if (!connected.count(id))
            continue;  // held back and written out unchanged
        // The index is taken before the id is added, so it equals the group number. With entries
        // A, B and C and B not connected, A becomes group 0 and C group 1.
        const int index = static_cast<int>(m_shown.size());
        m_shown.push_back(id);
        QTreeWidgetItem* group = m_grid->AddGroup(m_services.Text(L"IDS_OSTREL_DLG_DRIVERMANAGER_MAINBOARD"),
                                                  m_services.Text(L"IDS_OSTREL_DLG_DRIVERMANAGER_DRIVERID"), DeviceIdText(id));
        QTreeWidgetItem* fileRow =
            m_grid->AddRow(group, m_services.Text(L"IDS_OSTREL_DLG_DRIVERMANAGER_DRIVERFILE"), QString::fromStdWString(entry.path), false);
        auto* browse = new QPushButton(QStringLiteral("..."), m_grid);
        browse->setMaximumWidth(32);
        m_grid->setItemWidget(fileRow, 2, browse);
        connect(browse, &QPushButton::clicked, this, [this, index] { Browse(index); });
        m_grid->AddCheckRow(group, m_services.Text(L"IDS_OSTREL_DLG_DRIVERMANAGER_ASSOCIATEDFILE"), entry.on);
    }
    // Attached once all rows are in place, so OnRowChanged is not called for a group that is still
    // being built.
    m_grid->changed = [this](int group, int row) { OnRowChanged(group, row); };
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Store();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Row 2 is the switch, and its state goes straight into the entry. Other rows are ignored here;
// the path in row 1 is recorded by Browse.
void CGlobalScreenDriverSettingDlg::OnRowChanged(int group, int row)
{
    if (group < 0 || static_cast<size_t>(group) >= m_shown.size() || row != 2)
        return;
    m_entries[m_shown[static_cast<size_t>(group)]].on = m_grid->Row(group, 2)->checkState(1) == Qt::Checked;
}

void CGlobalScreenDriverSettingDlg::Browse(int group)
{
    if (group < 0 || static_cast<size_t>(group) >= m_shown.size() || !m_services.openFile)
        return;
    const QString chosen = m_services.openFile(m_services.Text(L"IDS_OSTREL_DLG_DRIVERMANAGER_FILEFILTER"), QStringLiteral("PDT"));
    if (chosen.isEmpty())
        return;
    // The cell and the entry are both set here because OnRowChanged does not take over row 1.
    // Store reads the entry, not the cell.
    m_grid->SetValue(m_grid->Row(group, 1), chosen);
    m_entries[m_shown[static_cast<size_t>(group)]].path = chosen.toStdWString();
}

// Saves first and sends afterwards. A failed save is traced but does not hold back the commands,
// and the returned outcome speaks of the commands alone.
CommandRun CGlobalScreenDriverSettingDlg::Store()
{
    if (m_entries.empty())
        return {};
    std::string error;
    if (!SaveDriverAssociations(m_file, m_entries, m_loaded, &error))
        WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "cannot write %s: %s", m_file.c_str(), error.c_str());
    else
        m_loaded = AssociationLoad::Loaded;
    std::vector<PipeBlock> requests;
    // The file receives all entries, but only the shown ones are sent, since the others belong to
    // controllers that are not connected.
    for (const DeviceId& id : m_shown) {
        const DriverAssociation& entry = m_entries[id];
        // A path that does not fit the record gives no request. That controller is left out with a
        // trace, and the remaining ones are still sent.
        const std::optional<PipeBlock> request = EncodeDriverAssociation(id, WideToAnsi(entry.path.c_str()), entry.on);
        if (request)
            requests.push_back(*request);
        else
            WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "driver path too long for the controller manager: %ls",
                        entry.path.c_str());
    }
    // Reached when no controller is shown or when none of the paths fitted; the services are then
    // not called.
    if (requests.empty())
        return {};
    return m_services.Run(m_services.Texts(L"IDS_OSTREL_DLG_DRIVERMANAGER_STARTSET", L"IDS_OSTREL_DLG_DRIVERMANAGER_SETFAILURE", nullptr),
                          std::move(requests), kReplyDriverAssociation, kPipeWaitShortMs);
}

}  // namespace ostrelle
