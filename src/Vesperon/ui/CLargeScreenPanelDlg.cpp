/*
 * Keeps one document in two halves, m_info and the model held by the canvas, and moves it between
 * the states none, fresh, opened and saved. New and Open go on only when OfferToKeep agrees to
 * give up the current document; they then fill both halves, show the canvas and report through
 * SetDocument and TellFrame. SaveTo refuses a screen whose boxes are not completely connected and
 * leaves the writing to WriteDocument. Toolbar clicks arrive at RunCommand and go through
 * m_commands, while the frame's messages arrive at OnNotify. Questions, file choices and dialogs
 * go through m_prompts, which SetPrompts can exchange.
 */
#include "Vesperon/ui/CLargeScreenPanelDlg.h"

#include "Vesperon/model/AutoCreate.h"
#include "Vesperon/model/BoxDesignFile.h"
#include "Vesperon/model/BoxLibrary.h"
#include "Vesperon/model/ConnectionCheckPlan.h"
#include "Vesperon/model/ConnectionOrder.h"
#include "Vesperon/model/LargeScreenFile.h"
#include "common/design/DesignLibrary.h"
#include "common/design/lib/ControllerModelFile.h"
#include "Vesperon/model/TempScreenFile.h"
#include "Vesperon/ui/CAutoCreateLargeScreenDlg.h"
#include "Vesperon/ui/ChartSettingPage.h"
#include "Vesperon/ui/CManualAddBoxDlg.h"
#include "Vesperon/ui/CLargeScreenDesignCtrl.h"
#include "Vesperon/ui/LargeScreenToolbar.h"
#include "Vesperon/ui/CNewLargeScreenDlg.h"
#include "common/widgets/UserPrompts.h"
#include "Vesperon/ui/VesperonServices.h"
#include "common/SendChainFolder.h"
#include "common/SupportHelpers.h"
#include "common/widgets/CPromptMessageDlg.h"
#include "common/widgets/DesignMessageBox.h"
#include "platform/WidePath.h"

