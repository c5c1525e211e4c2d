/*
 * Edits the weekly brightness schedule of one file in a dialog. The rows in m_rows are the working
 * copy: adding, deleting and importing change them, and the list is then rebuilt from them, so
 * that list index and row index stay equal. The schedule file itself is written only when the user
 * confirms; cancelling leaves it alone. Export writes the current rows to another chosen file
 * straight away.
 */
#include "Ostrelle/screen_control/TimerLUMConfigDlg.h"

#include "Ostrelle/screen_control/BrightnessSliders.h"
#include "Ostrelle/screen_control/ScheduleFiles.h"
#include "Ostrelle/screen_control/WeekSpanEditor.h"
#include "common/SupportHelpers.h"
#include "common/XmlDocument.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ostrelle {

namespace {

// These three take a schedule key apart again. Day 2, 08:30 is 2 * 2^24 + 8 * 2^16 + 30 =
// 34078750: shifting by 24 gives 2, shifting by 16 and masking off the day gives 8, and the low 16
// bits give 30.
int16_t Day(int32_t key) { return static_cast<int16_t>((key >> 24) & 0xFF); }
int16_t Hour(int32_t key) { return static_cast<int16_t>((key >> 16) & 0xFF); }
int16_t Minute(int32_t key) { return static_cast<int16_t>(key & 0xFFFF); }

}  // namespace

