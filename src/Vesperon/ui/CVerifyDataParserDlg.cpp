/*
 * Exports correction data for the boxes of both ports by running a CorrectionDataParser on a
 * worker thread while a modal prompt window keeps the user informed. The parser reports to a
 * listener on the worker, which posts rows and texts to the dialog's thread and blocks there when
 * a question needs an answer. The job is filled before the worker starts and must stay unchanged
 * until it is joined. When the run ends, the worker posts the closing of the prompt window, and
 * the dialog then joins it and handles what is still queued.
 */
#include "Vesperon/ui/CVerifyDataParserDlg.h"

#include "common/widgets/UserPrompts.h"
#include "Vesperon/ui/VesperonServices.h"
#include "common/widgets/CPromptMessageDlg.h"
#include "common/widgets/FileDialogFilter.h"
#include "common/widgets/GridPainter.h"
#include "common/widgets/GridView.h"
#include "platform/WideFormat.h"
#include "platform/WidePath.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <future>
#include <memory>

namespace vesperon {
namespace {

// All three bytes are equal, so the grey is the same in COLORREF's blue-green-red order as in RGB.
constexpr COLORREF kHeaderBackground = 0xC8C8C8;
constexpr uint32_t kRowFormat = 0x28024;

QString Lookup(const wchar_t* key, const char* english)
{
    const QString text = LoadLargeScreenText(L"Vesperon", key);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

// COLORREF has red in the lowest byte, so green is shifted by 8 and blue by 16 to turn the
// palette's button colour into the grid's background.
void PrepareGrid(gridkit::GridModel& grid)
{
    const QColor face = QApplication::palette().color(QPalette::Button);
    grid.SetFixedBackground(kHeaderBackground);
    grid.SetGridBackground(static_cast<COLORREF>(face.red() | face.green() << 8 | face.blue() << 16));
}

}  // namespace

// Hands the parser's reports to the dialog's thread: texts to the prompt window,
// rows to the lists; questions wait for the user's answer.
class CVerifyDataParserDlg::Listener final : public ICorrectionParseListener {
public:
    // Holds a reference only. The listener lives on the worker's stack, and the dialog stays alive
    // for it because the destructor joins the worker.
    explicit Listener(CVerifyDataParserDlg& dialog) : m_dialog(dialog) {}