#include <QResizeEvent>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace vesperon {
namespace {


// Cuts after the last slash of either kind, so "D:\screens/Hall.LDT" gives "Hall.LDT"; a path
// without one comes back whole.
std::wstring FileNamePart(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

QString VerdictText(const ConnectionResult& r, const LargeScreenModel& model)
{
    switch (r.verdict) {
    case ConnectionVerdict::Complete:
        return LargeScreenTextOr(L"IDS_LARGESCREEN_CHECK_COMPLETE", QStringLiteral("箱体连接正确. 排序完成."));
    case ConnectionVerdict::Empty:
        return LargeScreenTextOr(L"IDS_LARGESCREEN_CHECK_EMPTY", QStringLiteral("没有箱体."));
    case ConnectionVerdict::Unconnected:
        // The box number is added only when offendingBox is a real position in the model: with 3
        // boxes, position 2 is named and position 3 or kNoPosition leaves the bare sentence.
        return QStringLiteral("存在未连接箱体.") +
               (r.offendingBox < model.boxItems.size()
                    ? QStringLiteral(" (#%1)").arg(model.boxItems[r.offendingBox].boxNumber)
                    : QString());
    case ConnectionVerdict::WrongEnds:
        return QStringLiteral("连线规则错误，必须存在两个半连接箱体.");
    case ConnectionVerdict::Disconnected:
        return LargeScreenTextOr(L"IDS_LARGESCREEN_CHECK_UNWIRED", QStringLiteral("连线规则错误，存在未接入连线的箱体."));
    }
    return {};
}

}  // namespace

CLargeScreenPanelDlg::CLargeScreenPanelDlg(QWidget* parent)
    : QWidget(parent),
      DesignDocumentPanel({.caption = L"大屏设计",
                           .saveQuestion = L"是否保存当前编辑的大屏设计 ?",
                           .discardQuestion = L"是否放弃当前编辑的大屏设计 ?"}),
      m_prompts(std::make_unique<DialogPrompts>()),
      m_canvas(new CLargeScreenDesignCtrl(this)),
      m_mcbPath(design::ControllerModelFile::DefaultPath("Vesperon"))
{
    // The dialog is both a child of this panel and owned by the unique_ptr. That does not delete
    // it twice: members go before the QWidget base, and a dying child takes itself off its
    // parent's list. It also keeps a reference to *m_prompts, so the prompts must exist first.
    m_newDialog = std::make_unique<CNewLargeScreenDlg>(*m_prompts, this);
    m_canvas->hide();
    connect(m_canvas, &CLargeScreenDesignCtrl::Changed, this, [this] { MarkChanged(); });
    RegisterCommands();
}

void CLargeScreenPanelDlg::RegisterCommands()
{
    // The buttons are made from this table by AttachToolbar. An action's return value is what
    // RunCommand passes on: 0 or -1 for most, 1 for the connection check.
    const CommandTable::Command commands[] = {
        {AddManually, L"手动添加箱体", "toolbar_manual.png", [this] { return AddBoxesManually(); }},
        {CreateAutomatically, L"自动添加箱体", "toolbar_auto.png", [this] { return CreateBoxesAutomatically(); }},
        {Connect, L"连线", "toolbar_line.png",
         [this] {
             m_canvas->ToggleConnectMode();
             return 0;
         }},
        {ShowInfo, L"显示箱体信息", "toolbar_showinfo.png",
         [this] {
             m_canvas->SetLabelsShown(!m_canvas->LabelsShown());
             return 0;
         }},
        {DeleteSelected, L"删除", "toolbar_del.png", [this] { return m_canvas->DeleteSelection(); }},
        {CheckConnections, L"检查箱体连接", "toolbar_check.png", [this] { return RunConnectionCheck(); }},
    };
    for (const CommandTable::Command& command : commands)
        m_commands.Register(command);
    // One guard covers the whole table, so the actions themselves need not ask whether a document
    // is open.
    m_commands.SetGuard([this] { return State() != NoDocument; });
}

// Defined here because the header only forward-declares the types behind the unique_ptrs, and
// deleting them needs their full definitions.
CLargeScreenPanelDlg::~CLargeScreenPanelDlg() = default;

void CLargeScreenPanelDlg::SetPrompts(std::unique_ptr<UserPrompts> prompts)
{
    m_prompts = std::move(prompts);
    // The old dialog still refers to the prompts just destroyed, so it has to be replaced together
    // with them. A reference taken earlier from NewDialog() or Prompts() is no longer valid after
    // this call.
    m_newDialog = std::make_unique<CNewLargeScreenDlg>(*m_prompts, this);
}

void CLargeScreenPanelDlg::AttachToolbar(LargeScreenToolbar* toolbar)
{
    if (!toolbar)
        return;
    // The group is made before its buttons. Image paths are the folder and file name simply
    // joined, so PluginFolder() must end with a separator.
    toolbar->AddButtonGroup(this, [this](int command) { return RunCommand(command); });
    const QString folder = PluginFolder();
    for (const CommandTable::Command& command : m_commands.Commands())
        toolbar->AddButton(this, command.id, folder + QString::fromLatin1(command.image),
                           QString::fromWCharArray(command.text));
}

void CLargeScreenPanelDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The canvas is in no layout, so its size follows the panel only through this line; New and
    // Open set it again before showing the canvas.
    m_canvas->setGeometry(rect());
}

// The message decides what lparam points to: a wide string for a saved box file, a
// PortScreenRequest for an export. Messages not handled here answer 0.
int CLargeScreenPanelDlg::OnNotify(int msg, WPARAM, LPARAM lparam)
{
    // A box file the box designer saved becomes the connection chart's default box.
    if (msg == DESIGN_NOTIFY_BOX_FILE_SAVED) {
        // An empty std::function throws when called, so m_chartPage is tested before it is asked
        // for the page.
        if (ChartSettingPage* page = m_chartPage ? m_chartPage() : nullptr; page && lparam)
            page->ApplyDefaultBoxDriver(QString::fromWCharArray(reinterpret_cast<const wchar_t*>(lparam)));
        return 0;
    }
    if (msg == DESIGN_NOTIFY_APP_CLOSING)
        return OfferToClose();
    if (msg == DESIGN_NOTIFY_EXPORT_FILE)
        return WriteTempLargeScreenFile(reinterpret_cast<const PortScreenRequest*>(lparam));
    return 0;
}

