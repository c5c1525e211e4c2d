/*
 * Edits a list of power plan items in memory and writes it out as one file on OK. The constructor
 * loads m_plan from m_file; adding and deleting change m_plan first and then call ShowPlan, which
 * rebuilds the visible list from it. Store writes the plan and notifies the frame, and the dialog
 * is accepted only when it succeeds, so Cancel leaves the file as it was.
 */
#include "Ostrelle/screen_control/ACScreenPlanSettingDlg.h"

#include "Ostrelle/screen_control/ScheduleFiles.h"
#include "Ostrelle/screen_control/WeekSpanEditor.h"
#include "common/SupportHelpers.h"
#include "platform/WidePath.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ostrelle {

CACScreenPlanSettingDlg::CACScreenPlanSettingDlg(const ScreenDialogServices& services, std::filesystem::path file,
                                                 QWidget* parent)
    : QDialog(parent), m_services(services), m_file(std::move(file))
{
    setWindowTitle(m_services.Text(L"IDS_OSTREL_DLG_ONTIME_NAME"));
    m_span = new CWeekSpanEditor(m_services, this);
    m_event = new QComboBox(this);
    // The event number is both the suffix of the text key and the item's data, which AddItem reads
    // back as the switch value.
    for (int event = 0; event < 4; ++event)
        m_event->addItem(m_services.Text(QStringLiteral("IDS_OSTREL_DLG_ONTIME_AC_%1").arg(event).toStdWString().c_str()), event);
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({m_services.Text(L"IDS_OSTREL_LUM_TIMER_START_TIME"), m_services.Text(L"IDS_OSTREL_LUM_TIMER_END_TIME"),
                             m_services.Text(L"IDS_OSTREL_DLG_ONTIME_EVENT1")});
    auto* add = new QPushButton(m_services.Text(L"IDS_OSTREL_DLG_ONTIME_ADD"), this);
    auto* del = new QPushButton(m_services.Text(L"IDS_OSTREL_DLG_ONTIME_DEL"), this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_services.Text(L"IDS_OSTREL_BTN_CONFIRM"), QDialogButtonBox::AcceptRole);
    buttons->addButton(m_services.Text(L"IDS_OSTREL_BTN_CANCEL"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_span);
    auto* row = new QHBoxLayout;
    row->addWidget(m_event, 1);
    row->addWidget(add);
    row->addWidget(del);
    layout->addLayout(row);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    connect(add, &QPushButton::clicked, this, [this] { AddItem(); });
    connect(del, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Store())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Loading comes last because ShowPlan needs m_list to exist.
    LoadPowerPlan(platform::WideFromPath(m_file), m_plan);
    ShowPlan();
}

// Shows one row per item in the order of m_plan; DeleteSelected relies on the row number being the
// index into m_plan.
void CACScreenPlanSettingDlg::ShowPlan()
{
    m_list->clear();
    for (const PowerPlanItem& item : m_plan) {
        // A key packs three numbers: bits 24-31, bits 16-23 and the low 16 bits. 0x02080010 is
        // shown from 2, 8 and 16.
        const auto point = [this](int32_t key) {
            return CWeekSpanEditor::PointText(m_services, (key >> 24) & 0xFF, (key >> 16) & 0xFF, key & 0xFFFF);
        };
        new QTreeWidgetItem(m_list, {point(item.begin), point(item.end),
                                     m_services.Text(QStringLiteral("IDS_OSTREL_DLG_ONTIME_AC_%1").arg(item.switchValue).toStdWString().c_str())});
    }
}

bool CACScreenPlanSettingDlg::AddItem()
{
    PowerPlanItem item;
    item.begin = m_span->BeginKey();
    item.end = m_span->EndKey();
    item.switchValue = m_event->currentData().toInt();
    // A refused span leaves m_plan and the list unchanged, so the user can correct the times and
    // add again.
    if (!SpanAccepted(item.begin, item.end)) {
        if (m_services.message)
            m_services.message(QStringLiteral("结束时间小于开始时间"), QStringLiteral("错误"));
        return false;
    }
    m_plan.push_back(item);
    ShowPlan();
    return true;
}

void CACScreenPlanSettingDlg::DeleteSelected()
{
    const QModelIndex current = m_list->currentIndex();
    // A row can be current without being selected, so both are checked; otherwise the button could
    // remove an item that is not highlighted.
    if (!current.isValid() || !m_list->currentItem()->isSelected() || current.row() >= static_cast<int>(m_plan.size()))
        return;
    m_plan.erase(m_plan.begin() + current.row());
    ShowPlan();
}

bool CACScreenPlanSettingDlg::Store()
{
    std::string error;
    if (!WriteScheduleFile(m_file, PowerPlanFileText(m_plan), &error)) {
        WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "cannot write %s: %s", m_file.c_str(), error.c_str());
        if (m_services.message)
            m_services.message(m_services.Text(L"IDS_OSTREL_DLG_ONTIME_ERRORINFO"), m_services.Text(L"IDS_OSTREL_DLG_ONTIME_ERRORPROMPT"));
        return false;
    }
    // Reached only after a successful write, so the frame is not told of a plan that is not in the
    // file.
    if (m_services.notifyFrame)
        m_services.notifyFrame(NTF_UPDATE_SWITCH_PLAN, 0, 0);
    return true;
}

}  // namespace ostrelle