    void StageReached(Stage stage) override
    {
        switch (stage) {
        case Stage::Started:
            Show(Lookup(L"IDS_SCREEN_SETTING_BPV_STARTDATAPARSER", "To begin data Parsing..."));
            break;
        case Stage::PortP0:
            Show(Lookup(L"IDS_SCREEN_SETTING_BPV_STARTPARSERP0DATA", "P0 box-by-pixel correction data Parsing began..."));
            break;
        case Stage::PortP1:
            Show(Lookup(L"IDS_SCREEN_SETTING_BPV_STARTPARSERP1DATA", "P1 box-by-pixel correction data Parsing began..."));
            break;
        case Stage::Completed:
            Show(Lookup(L"IDS_SCREEN_SETTING_BPV_PARSERCONPLETED", "Parsing is completed"));
            break;
        case Stage::Failed:
            Show(Lookup(L"IDS_SCREEN_SETTING_BPV_PARSERFAILED", "Parsing failed"));
            break;
        }
    }
    void BoxStarted(uint16_t port, const std::string& serial) override
    {
        const QString format = port == kPortP0
                                   ? Lookup(L"IDS_SCREEN_SETTING_BPV_FORMAT_PARSERP0DATA", "P0 box data Parsing [%s]...")
                                   : Lookup(L"IDS_SCREEN_SETTING_BPV_FORMAT_PARSERP1DATA", "P1 box data Parsing [%s]...");
        // Each byte of the serial becomes one wide character, which is right for ASCII text. The
        // translated format must keep its single %s, as the wide serial is its only argument.
        const std::wstring wide(serial.begin(), serial.end());
        Show(QString::fromStdWString(platform::FormatWide(format.toStdWString().c_str(), wide.c_str())));
    }
    void BoxWritten(const CorrectionBoxRow& row) override
    {
        // The listener ends with the run; the dialog outlives what it posts.
        CVerifyDataParserDlg* dialog = &m_dialog;
        // The row is captured by value because the parser's reference need not be valid when the
        // dialog's thread gets to it. The call is queued, so the parser goes on without waiting
        // for the list to be drawn.
        QMetaObject::invokeMethod(dialog, [dialog, row] { dialog->AddRow(row); }, Qt::QueuedConnection);
    }
    Answer BoxFileFailed(const std::filesystem::path& file) override
    {
        // The message text is made here on the worker and moved into the question as a copy, so
        // nothing posted refers to the parser's path. The parser stands still until the user has
        // answered.
        const UserPrompts::Retry answer = OnDialogThread<UserPrompts::Retry>(
            [this, text = FailedText(file)] { return m_dialog.m_prompts->AskTryAgain(&m_dialog, Caption(), text); });
        switch (answer) {
        case UserPrompts::Retry::TryAgain: return Answer::TryAgain;
        case UserPrompts::Retry::Continue: return Answer::Continue;
        // Cancel leaves the switch and shares the final return, so a value outside the three cases
        // also stops the run.
        case UserPrompts::Retry::Cancel: break;
        }
        return Answer::Cancel;
    }
    void ModuleFileFailed(const std::filesystem::path& file) override
    {
        // There is nothing to answer, but the worker still waits until the message is closed. The
        // bool is a dummy, since OnDialogThread passes the result of ask to set_value and so needs
        // a value.
        OnDialogThread<bool>([this, text = FailedText(file)] {
            m_dialog.m_prompts->Inform(&m_dialog, Caption(), text);
            return true;
        });
    }

private:
    static QString Caption() { return Lookup(L"IDS_SCREEN_SETTING_BPV_PROMPT", "Prompt"); }
    static QString FailedText(const std::filesystem::path& file)
    {
        const QString format = Lookup(L"IDS_SCREEN_SETTING_BPV_FORMAT_CREATEFAILED", "Failed to create \"%s\" !");
        return QString::fromStdWString(platform::FormatWide(format.toStdWString().c_str(), platform::WideFromPath(file).c_str()));
    }
    // Runs `ask` on the dialog's thread and waits for its answer.
    template <typename T, typename Ask>
    T OnDialogThread(Ask ask)
    {
        // The promise is shared with the posted call, so that neither side outlives it.
        auto answer = std::make_shared<std::promise<T>>();
        std::future<T> answered = answer->get_future();
        QMetaObject::invokeMethod(
            &m_dialog, [answer, ask] { answer->set_value(ask()); }, Qt::QueuedConnection);
        return answered.get();
    }
    void Show(const QString& text)
    {
        // Export creates m_prompt before the worker starts, so it exists for each report. The
        // posted part captures the dialog and not the listener, which may be gone by the time the
        // text is stored.
        m_dialog.m_prompt->SetMessageText(text);
        CVerifyDataParserDlg* dialog = &m_dialog;
        QMetaObject::invokeMethod(dialog, [dialog, text] { dialog->m_lastPrompt = text; }, Qt::QueuedConnection);
    }