// Write gets just the request, the folder and the card model path, which is why the open design
// plays no part. Without a usable folder nothing is tried and the answer is kNotWritten.
int CLargeScreenPanelDlg::WriteTempLargeScreenFile(const PortScreenRequest* request)
{
    if (!request)
        return TempScreenFile::kNotWritten;
    std::string why;
    const std::filesystem::path folder = m_sendFolder.empty() ? sendchain::Folder(&why) : m_sendFolder;
    std::wstring error;
    const int result = folder.empty() ? TempScreenFile::kNotWritten
                                      : TempScreenFile::Write(*request, folder, m_mcbPath, error);
    return result;
}

// Worked out anew from the model at each call; SaveTo applies the same test before it writes.
bool CLargeScreenPanelDlg::IsDesignComplete() { return ComputeConnectionOrder(m_canvas->Model()).Complete(); }

bool CLargeScreenPanelDlg::AskYes(const std::wstring& question)
{
    return m_prompts->AskYesNo(this, QString::fromStdWString(question));
}

DesignDocumentPanel::Answer CLargeScreenPanelDlg::AskYesNoCancel(const std::wstring& question)
{
    return m_prompts->AskYesNoCancel(this, QString::fromStdWString(question));
}

// Both halves of the document must go together, or the next one could start with the old name and
// card. Hiding the canvas also switches off zooming, scrolling and CancelMode.
void CLargeScreenPanelDlg::DiscardDocument()
{
    m_canvas->ClearScreen();
    m_canvas->hide();
    m_info = LargeScreenInfo();
}

IPluginHost* CLargeScreenPanelDlg::FrameHost() const { return GetHost(); }

int CLargeScreenPanelDlg::New()
{
    m_newDialog->Prepare(m_mcbPath);
    if (m_prompts->Run(*m_newDialog) != QDialog::Accepted)
        return -1;
    // Asked only after the dialog was accepted: cancelling the dialog leaves the current document
    // alone without a question. Nothing of that document may be changed above this point.
    if (!OfferToKeep())
        return -1;
    m_newDialog->GetResult(m_info);
    m_canvas->ClearScreen();
    show();
    m_canvas->setGeometry(rect());
    m_canvas->show();
    // The name the save proposes for it: a model called Hall becomes Hall.LDT.
    SetDocument(Fresh, L"", m_info.modelName + L".LDT");
    TellFrame();
    return 0;
}

int CLargeScreenPanelDlg::Open(const wchar_t* path)
{
    if (!path || !*path)
        return -1;
    if (!OfferToKeep())
        return -1;
    const std::wstring file = path;
    std::error_code ec;
    // With the error_code overload a path that cannot be examined counts as missing instead of
    // throwing. A folder is refused too.
    if (!std::filesystem::is_regular_file(platform::PathFromWide(file), ec)) {
        m_prompts->Tell(this, LargeScreenTextOr(L"IDS_LARGESCREEN_FILE_MISSING", QStringLiteral("文件无法打开: ")) +
                                  QString::fromStdWString(file));
        return -1;
    }
    std::string error;
    if (!LargeScreenFile::Open(platform::PathFromWide(file), m_info, m_canvas->Model(), &error)) {
        m_prompts->Tell(this, designbox::FileMessage(QStringLiteral("文件解析失败."), QString::fromStdWString(file),
                                                     QString::fromStdString(error)));
        return -1;
    }
    // The file was read straight into the canvas's model, behind the canvas's back, so its editing
    // state is reset and a repaint requested here.
    m_canvas->ResetEditing();
    m_canvas->setGeometry(rect());
    m_canvas->show();
    m_canvas->update();
    SetDocument(Opened, file, FileNamePart(file));
    TellFrame();
    return 0;
}

