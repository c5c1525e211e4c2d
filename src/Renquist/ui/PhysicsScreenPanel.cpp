/*
 * Joins the frame's requests, the toolbar and the canvas to one m_session, which holds the edited
 * document. CreateWindow must come before New, Open and SaveTo, which fail with -1 without a
 * canvas and prompts. New and Open ask OfferToKeep before they replace the design. The canvas is
 * hidden again when the design is discarded, which also shuts off the toolbar commands through
 * their guard. Questions go through m_prompts, and file writing and automatic creation run on its
 * prompted worker.
 */
#include "Renquist/ui/PhysicsScreenPanel.h"

#include "Renquist/import/AutoCreation.h"
#include "common/design/lib/ControllerModelFile.h"
#include "Renquist/model/ConnectionCheck.h"
#include "Renquist/ui/ManualCreateDialog.h"
#include "Renquist/ui/PhysicsScreenCanvas.h"
#include "Renquist/ui/PhysicsScreenToolbar.h"
#include "common/SupportHelpers.h"
#include "platform/WidePath.h"

#include <QResizeEvent>

#include <filesystem>
#include <variant>

namespace renquist {
namespace {

constexpr const wchar_t* kSaving = L"正在保存中...";
// How long each text of a save stays in the prompt.
constexpr int kSaveTextMs = 2000;
// How long each step of an automatic creation stays in the prompt.
constexpr int kAutoStepMs = 20;
const QString kDriverFilter = QStringLiteral("物理屏驱动文件 (*.PDT *.pdt)");
// A path chosen for saving is cut to the length the file's records hold.
constexpr int kMaxPath = 260;

// The panel's window: the canvas fills it.
class PanelWindow final : public QWidget {
public:
    explicit PanelWindow(QWidget* parent) : QWidget(parent) {}
    PhysicsScreenCanvas* canvas = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        if (canvas)
            canvas->setGeometry(QRect(QPoint(0, 0), event->size()));
    }
};

}  // namespace

PhysicsScreenPanel::PhysicsScreenPanel(PhysicsScreenToolbar* toolbar)
    : DesignDocumentPanel({.caption = PhysicsScreenSession::kAppTitle,
                           .saveQuestion = L"是否保存当前编辑的工程大屏设计 ?",
                           .discardQuestion = L"是否放弃当前编辑的工程大屏设计 ?"}),
      m_toolbar(toolbar), m_readers(PortScreenImport::FromHost())
{
    // The commands are registered first because the toolbar's buttons are made from the table;
    // without a toolbar they can still be run through RunCommand.
    RegisterCommands();
    if (m_toolbar) {
        for (const CommandTable::Command& command : m_commands.Commands())
            m_toolbar->AddButton(QString::fromWCharArray(command.text), command.id, QString::fromLatin1(command.image));
        m_toolbar->SetCommandHandler([this](int command) { RunCommand(command); });
    }
}

// The actions use m_canvas and m_prompts without checks of their own and lean on the guard set at
// the end.
void PhysicsScreenPanel::RegisterCommands()
{
    m_commands.Register(kCommandManual, L"手动添加大屏", "toolbar_manual.png", [this] { ManualCreate(); });
    m_commands.Register(kCommandAuto, L"自动添加大屏", "toolbar_auto.png", [this] { AutoCreate(); });
    m_commands.Register(kCommandLine, L"连线", "toolbar_line.png", [this] { m_canvas->ToggleLineMode(); });
    m_commands.Register(kCommandShowInfo, L"显示大屏信息", "toolbar_showinfo.png", [this] { m_canvas->ToggleNames(); });
    m_commands.Register(kCommandDelete, L"删除", "toolbar_del.png", [this] { m_canvas->DeleteSelection(); });
    m_commands.Register(kCommandCheck, L"检查大屏连接", "toolbar_check.png", [this] {
        m_check.Start(ConnectionCheck::Script(m_session.Document()), m_session.Document(), *m_canvas, *m_prompts);
    });
    // Only over a canvas that shows, with an answerer, and not while the check plays.
    m_commands.SetGuard([this] { return m_canvas && !m_canvas->isHidden() && m_prompts && !m_check.Running(); });
}

PhysicsScreenPanel::~PhysicsScreenPanel()
{
    // The handler captures this, so it is taken off the toolbar before the panel goes. The window
    // is deleted here, while m_session still exists, because the canvas points into its document.
    if (m_toolbar)
        m_toolbar->SetCommandHandler(nullptr);
    delete m_window.data();
}

