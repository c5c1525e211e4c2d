/*
 * Takes the connection chart to its outputs: the cards, driver files, or the correction parser
 * dialog. Sending and exporting wrap the chart in a ChartSendJob and pass it to one ScreenSender,
 * which is made on first need unless one was set. Results and refusals reach the user through the
 * page's prompts. These are held as a reference to the owning pointer, so a replacement is picked
 * up at the next call.
 */
#include "Vesperon/ui/ChartOutputBar.h"

#include "Vesperon/send/ChartSendJob.h"
#include "Vesperon/ui/CVerifyDataParserDlg.h"
#include "Vesperon/ui/ScreenSender.h"
#include "Vesperon/ui/VesperonServices.h"
#include "common/widgets/FileDialogFilter.h"
#include "common/widgets/UserPrompts.h"
#include "platform/WidePath.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace vesperon {

// Both references are kept, so the chart and the prompts pointer must outlive the bar. The buttons
// have no captions until LoadTexts runs.
ChartOutputBar::ChartOutputBar(ConnectionChart& chart, std::unique_ptr<UserPrompts>& prompts, QWidget* parent)
    : QWidget(parent), m_chart(chart), m_prompts(prompts)
{
    // The bar is the export line; its send button is placed by the page, in the page's
    // row of buttons.
    m_send = new QPushButton(this);
    auto* exporting = new QHBoxLayout(this);
    exporting->setContentsMargins(0, 0, 0, 0);
    m_export = new QPushButton(this);
    m_loadExported = new QCheckBox(this);
    m_loadExported->setChecked(true);
    exporting->addWidget(m_export);
    exporting->addWidget(m_loadExported);
    exporting->addStretch(1);
}

// Defined here, where ScreenSender is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
ChartOutputBar::~ChartOutputBar() = default;

void ChartOutputBar::LoadTexts()
{
    m_send->setText(Text(L"IDS_SCREEN_SETTING_SENDTOCARD", "Send to the card(&B)"));
    m_export->setText(Text(L"IDS_SCREEN_SETTING_BTNIMPORTPDTFILE", "Export large-screen driver"));
    m_loadExported->setText(Text(L"IDS_SCREEN_SETTING_IMPORTEDLOADPDT", "Load the exported large-screen"));
}

// Replaces and destroys the earlier sender. Passing null makes Sender() build a default one at the
// next use.
void ChartOutputBar::SetSender(std::unique_ptr<ScreenSender> sender) { m_sender = std::move(sender); }