bool CLargeScreenPanelDlg::WriteDocument(const std::wstring& path)
{
    int major = 0, minor = 0, build = 0;
    // All three numbers are cleared, so that a failed read cannot leave a half-filled version; the
    // file then carries 0, 0, 0.
    if (ReadRunInfoVersion(&major, &minor, &build) != 1)
        major = minor = build = 0;
    std::string error;
    if (!LargeScreenFile::Save(platform::PathFromWide(path), m_info, m_canvas->Model(), {major, minor, build}, &error)) {
        // The previous file, if any, is kept as it was; the user learns why.
        m_prompts->Tell(this, designbox::SaveFailureMessage(LargeScreenTextOr(L"IDS_LARGESCREEN_FILE_SAVEFAILED", QStringLiteral("文件保存失败.")),
                                                            QString::fromStdWString(path),
                                                     QString::fromStdString(error)));
        return false;
    }
    // Reached only after a successful write. On failure the document keeps its former path and
    // state, so it can be saved again elsewhere.
    SetDocument(Saved, path, FileNamePart(path));
    TellFrame();
    TellFrameSaved(path);
    return true;
}

// Returns 0 only when the file was written; no document, an incomplete screen, a cancelled choice
// and a failed write all give -1. Completeness is tested first, so the user is not asked for a
// path that could not be used.
int CLargeScreenPanelDlg::SaveTo(bool askPath)
{
    if (State() == NoDocument) {
        return -1;
    }
    const ConnectionResult check = ComputeConnectionOrder(m_canvas->Model());
    if (!check.Complete()) {
        m_prompts->Tell(this, LargeScreenTextOr(L"IDS_LARGESCREEN_UNFINISHED", QStringLiteral("设计未完成.")) + QStringLiteral("\n") +
                                  VerdictText(check, m_canvas->Model()));
        return -1;
    }
    std::wstring path = DocumentPath();
    // A document from New has an empty path, so even a plain save asks for one.
    if (askPath || path.empty()) {
        QString proposed = DocumentPath().empty() ? QString::fromStdWString(m_info.modelName) + QStringLiteral(".LDT")
                                                  : QString::fromStdWString(FileNamePart(DocumentPath()));
        // A screen not saved before is proposed in the user's box library, beside the
        // boxes it is made of (the program folder may be read-only).
        if (DocumentPath().empty()) {
            const std::filesystem::path library = designlib::SavePath(designlib::Library::Boxes);
            if (!library.empty())
                proposed = QString::fromStdString((library / proposed.toStdString()).string());
        }
        const QString chosen = m_prompts->ChoosePath(this, QStringLiteral("保存大屏驱动文件"),
                                                     LargeScreenTextOr(L"IDS_LARGESCREEN_FILE_FILTER", QStringLiteral("大屏驱动文件 (*.LDT)")),
                                                     proposed, true);
        if (chosen.isEmpty())
            return -1;
        path = chosen.toStdWString();
        // Only a name without an extension gets one: "Hall" becomes "Hall.LDT", while "Hall.ldt"
        // stays as typed.
        if (platform::PathFromWide(path).extension().empty())
            path += L".LDT";
    }
    if (!WriteDocument(path)) {
        return -1;
    }
    return 0;
}

int CLargeScreenPanelDlg::ZoomIn()
{
    // False while no document is shown, and also while the panel itself is hidden; the call then
    // does nothing and still answers 0. ZoomOut, Scroll and CancelMode keep the same rule.
    if (m_canvas->isVisible())
        m_canvas->ZoomIn();
    return 0;
}

int CLargeScreenPanelDlg::ZoomOut()
{
    if (m_canvas->isVisible())
        m_canvas->ZoomOut();
    return 0;
}

int CLargeScreenPanelDlg::Scroll(int delta)
{
    if (m_canvas->isVisible())
        m_canvas->Scroll(delta);
    return 0;
}

int CLargeScreenPanelDlg::CancelMode()
{
    if (m_canvas->isVisible())
        m_canvas->CancelMode();
    return 0;
}

int CLargeScreenPanelDlg::RunCommand(int command) { return m_commands.Run(command); }