QWidget* PhysicsScreenPanel::CreateWindow(QWidget* parent)
{
    // A second call gives back the existing window and ignores the new parent.
    if (m_window)
        return m_window.data();
    auto* window = new PanelWindow(parent);
    auto* canvas = new PhysicsScreenCanvas(window);
    window->canvas = canvas;
    canvas->SetDocument(&m_session.Document());
    canvas->SetChangedHandler([this] { DesignChanged(); });
    // The canvas stays hidden until New or Open has a design to show.
    canvas->hide();
    m_window = window;
    m_canvas = canvas;
    if (!m_prompts)
        m_prompts = std::make_unique<QtPanelPrompts>(window, design::ControllerModelFile::DefaultPath("Renquist"));
    if (m_exportInputs.modelListPath.empty())
        m_exportInputs = PortExport::FromSendChain();
    return window;
}

void PhysicsScreenPanel::DesignChanged()
{
    if (m_session.MarkChanged())
        TellFrame();
}

int PhysicsScreenPanel::OnNotify(int msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == DESIGN_NOTIFY_APP_CLOSING)
        return m_canvas && m_prompts ? OfferToClose() : 0;
    if (msg == DESIGN_NOTIFY_EXPORT_FILE) {
        const auto* path = reinterpret_cast<const wchar_t*>(lparam);
        if (!path)
            return PortExport::kPort0Failed;
        // The inputs are a copy, so filling in the readers leaves m_exportInputs as it was. Export
        // needs no window: when CreateWindow has not filled the inputs, they are fetched here.
        PortExport::Inputs inputs = m_exportInputs.modelListPath.empty() ? PortExport::FromSendChain() : m_exportInputs;
        if (!inputs.readers)
            inputs.readers = m_readers;
        return PortExport::Run(static_cast<unsigned>(wparam), platform::PathFromWide(path), inputs);
    }
    return 0;
}

bool PhysicsScreenPanel::AskYes(const std::wstring& question)
{
    return m_prompts->AskYesNo(m_window, QString::fromStdWString(question));
}

DesignDocumentPanel::Answer PhysicsScreenPanel::AskYesNoCancel(const std::wstring& question)
{
    return m_prompts->AskYesNoCancel(m_window, QString::fromStdWString(question));
}

void PhysicsScreenPanel::DiscardDocument()
{
    // An unfinished line refers to a screen of the design being dropped, so it goes first.
    // SetDocument is called again after the session is replaced because the selected ids no longer
    // apply.
    m_canvas->CancelLine();
    m_session = PhysicsScreenSession();
    m_canvas->SetDocument(&m_session.Document());
    m_canvas->hide();
}

int PhysicsScreenPanel::New()
{
    if (!m_canvas || !m_prompts) {
        m_status = -1;
        return -1;
    }
    PhysicalScreenHeader header;
    // The header is asked for before OfferToKeep, so cancelling the dialog leaves the current
    // design alone and asks nothing about it.
    if (!m_prompts->NewScreen(header))
        return -1;
    if (!OfferToKeep())
        return -1;
    m_session.New(header);
    m_canvas->SetDocument(&m_session.Document());
    m_canvas->show();
    TellFrame();
    return 0;
}

int PhysicsScreenPanel::Open(const wchar_t* path)
{
    if (!m_canvas || !m_prompts) {
        m_status = -1;
        return -1;
    }
    std::wstring file;
    if (path) {
        file = path;
    } else {
        const QString chosen = m_prompts->OpenFile(m_window, QString(), kDriverFilter);
        if (chosen.isEmpty())
            return -1;
        file = chosen.toStdWString();
    }
    // The path is settled first, so cancelling the file choice raises no question about the
    // current design. A cancel does not touch m_status; it becomes 1 when the file cannot be
    // opened and -1 without a window.
    if (!OfferToKeep())
        return -1;
    const auto outcome = m_session.Open(platform::PathFromWide(file));
    if (outcome.result != 0) {
        m_status = 1;
        m_prompts->Tell(m_window, QString::fromStdWString(outcome.message));
        return -1;
    }
    m_status = 0;
    m_canvas->SetDocument(&m_session.Document());
    m_canvas->show();
    TellFrame();
    return 0;
}

