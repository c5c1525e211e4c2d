/*
 * Shows five editable offsets per controller and sends an edit as soon as it is made. m_offsets
 * runs parallel to m_devices and holds the values in force: an edit is tried on a copy, which
 * replaces the stored set only after the command is done. Otherwise the cell returns to the stored
 * value.
 */
#include "Ostrelle/screen_control/GlobalScreenOffsetDlg.h"

#include <QVBoxLayout>

namespace ostrelle {

namespace {

constexpr int kMaxOffset = 2048;
// In the order of Field, which starts at 1 because row 0 of a group is the id; hence the field - 1
// when a key is looked up.
const wchar_t* const kRowKeys[] = {L"IDS_OSTREL_DLG_OFFSET_P0_X", L"IDS_OSTREL_DLG_OFFSET_P0_Y", L"IDS_OSTREL_DLG_OFFSET_P1_X",
                                   L"IDS_OSTREL_DLG_OFFSET_P1_Y", L"IDS_OSTREL_DLG_OFFSET_ROW"};

}  // namespace

CGlobalScreenOffsetDlg::CGlobalScreenOffsetDlg(ScreenDialogServices services, std::vector<DeviceStatusEntry> devices,
                                               QWidget* parent)
    : QDialog(parent), m_services(std::move(services)), m_devices(std::move(devices))
{
    setWindowTitle(m_services.Text(L"IDS_OSTREL_DLG_OFFSET"));
    resize(420, 360);
    m_grid = new CControllerGrid(m_services.Text(L"IDS_OSTREL_NO_SENDING_CARD"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    for (const DeviceStatusEntry& device : m_devices) {
        ScreenOffsets offsets = OffsetsOf(device);
        m_offsets.push_back(offsets);
        QTreeWidgetItem* group = m_grid->AddGroup(m_services.Text(L"IDS_OSTREL_DLG_OFFSET_INFO"),
                                                  m_services.Text(L"IDS_OSTREL_DLG_OFFSET_DRIVERID"), DeviceIdText(device.id));
        for (int field = P0X; field <= Row; ++field)
            m_grid->AddRow(group, m_services.Text(kRowKeys[field - 1]), QString::number(FieldOf(offsets, field)), true);
    }
    m_grid->changed = [this](int group, int row) { OnValueEdited(group, row); };
}

// Returns a reference, so the same mapping serves for reading and for writing. Any number outside
// the first four means the row offset, so callers have to check the range first.
uint16_t& CGlobalScreenOffsetDlg::FieldOf(ScreenOffsets& offsets, int field)
{
    switch (field) {
    case P0X: return offsets.p0x;
    case P0Y: return offsets.p0y;
    case P1X: return offsets.p1x;
    case P1Y: return offsets.p1y;
    default: return offsets.row;
    }
}

void CGlobalScreenOffsetDlg::OnValueEdited(int device, int field)
{
    // Setting a cell from here can report a change again; m_busy drops such calls, and also edits
    // that arrive while a command is running. Each way out below has to clear it.
    if (m_busy || device < 0 || static_cast<size_t>(device) >= m_devices.size() || field < P0X || field > Row)
        return;
    m_busy = true;
    QTreeWidgetItem* row = m_grid->Row(device, field);
    ScreenOffsets& stored = m_offsets[static_cast<size_t>(device)];
    const QString storedText = QString::number(FieldOf(stored, field));
    bool number = false;
    const int value = row->text(1).trimmed().toInt(&number);
    if (!number || value < 0 || value > kMaxOffset) {
        m_grid->SetValue(row, storedText);
        // The value in force comes back, and the user hears why.
        if (m_services.message)
            m_services.message(m_services.Text(L"IDS_OSTREL_DLG_OFFSET_RANGE"), m_services.Text(L"IDS_OSTREL_PROMPT"));
        m_busy = false;
        return;
    }
    // The command carries all five offsets, so the edit is made in a full copy. With P0X at 10 and
    // 300 typed, the copy holds 300 while the stored set stays at 10 until the command is done.
    ScreenOffsets wanted = stored;
    FieldOf(wanted, field) = static_cast<uint16_t>(value);
    const CommandRun run = m_services.Run(
        m_services.Texts(L"IDS_OSTREL_DLG_OFFSET_STARTADJUST", L"IDS_OSTREL_DLG_OFFSET_ADJUSTFAILTURE",
                         L"IDS_OSTREL_DLG_OFFSET_ADJUSTSUCCESS"),
        {EncodeSetOffsets(m_devices[static_cast<size_t>(device)].id, wanted)}, kReplyOffsets, kPipeWaitMs);
    if (run.AllDone()) {
        stored = wanted;
        // Writes the parsed number back, so "007" is shown as "7".
        m_grid->SetValue(row, QString::number(value));
    } else {
        m_grid->SetValue(row, storedText);
    }
    m_busy = false;
}

}  // namespace ostrelle