int CLargeScreenPanelDlg::AddBoxesManually()
{
    QStringList library;
    for (const std::filesystem::path& folder : BoxLibraryFolders())
        library << QString::fromStdString(folder.string());
    CManualAddBoxDlg dialog(*m_prompts, library, this);
    if (m_prompts->Run(dialog) != QDialog::Accepted || dialog.Boxes().empty())
        return -1;
    // The free place is asked for anew each time, since the box just added has taken the last one.
    // If a box is refused, those added before it stay on the canvas.
    for (const design::BoxDesignRecord& design : dialog.Boxes()) {
        const QPoint place = m_canvas->NextFreePlace();
        if (!m_canvas->AddBox(design, place.x(), place.y())) {
            m_prompts->Tell(this, QStringLiteral("参数错误"));
            return -1;
        }
    }
    // At least one box was added by now, so the subtraction cannot wrap below zero.
    m_canvas->SelectBox(m_canvas->Model().boxItems.size() - 1);
    return 0;
}

int CLargeScreenPanelDlg::CreateBoxesAutomatically()
{
    CAutoCreateLargeScreenDlg dialog(*m_prompts, this);
    if (m_prompts->Run(dialog) != QDialog::Accepted || !dialog.Design())
        return -1;
    if (!AutoCreate::Run(m_canvas->Model(), *dialog.Design(), dialog.Across(), dialog.Down(), dialog.Connect()))
        return -1;
    // AutoCreate worked on the model directly, so the canvas has to be reset and told of the
    // change.
    m_canvas->ResetEditing();
    m_canvas->MarkChanged();
    return 0;
}

// Plays a planned list of steps while the prompt is open. The steps hold positions in boxItems and
// connectionLines, so the model must not gain or lose entries until Run returns. Closing the
// prompt early ends the play, and the marks are removed either way.
int CLargeScreenPanelDlg::RunConnectionCheck()
{
    LargeScreenModel& model = m_canvas->Model();
    model.Relink();
    const std::vector<CheckStep> steps = PlanConnectionCheck(model);
    CPromptMessageDlg prompt(this);
    QTimer timer;
    timer.setSingleShot(true);
    size_t next = 0;
    auto pause = [this](int ms) { return static_cast<int>(ms * m_pauseScale); };
    // Plays steps until one asks for a pause, then returns to the event loop. With pauses of 500,
    // 0, 0 and 300 ms, the first call plays one step and the second plays the other three. `next`
    // remembers the position between calls.
    std::function<void()> play = [&] {
        while (next < steps.size()) {
            const CheckStep& step = steps[next++];
            switch (step.kind) {
            case CheckStep::Text:
                prompt.SetMessageText(QString::fromStdWString(step.text));
                break;
            case CheckStep::HidePrompt:
                // Made transparent rather than hidden, because hiding a QDialog ends its exec()
                // loop.
                prompt.setWindowOpacity(0.0);
                break;
            case CheckStep::ShowPrompt:
                prompt.setWindowOpacity(1.0);
                break;
            case CheckStep::MarkBox:
                model.boxItems[step.index].highlighted = true;
                m_canvas->SelectBox(step.index);
                break;
            case CheckStep::MarkLine:
                model.connectionLines[step.index].ownColour = true;
                m_canvas->SelectLine(step.index);
                break;
            case CheckStep::Unselect:
                m_canvas->SelectBox(kNoPosition);
                break;
            case CheckStep::Close:
                // The prompt is the timer's context, so a prompt already gone is not closed again.
                // Steps after Close are not played.
                QTimer::singleShot(pause(step.ms), &prompt, &QDialog::accept);
                return;
            }
            if (step.ms > 0) {
                // Single-shot, as each pause connects again; lasting connections would pile up and
                // one timeout would call play several times.
                QObject::connect(&timer, &QTimer::timeout, &prompt, [&] { play(); }, Qt::SingleShotConnection);
                timer.start(pause(step.ms));
                return;
            }
        }
    };
    prompt.SetStartOnOpen([&] { play(); });
    m_canvas->SetBusy(true);
    // Must not return before the prompt is finished: play, steps and next live in this call and
    // are used by reference.
    m_prompts->Run(prompt);
    // A prompt closed during a pause leaves the timer running; stopped here, it cannot play
    // another step.
    timer.stop();
    m_canvas->SetBusy(false);
    for (auto& b : model.boxItems)
        b.highlighted = false;
    for (auto& l : model.connectionLines)
        l.ownColour = false;
    m_canvas->SelectBox(kNoPosition);
    return 1;
}

}  // namespace vesperon