CTimerLUMConfigDlg::CTimerLUMConfigDlg(const ScreenDialogServices& services, std::filesystem::path file, QWidget* parent)
    : QDialog(parent), m_services(services), m_file(std::move(file))
{
    setWindowTitle(m_services.Text(L"IDS_OSTREL_LUM_TIMER_CONFIG"));
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({m_services.Text(L"IDS_OSTREL_LUM_TIMER_LUM_RGB"), m_services.Text(L"IDS_OSTREL_LUM_TIMER_START_TIME"),
                             m_services.Text(L"IDS_OSTREL_LUM_TIMER_END_TIME")});
    m_span = new CWeekSpanEditor(m_services, this);
    m_sliders = new CBrightnessSliders(m_services, false, this);
    auto* add = new QPushButton(m_services.Text(L"IDS_OSTREL_LUM_TIMER_ADD"), this);
    auto* del = new QPushButton(m_services.Text(L"IDS_OSTREL_LUM_TIMER_DEL"), this);
    auto* exportButton = new QPushButton(m_services.Text(L"IDS_OSTREL_LUM_TIMER_EXPORT"), this);
    auto* importButton = new QPushButton(m_services.Text(L"IDS_OSTREL_LUM_TIMER_IMPORT"), this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_CANCEL"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_span);
    layout->addWidget(m_sliders);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {add, del, exportButton, importButton})
        row->addWidget(button);
    layout->addLayout(row);
    layout->addWidget(buttons);

    const QString filter = m_services.Text(L"IDS_OSTREL_LUM_TIMER_FILTER");
    connect(add, &QPushButton::clicked, this, [this] { AddRow(); });
    connect(del, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    // The filter is captured by value because it is a local of the constructor, while the handler
    // runs later. A missing file chooser counts as a cancelled one.
    connect(importButton, &QPushButton::clicked, this, [this, filter] {
        const QString chosen = m_services.openFile ? m_services.openFile(filter, QStringLiteral("tl")) : QString();
        if (!chosen.isEmpty())
            Import(platform::PathFromWide(chosen.toStdWString()));
    });
    connect(exportButton, &QPushButton::clicked, this, [this, filter] {
        const QString chosen = m_services.saveFile ? m_services.saveFile(filter, QStringLiteral("tl")) : QString();
        if (!chosen.isEmpty())
            Export(platform::PathFromWide(chosen.toStdWString()));
    });
    // The dialog closes only after a successful save; otherwise it stays open with its rows.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Save())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Comes last, as ShowRows needs the list to exist.
    LoadTimedBrightness(platform::WideFromPath(m_file), m_rows);
    ShowRows();
}

void CTimerLUMConfigDlg::ShowRows()
{
    m_list->clear();
    for (const TimedBrightnessItem& row : m_rows) {
        // Codes 128, 64 and 0 show as "100%,50%,0%". The numbers put in hold no percent sign, so
        // the chained arg calls cannot mistake them for a later place marker.
        const QString codes = QStringLiteral("%1%,%2%,%3%")
                                  .arg(BrightnessPercent(static_cast<uint16_t>(row.red)))
                                  .arg(BrightnessPercent(static_cast<uint16_t>(row.green)))
                                  .arg(BrightnessPercent(static_cast<uint16_t>(row.blue)));
        // The item adds itself to the end of the list, which then owns it and deletes it on the
        // next clear. This keeps the list in the order of m_rows, on which DeleteSelected relies.
        new QTreeWidgetItem(m_list, {codes, CWeekSpanEditor::PointText(m_services, row.beginWeek, row.beginHour, row.beginMinute),
                                     CWeekSpanEditor::PointText(m_services, row.endWeek, row.endHour, row.endMinute)});
    }
}

// Adds the span and the slider codes as a new last row. A span whose end equals its begin is
// accepted; one that ends earlier is refused with a message and leaves the rows unchanged. Rows
// are neither sorted nor checked for overlap or duplicates.
bool CTimerLUMConfigDlg::AddRow()
{
    const int32_t begin = m_span->BeginKey();
    const int32_t end = m_span->EndKey();
    if (!SpanAccepted(begin, end)) {
        if (m_services.message)
            m_services.message(m_services.Text(L"IDS_OSTREL_LUM_TIMER_ERROR_PROMPT"), m_services.Text(L"IDS_OSTREL_LUM_TIMER_ERROR"));
        return false;
    }
    const BrightnessCodes codes = m_sliders->Codes();
    TimedBrightnessItem row;
    row.beginWeek = Day(begin);
    row.beginHour = Hour(begin);
    row.beginMinute = Minute(begin);
    row.endWeek = Day(end);
    row.endHour = Hour(end);
    row.endMinute = Minute(end);
    row.red = static_cast<int16_t>(codes[0]);
    row.green = static_cast<int16_t>(codes[1]);
    row.blue = static_cast<int16_t>(codes[2]);
    m_rows.push_back(row);
    ShowRows();
    return true;
}

void CTimerLUMConfigDlg::DeleteSelected()
{
    // Goes from the last row to the first, so that an erase does not shift the rows still to be
    // looked at: with rows 1 and 3 selected, 3 goes first and 1 keeps its index. The list is left
    // as it is until the loop ends, because it holds the selection.
    for (int i = m_list->topLevelItemCount() - 1; i >= 0; --i)
        if (m_list->topLevelItem(i)->isSelected())
            m_rows.erase(m_rows.begin() + i);
    ShowRows();
}

bool CTimerLUMConfigDlg::Save()
{
    // An existing file keeps what it holds beside the rows; one that cannot be read
    // stays as it is and the dialog keeps its rows.
    int code = 0;
    // Used as it is when the file does not exist yet; otherwise the merged text takes its place.
    std::string text = TimerLumFileText(m_rows);
    std::error_code missing;
    if (std::filesystem::exists(m_file, missing)) {
        std::string existing;
        std::optional<std::string> merged;
        if (platform::ReadWholeFile(m_file, existing))
            merged = TimerLumFileText(existing, m_rows);
        CXmlDocument xml;
        // Finding the closing tag in the text does not show that the file is well-formed, so it
        // must also load as XML and have a TL element. Without a merged text the parser is not
        // started. Code -2 stands for an existing file that cannot be used, -4 below for a failed
        // write.
        if (!merged || !xml.Load(platform::WideFromPath(m_file)) || !xml.FindNextElement(L"TL"))
            code = -2;
        else
            text = *merged;
    }
    std::string error;
    // The write is skipped once a code is set, which leaves an unusable existing file untouched.
    if (code == 0 && !WriteScheduleFile(m_file, text, &error))
        code = -4;
    if (code == 0)
        return true;
    WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE}, "ErrorCode [%d]", code);
    if (m_services.message)
        m_services.message(m_services.Text(L"IDS_OSTREL_LUM_TIMER_FAILEDTOFILE"), m_services.Text(L"IDS_OSTREL_LUM_TIMER_ERROR"));
    return false;
}

// Only the rows in the dialog change: m_file stays the file to save to, and the imported rows
// reach it when Save runs.
void CTimerLUMConfigDlg::Import(const std::filesystem::path& file)
{
    LoadTimedBrightness(platform::WideFromPath(file), m_rows);
    ShowRows();
}

// Writes a whole new text rather than merging, so other content of an existing target is not kept.
bool CTimerLUMConfigDlg::Export(const std::filesystem::path& file) { return WriteScheduleFile(file, TimerLumFileText(m_rows)); }

}  // namespace ostrelle