QString ChartOutputBar::Text(const wchar_t* key, const char* english) const
{
    // An empty result counts as a missing translation and gives the English text.
    const QString text = LoadLargeScreenText(L"Vesperon", key);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

void ChartOutputBar::Tell(const wchar_t* key, const char* english) { m_prompts->Tell(this, Text(key, english)); }

void ChartOutputBar::OpenCorrectionParser()
{
    if (m_chart.Validate(false) != ConnectionChart::kValid) {
        Tell(L"IDS_SCREEN_SETTING_BOXORDERERROR", "No. connection error");
        return;
    }
    // The dialog lives only for this call and borrows the prompts, so it gets them, the default
    // box's design and both port lists before it is run.
    CVerifyDataParserDlg dialog(this);
    dialog.SetPrompts(m_prompts.get());
    dialog.SetScreenData(m_chart.DefaultBox().design, m_chart.PortList(kPortP0), m_chart.PortList(kPortP1));
    m_prompts->Run(dialog);
}

void ChartOutputBar::SendToCard()
{
    if (m_chart.Validate(true) != ConnectionChart::kValid) {
        Tell(L"IDS_SCREEN_SETTING_BOXORDERERROR", "No. connection error");
        return;
    }
    Sender().Send(ChartSendJob(m_chart));
}

ScreenSender& ChartOutputBar::Sender()
{
    if (!m_sender)
        m_sender = std::make_unique<ScreenSender>(this);
    return *m_sender;
}

// Asks for a path, writes one file and reports a failed write itself, while success is left to the
// caller to announce. Returns false without a message when the user cancels. `path` is overwritten
// in each case and keeps the chosen name even if the write fails.
bool ChartOutputBar::ExportOnce(const ScreenSendJob& job, unsigned extraFlags, bool swapPorts, QString& path)
{
    path = m_prompts->ChoosePath(
        this, Text(L"IDS_SCREEN_SETTING_STATICIMPORTPDTFILE", "Export large-screen driver file"),
        FileDialogFilter(
            Text(L"IDS_SCREEN_SETTING_PDTFILTER", "Project large-screen driver file (.PDT)|*.PDT||").toStdWString()),
        QString(), true);
    if (path.isEmpty())
        return false;
    switch (Sender().Export(job, extraFlags, swapPorts, platform::PathFromWide(path.toStdWString()))) {
    case ScreenExport::Result::Written:
        return true;
    case ScreenExport::Result::BoxUnreadable:
        Tell(L"IDS_SCREEN_SETTING_PDTPARSERFAILED", "Box-driven Parsing failed");
        return false;
    case ScreenExport::Result::Failed:
        // Leaves the switch for the general message below; an unreadable box has its own.
        break;
    }
    Tell(L"IDS_SCREEN_SETTING_SAVEFAILED", "Save failed");
    return false;
}

void ChartOutputBar::ExportScreenDriver()
{
    if (m_chart.Validate(true) != ConnectionChart::kValid) {
        Tell(L"IDS_SCREEN_SETTING_BOXORDERERROR", "No. connection error");
        return;
    }
    // Read once, so the notice, the flags and the choice of a second file all follow the same
    // mode.
    const BackupMode mode = m_chart.Backup();
    if (mode == BackupMode::DualSamePort)
        Tell(L"IDS_SCREEN_SETTING_MENU_PROMPT1",
             "Start the export of dual-card the same port project ==> master card  of the project file...");
    else if (mode == BackupMode::DualDifferentPorts)
        Tell(L"IDS_SCREEN_SETTING_MENU_PROMPT2",
             "Start the export of dual-card the different port project ==> master card  of the project file...");
    else if (mode == BackupMode::SingleCard)
        Tell(L"IDS_SCREEN_SETTING_MENU_PROMPT3", "Start the export of single-card backup file...");
    // Single-card backup accepts boxes on one port only: three on P0 and none on P1 pass, three
    // and two are refused.
    if (mode == BackupMode::SingleCard && !m_chart.PortList(kPortP0).empty() && !m_chart.PortList(kPortP1).empty()) {
        Tell(L"IDS_SCREEN_SETTING_MENU_PROMPT4", "Design errors");
        return;
    }
    // One job serves both files, so the main and the auxiliary file are exported from the same
    // job.
    const ScreenSendJob job = ChartSendJob(m_chart);
    QString path;
    // Cancelling or failing here also drops the auxiliary file, which is offered only after the
    // main one is written.
    if (!ExportOnce(job, mode == BackupMode::SingleCard ? ScreenExport::kSingleCardBackup : 0, false, path))
        return;
    // The controller manager may not be running; the file is written either way.
    if (m_loadExported->isChecked())
        Sender().HandToControllerManager(platform::PathFromWide(path.toStdWString()));
    Tell(L"IDS_SCREEN_SETTING_IMPORTSUCCESS", "Export success !");

    // The dual modes ask for a second path, reusing `path`. Cancelling now leaves the first file
    // in place and just omits the second success message.
    if (mode == BackupMode::DualSamePort) {
        Tell(L"IDS_SCREEN_SETTING_MENU_PROMPT_5",
             "Start the export of dual-card the same port project ==> Auxiliary card  of the project file...");
        if (ExportOnce(job, ScreenExport::kDualSamePortAuxiliary, false, path))
            Tell(L"IDS_SCREEN_SETTING_IMPORTSUCCESS", "Export success !");
    } else if (mode == BackupMode::DualDifferentPorts) {
        Tell(L"IDS_SCREEN_SETTING_MENU_PROMPT_6",
             "Start the export of dual-card the different port project ==> Auxiliary card  of the project file...");
        // Here the ports are swapped, unlike in the same-port case above.
        if (ExportOnce(job, ScreenExport::kDualDifferentPortsAuxiliary, true, path))
            Tell(L"IDS_SCREEN_SETTING_IMPORTSUCCESS", "Export success !");
    }
}

}  // namespace vesperon