int PhysicsScreenPanel::SaveTo(bool askPath)
{
    if (!m_canvas || !m_prompts) {
        m_status = -1;
        return -1;
    }
    if (!m_session.IsComplete()) {
        m_prompts->Tell(m_window, QString::fromWCharArray(PhysicsScreenSession::kIncomplete));
        m_status = -1;
        return -1;
    }
    std::wstring path = platform::WideFromPath(m_session.Path());
    // A design that already has a path is saved over it without a question unless askPath is set.
    if (askPath || path.empty()) {
        const QString chosen =
            m_prompts->SaveFile(m_window, QStringLiteral("保存工程屏驱动文件"), kDriverFilter,
                                QString::fromStdWString(m_session.Document().header.name + L".PDT"), QStringLiteral("PDT"));
        if (chosen.isEmpty())
            return -1;
        path = chosen.left(kMaxPath).toStdWString();
    }
    FileVersion version = m_version;
    if (!m_versionSet)
        ReadRunInfoVersion(&version.major, &version.minor, &version.build);
    // Minor and build are cut to their low 8 bits: a build of 300 is saved as 44.
    version.minor &= 0xFF;
    version.build &= 0xFF;
    auto bytes = m_session.SaveBytes(version);
    if (const auto* failed = std::get_if<PhysicsScreenSession::Outcome>(&bytes)) {
        m_status = -1;
        m_prompts->Tell(m_window, QString::fromStdWString(failed->message));
        return -1;
    }
    // The file is written on a worker while the prompt tells the user how it goes.
    const std::filesystem::path file = platform::PathFromWide(path);
    const std::string& content = std::get<std::string>(bytes);
    // This starts as a failure, so the save counts as failed if the work does not set it. The
    // lambda holds references to locals, so RunPrompted has to finish the work before it returns.
    auto written = PhysicsScreenFileWriter::Result::WriteFailed;
    m_prompts->RunPrompted([&](const PromptedWork::Report& report) {
        report(kSaving, kSaveTextMs);
        written = PhysicsScreenFileWriter::Write(content, file);
        report(PhysicsScreenSession::WriteMessage(written), kSaveTextMs);
    });
    // The session is told after the worker is done, so it changes on the calling thread; the frame
    // hears of the path only when the outcome is 0.
    const auto outcome = m_session.Saved(file, written);
    m_status = outcome.result;
    if (outcome.result != 0)
        return -1;
    TellFrame();
    TellFrameSaved(path);
    return 0;
}

int PhysicsScreenPanel::ZoomIn()
{
    if (m_canvas && !m_canvas->isHidden())
        m_canvas->ZoomIn();
    // The caller gets 0 whether or not the zoom changed.
    return 0;
}

int PhysicsScreenPanel::ZoomOut()
{
    if (m_canvas && !m_canvas->isHidden())
        m_canvas->ZoomOut();
    return 0;
}

int PhysicsScreenPanel::Scroll(int delta)
{
    if (m_canvas && !m_canvas->isHidden())
        m_canvas->ScrollBy(delta);
    return 0;
}

int PhysicsScreenPanel::CancelMode()
{
    if (m_canvas)
        m_canvas->CancelLine();
    return 0;
}

const wchar_t* PhysicsScreenPanel::GetTitle()
{
    // The returned pointer leads into m_title, which keeps the text alive until the next call of
    // GetTitle changes it; a pointer into a local string would dangle.
    m_title = m_session.Title();
    return m_title.c_str();
}

void PhysicsScreenPanel::ManualCreate()
{
    ManualCreateDialog dialog(m_readers, m_window);
    dialog.SetPrompts(*m_prompts);
    if (m_prompts->Run(dialog) != QDialog::Accepted)
        return;
    const auto loaded = dialog.Loaded();
    if (loaded.empty())
        return;
    // The dialog owns the readers, so the screens must be added before it goes out of scope.
    for (ILogicLargeScreenDataInterface* screen : loaded)
        PortScreenImport::AddScreen(m_session.Document(), *screen);
    m_canvas->update();
    DesignChanged();
}

void PhysicsScreenPanel::AutoCreate()
{
    AutoCreateRequest request;
    if (!m_prompts->AutoCreate(request))
        return;
    PhysicsScreenDocument source;
    // The source is loaded into a document of its own, so a file that fails leaves the design
    // unchanged.
    if (AutoCreation::LoadSource(source, m_readers, request.path) != 0) {
        m_prompts->Tell(m_window, QString::fromWCharArray(AutoCreation::kFileError));
        return;
    }
    // The grid is built on a worker into a copy of the design, which replaces the
    // design once the prompt has closed.
    PhysicsScreenDocument built = m_session.Document();
    m_prompts->RunPrompted([&](const PromptedWork::Report& report) {
        AutoCreation::Build(built, std::move(source), request.columns, request.rows, request.connectRows,
                            [&report](const std::wstring& text) { report(text, kAutoStepMs); });
    });
    // The result is moved in back on the calling thread, so the canvas does not paint a half-built
    // grid. Select(0) then drops the old selection and repaints.
    m_session.Document() = std::move(built);
    m_canvas->Select(0);
    DesignChanged();
}

int PhysicsScreenPanel::RunCommand(int command) { return m_commands.Run(command); }

}  // namespace renquist
