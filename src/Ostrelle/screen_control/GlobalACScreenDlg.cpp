#include "Ostrelle/screen_control/GlobalACScreenDlg.h"

#include "Ostrelle/screen_control/ACScreenPlanSettingDlg.h"
#include "common/SupportHelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrelle {

CGlobalACScreenDlg::CGlobalACScreenDlg(ScreenDialogServices services, std::vector<DeviceStatusEntry> devices,
                                       std::filesystem::path planFile, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)), m_devices(std::move(devices)), m_planFile(std::move(planFile))
{
    setWindowTitle(m_services.Text(L"IDS_OSTREL_DLG_SCREEN_SETONOFF"));
    resize(420, 360);
    m_grid = new CControllerGrid(m_services.Text(L"IDS_OSTREL_NO_SENDING_CARD"), this);
    m_auto = new QCheckBox(m_services.Text(L"IDS_OSTREL_DLG_ONTIME_ENABLE"), this);
    auto* plan = new QPushButton(m_services.Text(L"IDS_OSTREL_DLG_ONTIME_SETTING"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 5);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_auto);
    bottom->addStretch();
    bottom->addWidget(plan);
    layout->addLayout(bottom, 1);

    const std::optional<std::wstring> value =
        m_services.readSetting ? m_services.readSetting(L"AutoSwitchScreen", L"val") : std::nullopt;
    m_auto->setChecked(value && *value == L"on");
    for (const DeviceStatusEntry& device : m_devices) {
        QTreeWidgetItem* group = m_grid->AddGroup(m_services.Text(L"IDS_OSTREL_DLG_SCREEN_DEVICEINFO"),
                                                  m_services.Text(L"IDS_OSTREL_DLG_SCREEN_DEVICEID"), DeviceIdText(device.id));
        m_grid->AddCheckRow(group, m_services.Text(L"IDS_OSTREL_DLG_SCREEN_ONOFF"), device.display != 0);
    }
    m_grid->changed = [this](int group, int row) {
        if (row == 1)
            OnSwitchChanged(group);
    };
    connect(m_auto, &QCheckBox::clicked, this, [this] { OnAutoSwitchClicked(); });
    connect(plan, &QPushButton::clicked, this, [this] { OpenPlan(); });
}

void CGlobalACScreenDlg::OnSwitchChanged(int device)
{
    if (m_busy || device < 0 || static_cast<size_t>(device) >= m_devices.size())
        return;
    m_busy = true;
    QTreeWidgetItem* row = m_grid->Row(device, 1);
    const bool on = row->checkState(1) == Qt::Checked;
    const CommandRun run = m_services.Run(
        m_services.Texts(L"IDS_OSTREL_DLG_SCREEN_STARTADJUST", L"IDS_OSTREL_DLG_SCREEN_ADJUSTFAILURE",
                         L"IDS_OSTREL_DLG_SCREEN_ADJUSTSUCCESS"),
        {EncodeScreenPower(m_devices[static_cast<size_t>(device)].id, on ? 1 : 0, false)}, kReplyAutoPower, kPipeWaitMs);
    if (!run.AllDone())
        m_grid->SetChecked(row, !on);
    m_busy = false;
}

void CGlobalACScreenDlg::OnAutoSwitchClicked()
{
    const bool on = m_auto->isChecked();
    if (!m_services.writeSetting || !m_services.writeSetting(L"AutoSwitchScreen", L"val", on ? L"on" : L"off"))
        WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "set AutoSwitchScreen failed");
    if (m_services.notifyFrame)
        m_services.notifyFrame(NTF_AUTO_SWITCH_SCREEN, on ? 1 : 0, 0);
}

void CGlobalACScreenDlg::OpenPlan()
{
    CACScreenPlanSettingDlg plan(m_services, m_planFile, this);
    plan.exec();
}

}  // namespace ostrelle