    CVerifyDataParserDlg& m_dialog;
};

CVerifyDataParserDlg::CVerifyDataParserDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(L"IDS_SCREEN_SETTING_BPV_TITILE", "The whole screen by-point correction data"));
    auto* layout = new QVBoxLayout(this);
    auto* pathRow = new QHBoxLayout();
    layout->addLayout(pathRow);
    m_pathLabel = new QLabel(Text(L"IDS_SCREEN_SETTING_BPV_PATH", "Path:"), this);
    m_path = new QLineEdit(this);
    m_browse = new QPushButton(Text(L"IDS_SCREEN_SETTING_BPV_BROUSE", "Borwse..."), this);
    pathRow->addWidget(m_pathLabel);
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_browse);
    auto* baseRow = new QHBoxLayout();
    layout->addLayout(baseRow);
    m_baseLabel = new QLabel(Text(L"IDS_SCREEN_SETTING_BPV_SN", "Base number:"), this);
    m_base = new QLineEdit(QStringLiteral("100000000000"), this);
    // Limits only the length while typing; Export checks the content with IsValidBaseNumber.
    m_base->setMaxLength(static_cast<int>(CorrectionDataParser::kBaseNumberLength));
    baseRow->addWidget(m_baseLabel);
    baseRow->addWidget(m_base, 1);

    // The grid is taken as a reference to the member pointer, so the call itself fills m_gridP0 or
    // m_gridP1. Both groups get the same stretch and share the spare height equally.
    const auto addGroup = [&](const QString& title, gridkit::GridView*& grid) {
        auto* group = new QGroupBox(title, this);
        auto* inner = new QVBoxLayout(group);
        grid = new gridkit::GridView(group);
        PrepareGrid(grid->Model());
        inner->addWidget(grid);
        layout->addWidget(group, 1);
        return group;
    };
    m_groupP0 = addGroup(Text(L"IDS_SCREEN_SETTING_BPV_P0SNLPROMPT",
                              "P0 by-pixel correction data box number(file name:P0+Base number.SNL)"),
                         m_gridP0);
    m_groupP1 = addGroup(Text(L"IDS_SCREEN_SETTING_BPV_P1SNLPROMPT",
                              "P1 by-pixel correction data box number(file name:P1+Base number.SNL)"),
                         m_gridP1);

    auto* buttons = new QHBoxLayout();
    layout->addLayout(buttons);
    buttons->addStretch(1);
    m_export = new QPushButton(Text(L"IDS_SCREEN_SETTING_BPV_OK", "Export"), this);
    m_exit = new QPushButton(Text(L"IDS_SCREEN_SETTING_BPV_CANCEL", "Exit"), this);
    buttons->addWidget(m_export);
    buttons->addWidget(m_exit);
    connect(m_browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(m_export, &QPushButton::clicked, this, [this] { Export(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

CVerifyDataParserDlg::~CVerifyDataParserDlg()
{
    // Destroying a std::thread that is still joinable terminates the program, and the worker uses
    // members of this dialog, so its end is awaited here.
    if (m_worker.joinable())
        m_worker.join();
}

QString CVerifyDataParserDlg::Text(const wchar_t* key, const char* english) const { return Lookup(key, english); }

// Has to be called before Export and not during a run, because the worker reads m_job without a
// lock. The cards are moved in, and later runs use the same data until it is set again.
void CVerifyDataParserDlg::SetScreenData(std::shared_ptr<const design::BoxDesignRecord> defaultBox,
                                           std::vector<ReceivingCardCell> p0, std::vector<ReceivingCardCell> p1)
{
    m_job.defaultBox = std::move(defaultBox);
    m_job.boxesP0 = std::move(p0);
    m_job.boxesP1 = std::move(p1);
}

void CVerifyDataParserDlg::Browse()
{
    const QString path = m_prompts->ChoosePath(
        this, QString(),
        FileDialogFilter(Text(L"IDS_SCREEN_SETTING_BPV_VUFILTER", "VU1 data file(*.vu1)|*.vu1||").toStdWString()),
        QString(), false);
    // A cancelled dialog returns an empty path, and the path entered before is kept.
    if (!path.isEmpty())
        m_path->setText(path);
}

void CVerifyDataParserDlg::Export()
{
    const QString folder =
        m_prompts->ChooseFolder(this, Text(L"IDS_SCREEN_SETTING_BPV_IMPORTVERIFYDAAPATH", "Export correction data path"));
    if (folder.isEmpty())
        return;
    // The folder has been chosen by now, so a missing data file or an invalid base number is told
    // after that dialog. The lists are cleared only further down, so a refusal leaves the rows of
    // the last run visible.
    if (m_path->text().isEmpty() || !CorrectionDataParser::IsValidBaseNumber(m_base->text().toStdWString())) {
        m_prompts->Inform(this, Text(L"IDS_SCREEN_SETTING_BPV_PROMPT", "Prompt"),
                          Text(L"IDS_SCREEN_SETTING_BPV_PARAMETERERROR", "Invalid parameter"));
        return;
    }
    for (gridkit::GridView* grid : {m_gridP0, m_gridP1}) {
        grid->Model().SetRowCount(0);
        grid->Model().SetColumnCount(0);
    }
    // An earlier worker must have ended before the job's fields are overwritten, since it reads
    // the same m_job.
    if (m_worker.joinable())
        m_worker.join();
    m_job.dataFile = platform::PathFromWide(m_path->text().toStdWString());
    m_job.baseNumber = m_base->text().toStdWString();
    m_job.folder = platform::PathFromWide(folder.toStdWString());
    // A prompt window starts its worker on its first opening only: each run has its own.
    m_prompt = std::make_unique<CPromptMessageDlg>(this);
    CPromptMessageDlg* prompt = m_prompt.get();
    prompt->SetStartOnOpen([this, prompt] {
        if (m_worker.joinable())
            m_worker.join();
        // Assigning to a joinable std::thread would terminate the program, hence the join just
        // before. The listener is declared ahead of the parser that uses it, so it is destroyed
        // after it.
        m_worker = std::thread([this, prompt] {
            Listener listener(*this);
            CorrectionDataParser parser(listener);
            parser.Run(m_job);
            // The sizes are read on the worker while the parser still exists and stored by the
            // queued call, so m_width and m_height are written on the dialog's thread. The same
            // call closes the prompt window, which lets exec return.
            const uint32_t width = parser.DataWidth();
            const uint32_t height = parser.DataHeight();
            QMetaObject::invokeMethod(
                prompt,
                [this, prompt, width, height] {
                    m_width = width;
                    m_height = height;
                    prompt->accept();
                },
                Qt::QueuedConnection);
        });
    });
    prompt->exec();
    if (m_worker.joinable())
        m_worker.join();
    // Calls posted to this dialog may still be queued when the window closes. Delivering them now
    // means that the lists and m_lastPrompt are complete when Export returns.
    QApplication::sendPostedEvents(this);  // the last rows and texts
}

void CVerifyDataParserDlg::AddRow(const CorrectionBoxRow& row)
{
    gridkit::GridModel& grid = (row.port == kPortP1 ? m_gridP1 : m_gridP0)->Model();
    // Rows count from 1 in the report and from 0 in the grid: row 3 makes the list at least 3 rows
    // long and fills index 2. Taking the maximum keeps a lower row number from cutting off rows
    // already shown.
    grid.SetRowCount(std::max(grid.RowCount(), row.row));
    grid.SetColumnCount(1);
    const QString format =
        Text(L"IDS_SCREEN_SETTING_BPV_FORMAT_BOXINFO", "SN [%s] Width[%d] Height[%d] Module[%d] Module SN[%s~%s]");
    const auto wide = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };
    const gridkit::CellId cell{row.row - 1, 0};
    // The arguments must follow the format's order: serial, width, height, module count, then the
    // first and last module serial. A translation has to keep that order, and the int{} braces
    // match its %d fields.
    grid.SetText(cell, platform::FormatWide(format.toStdWString().c_str(), wide(row.serial).c_str(), int{row.width},
                                            int{row.height}, int{row.moduleCount}, wide(row.firstModuleSerial).c_str(),
                                            wide(row.lastModuleSerial).c_str()));
    grid.SetFormat(cell, kRowFormat);
    grid.SetReadOnly(cell, true);
    const QFont font = PortList(row.port).font();
    // The column is measured again after each row with the list's own font, so that it fits the
    // longest text so far.
    grid.AutoSize([&font](const gridkit::Cell& c) { return gridkit::GridPainter::Measure(c, font); });
}

}  // namespace vesperon
