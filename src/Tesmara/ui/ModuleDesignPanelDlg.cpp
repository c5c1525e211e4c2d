/*
 * Keeps one ModuleDocument and routes the frame's commands, notifications and toolbar clicks to
 * the page or helper that carries them out. New, Open and the wizard prepare a whole document
 * aside and hand it to TakeDocument, which replaces m_doc, drops the cell design and refreshes the
 * pages; TakePath then sets path and state, and ShowPage switches the view. m_page decides what
 * saving, zooming, scrolling, keys and the title refer to. The helpers reach the panel through
 * callbacks that read its members when called, so they see later changes of m_page and m_prompts.
 */
#include "Tesmara/ui/ModuleDesignPanelDlg.h"

#include "Tesmara/ui/BackgroundDesignView.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/ui/CResetModuleRangeDlg.h"
#include "Tesmara/layout/LayoutCommandRules.h"
#include "Tesmara/cell/CellDesignSteps.h"
#include "Tesmara/ui/LayoutPageCommands.h"
#include "Tesmara/ui/SocketPageCommands.h"
#include "Tesmara/ui/ModuleDesignToolbar.h"
#include "common/widgets/UserPrompts.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/NewModuleDialog.h"
#include "Tesmara/ui/ModuleLayoutPage.h"
#include "Tesmara/ui/WizardLayoutStep.h"
#include "Tesmara/wizard/WizardModuleLoader.h"
#include "Tesmara/ui/SocketFrameCanvas.h"
#include "common/widgets/DesignMessageBox.h"
#include "common/design/DesignLibrary.h"
#include "platform/AtomicFile.h"

#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tesmara {
namespace {

const QString kSaveFailed = QStringLiteral("保存失败.");
const QString kCheckSocket = QStringLiteral("请检查插座设计.");
const QString kBadModuleFile = QStringLiteral("驱动文件格式不正确.");
QString ModuleFilter() { return LoadModuleDesignText(L"IDS_MODULE_FILE_FILTER", QStringLiteral("驱动文件 (*.MDR)")); }
QString SocketFilter() { return LoadModuleDesignText(L"IDS_MODULE_SOCKET_FILTER", QStringLiteral("插座文件 (*.mjk)")); }

// Wraps a page's content in a dark scroll area, which takes ownership of the content. The content
// keeps its own size and is centred when smaller than the area; the constructor switches this off
// again for the layout page.
QScrollArea* DarkArea(QWidget* content, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setWidget(content);
    area->setAlignment(Qt::AlignCenter);
    area->setWidgetResizable(false);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, QColor(51, 51, 51));
    area->setPalette(palette);
    area->setBackgroundRole(QPalette::Window);
    return area;
}

// Where a module (a socket) is proposed to be saved: the user's own module (socket)
// library folder, which the box (hub) designer lists; the name alone without one.
QString InLibrary(designlib::Library library, const QString& name)
{
    // An empty name yields the folder with a trailing separator, which is how Open gets a starting
    // folder without proposing a file.
    const std::filesystem::path folder = designlib::SavePath(library);
    return folder.empty() ? name : QString::fromStdString((folder / name.toStdString()).string());
}

}  // namespace

// The members are initialised in the order of their declaration: m_doc comes before the pages
// built on its parts, and m_layoutPage before m_layoutView, which is taken from it.
ModuleDesignPanelDlg::ModuleDesignPanelDlg(QWidget* parent)
    : QWidget(parent),
      DesignDocumentPanel({.caption = L"模块驱动设计",
                           .saveQuestion = L"是否保存当前编辑的模块设计 ?",
                           .discardQuestion = L"是否放弃当前编辑的模块设计 ?"}),
      m_prompts(std::make_unique<DialogPrompts>()),
      m_pages(new QStackedWidget(this)),
      m_canvas(new SocketFrameCanvas(m_doc.socket)),
      m_layoutPage(new ModuleLayoutPage(m_doc,
                                        ModuleLayoutPage::Panel{.prompts = [this]() -> UserPrompts& { return *m_prompts; },
                                                                .changed = [this] { MarkChanged(); }})),
      m_layoutView(m_layoutPage->Canvas()),
      m_backgroundView(new BackgroundDesignView(m_doc.background)),
      m_pictureButton(new QPushButton(
          LoadModuleDesignText(L"IDS_MODULE_BACKGROUND_CHOOSE", QStringLiteral("选择背景图片...")), this))
{
    setObjectName(QStringLiteral("ModuleDesignPanelDlg"));
    // designCells and walkFinished go through m_cellSteps and m_wizardStep, which are created
    // further down, so neither callback may run before the constructor has got that far.
    m_layoutCommands = std::make_unique<LayoutPageCommands>(
        m_doc, *m_layoutView, this,
        LayoutPageCommands::Panel{.hasDocument = [this] { return HasDocument(); },
                                  .prompts = [this]() -> UserPrompts& { return *m_prompts; },
                                  .changed = [this] { MarkChanged(); },
                                  .buttonsChanged = [this] { UpdateLayoutButtons(); },
                                  .designCells = [this] { return m_cellSteps->DesignCells(); },
                                  .walkFinished = [this] { m_wizardStep->WalkFinished(); },
                                  .showBackground = [this] { ShowPage(Page::Background); }});
    m_socketCommands = std::make_unique<SocketPageCommands>(*m_canvas, [this] { return m_page == Page::Socket; });
    // layoutShown is true on the socket page and with no page as well, since it excludes just the
    // background page.
    m_cellSteps = std::make_unique<CellDesignSteps>(
        m_doc, *m_layoutView, this,
        CellDesignSteps::Panel{.prompts = [this]() -> UserPrompts& { return *m_prompts; },
                               .layoutShown = [this] { return m_page != Page::Background; },
                               .layoutChanged = [this](bool designed) { LayoutChanged(designed); }});
    m_canvas->LoadPictures(PluginFolder());
    m_socketArea = DarkArea(m_canvas, this);
    // Needs m_layoutCommands, so the strip commands are added after that object was made.
    m_layoutPage->AddStripCommands(m_layoutCommands->StripCommands());
    m_layoutArea = DarkArea(m_layoutPage, this);
    // Takes the scroll area by reference, so m_layoutArea has to exist by now.
    m_wizardStep = std::make_unique<WizardLayoutStep>(
        m_doc, *m_layoutView, *m_layoutArea, this,
        WizardLayoutStep::Panel{.takeModule = [this](const ModuleParameterRecord& record,
                                                     const SocketPins* socket) { TakeWizardModule(record, socket); },
                                .run = [this](QDialog& dialog) { return m_prompts->Run(dialog); },
                                .designComplete = [this] { return IsDesignComplete(); }});
    // The layout canvas scrolls and zooms itself: it fills the page.
    m_layoutArea->setWidgetResizable(true);
    m_layoutArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_layoutArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_layoutView, &CLedLayoutCtrl::EnableStatesChanged, this, &ModuleDesignPanelDlg::UpdateLayoutButtons);
    m_backgroundArea = DarkArea(m_backgroundView, this);
    m_backgroundPage = new QWidget(this);
    auto* backgroundLayout = new QVBoxLayout(m_backgroundPage);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    auto* pictureRow = new QHBoxLayout;
    m_pictureButton->setObjectName(QStringLiteral("BackgroundPictureButton"));
    pictureRow->addWidget(m_pictureButton);
    pictureRow->addStretch(1);
    backgroundLayout->addLayout(pictureRow);
    backgroundLayout->addWidget(m_backgroundArea, 1);
    auto* empty = new QWidget(this);
    empty->setAutoFillBackground(true);
    QPalette palette = empty->palette();
    palette.setColor(QPalette::Window, QColor(51, 51, 51));
    empty->setPalette(palette);
    // The blank widget must be added first: ShowPage shows it for Page::None as widget 0.
    m_pages->addWidget(empty);
    m_pages->addWidget(m_socketArea);
    m_pages->addWidget(m_layoutArea);
    m_pages->addWidget(m_backgroundPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    connect(m_canvas, &SocketFrameCanvas::Changed, this, [this] { MarkChanged(); });
    connect(m_backgroundView, &BackgroundDesignView::Changed, this, [this] { MarkChanged(); });
    connect(m_pictureButton, &QPushButton::clicked, this, [this] {
        const QString path = m_prompts->ChoosePath(
            this, LoadModuleDesignText(L"IDS_MODULE_BACKGROUND_TITLE", QStringLiteral("选择背景图片")),
            LoadModuleDesignText(L"IDS_MODULE_BACKGROUND_FILTER", QStringLiteral("图片 (*.png *.bmp *.jpg *.jpeg *.gif)")),
            QString(), false);
        // An empty path means the file dialog was cancelled, and the picture stays.
        if (!path.isEmpty())
            LoadBackgroundPicture(path);
    });
}

// Defined here, where the helper classes are complete types, as their unique_ptr members need for
// deletion. The helpers go with the members, before QWidget deletes the child widgets they were
// given.
ModuleDesignPanelDlg::~ModuleDesignPanelDlg() = default;

WalkStatusBar* ModuleDesignPanelDlg::WalkStatus() const { return m_layoutPage->WalkStatus(); }
CIEPToolbar* ModuleDesignPanelDlg::WalkPointStrip() const { return m_layoutPage->WalkPointStrip(); }
CCLayoutPageCtrl* ModuleDesignPanelDlg::PageStrip() const { return m_layoutPage->PageStrip(); }

// The helpers ask for the prompts through a callback at each use, so the new object serves them at
// once. It must not be null, because the callbacks dereference it, and the old one is destroyed
// here, so no dialog may still be running through it.
void ModuleDesignPanelDlg::SetPrompts(std::unique_ptr<UserPrompts> prompts) { m_prompts = std::move(prompts); }

// The scroll areas' addresses serve as the keys of the button groups, and ShowPage passes the same
// addresses to SetActiveGroup. A null toolbar detaches the panel: later updates skip the buttons.
void ModuleDesignPanelDlg::AttachToolbar(ModuleDesignToolbar* toolbar)
{
    m_toolbar = toolbar;
    if (!toolbar)
        return;
    const QString folder = PluginFolder();
    toolbar->AddButtonGroup(m_socketArea, [this](int command) { m_socketCommands->Run(command); });
    m_socketCommands->AddButtons(*toolbar, m_socketArea, folder);
    toolbar->AddButtonGroup(m_layoutArea, [this](int command) { LayoutCommand(command); });
    m_layoutCommands->AddButtons(*toolbar, m_layoutArea, folder);
    const struct {
        int notification;
        const char* image;
        const wchar_t* key;
    } pages[] = {{kShowSocketPage, "toolbaricon_socket.png", L"IDS_MODULE_PAGE_SOCKET"},
                 {kShowLayoutPage, "toolbaricon_layout.png", L"IDS_MODULE_PAGE_LAYOUT"},
                 {kShowBackgroundPage, "toolbaricon_background.png", L"IDS_MODULE_PAGE_BACKGROUND"}};
    // The page buttons go through OnNotify, so a click and the frame's notification of the same
    // number take the same path.
    for (const auto& page : pages)
        toolbar->AddPageButton(page.notification, folder + QString::fromLatin1(page.image),
                               LoadModuleDesignText(page.key),
                               [this](int notification) { OnNotify(notification, 0, 0); });
}

// Without a document the answer is false whatever the socket holds.
bool ModuleDesignPanelDlg::IsDesignComplete() { return HasDocument() && m_doc.socket.IsComplete(); }

bool ModuleDesignPanelDlg::AskYes(const std::wstring& question)
{
    return m_prompts->AskYesNo(this, QString::fromStdWString(question));
}

DesignDocumentPanel::Answer ModuleDesignPanelDlg::AskYesNoCancel(const std::wstring& question)
{
    return m_prompts->Ask(this, QString::fromStdWString(question), true);
}

// An empty document replaces the old one before the blank page is shown, so the title and buttons
// updated by ShowPage no longer draw on the discarded module.
void ModuleDesignPanelDlg::DiscardDocument()
{
    TakeDocument(ModuleDocument());
    m_socketPath.clear();
    ShowPage(Page::None);
}

IPluginHost* ModuleDesignPanelDlg::FrameHost() const { return GetHost(); }

// The document's name is the last part of the path: "work/a.MDR" gives "a.MDR". An empty path
// makes the design untitled, and SaveModule then asks where to write.
void ModuleDesignPanelDlg::TakePath(DocumentState state, const QString& path)
{
    SetDocument(state, path.toStdWString(), QFileInfo(path).fileName().toStdWString());
}

void ModuleDesignPanelDlg::UpdateSocketButtons()
{
    if (m_toolbar && m_page == Page::Socket)
        SocketPageCommands::UpdateButtons(*m_toolbar, m_doc.info, HasDocument());
}

// Switches the visible page, its toolbar group and the title. The background page is refused while
// the module information is not defined; the current page then stays and the frame is not told.
void ModuleDesignPanelDlg::ShowPage(Page page)
{
    if (page == Page::Background && !m_doc.info.defined)
        return;
    // Set before the updates below, because both button updates test m_page and GetTitle chooses
    // its caption by it.
    m_page = page;
    QWidget* shown = page == Page::Socket       ? static_cast<QWidget*>(m_socketArea)
                     : page == Page::Layout     ? static_cast<QWidget*>(m_layoutArea)
                     : page == Page::Background ? m_backgroundPage
                                                : m_pages->widget(0);
    m_pages->setCurrentWidget(shown);
    if (m_toolbar) {
        // Just two groups are registered, so the background page and the blank page activate the
        // layout group too.
        m_toolbar->SetActiveGroup(page == Page::Socket ? static_cast<const void*>(m_socketArea)
                                                       : static_cast<const void*>(m_layoutArea));
        UpdateSocketButtons();
        UpdateLayoutButtons();
    }
    if (page == Page::Socket)
        m_canvas->setFocus();
    TellFrame();
}

void ModuleDesignPanelDlg::RefreshPages()
{
    m_canvas->Refresh();
    m_layoutView->Refresh();
    m_backgroundView->Refresh();
}

// Replaces the design in place: m_doc keeps its address, so the references to it and its parts
// given to the pages and helpers stay valid. Path, state and m_socketPath are left to the caller,
// which sets them afterwards.
void ModuleDesignPanelDlg::TakeDocument(ModuleDocument document)
{
    m_doc = std::move(document);
    m_cellSteps->Discard();  // the cell design belonged to the module replaced
    RefreshPages();
}

// Returns -1 when the user keeps the old design or cancels the dialog. Until the dialog is
// accepted nothing of the current design is replaced.
int ModuleDesignPanelDlg::New()
{
    if (!OfferToKeep())
        return -1;
    NewModuleDialog dialog(*m_prompts, this);
    if (m_prompts->Run(dialog) != QDialog::Accepted)
        return -1;
    // Socket, cells and background are all sized from the same module information, so the parts of
    // the new document agree before it is taken.
    ModuleDocument doc;
    doc.info = dialog.Info();
    doc.socket.Setup(doc.info.pins, doc.info.scans);
    doc.layout.BuildCells(doc.info.width, doc.info.height);
    doc.background.SetModuleSize(doc.info.width, doc.info.height);
    QString ignored;
    // A default picture that cannot be loaded is not reported, and the new design is made all the
    // same.
    doc.background.LoadPictureFile((PluginFolder() + QString::fromWCharArray(BackgroundData::kDefaultPicture)).toStdWString(),
                                   0, &ignored);
    TakeDocument(std::move(doc));
    // A new design counts as changed until its module driver file was written.
    TakePath(Changed, QString());
    m_socketPath.clear();
    ShowPage(Page::Socket);
    return 0;
}

int ModuleDesignPanelDlg::Open(const wchar_t* path)
{
    // The question comes before the file dialog, and nothing is reset until a file
    // was read whole: a cancelled dialog or a damaged file keeps the design.
    QString file = path ? QString::fromWCharArray(path) : QString();
    // Without a path, and when IsDocumentOpen() is true, the question offers Cancel. Cancel stops
    // here, Yes goes on only if saving succeeded, and No goes on without saving. In the other
    // cases OfferToKeep decides.
    if (file.isEmpty() && IsDocumentOpen()) {
        // Opening from the file dialog asks about a changed design, with Cancel.
        const Answer answer = AskYesNoCancel(L"模块设计已经改变,是否保存?");
        if (answer == Answer::Cancel || (answer == Answer::Yes && !SaveBeforeLeaving()))
            return -1;
    } else if (!OfferToKeep()) {
        return -1;
    }
    if (file.isEmpty()) {
        file = m_prompts->ChoosePath(this, QStringLiteral("打开模块驱动文件"), ModuleFilter(), InLibrary(designlib::Library::Modules, QString()),
                                     false);
        if (file.isEmpty())
            return -1;
    }
    // Read into a local document, so a failed read leaves m_doc, its path and the visible page
    // untouched.
    ModuleDocument read;
    QString error;
    const int result = ModuleDriverFile::Open(file.toStdString(), read, &error);
    if (result != ModuleDriverFile::kOk) {
        m_prompts->Tell(this, designbox::FileMessage(result == ModuleDriverFile::kFormatError
                                                         ? kBadModuleFile
                                                         : LoadModuleDesignText(L"IDS_MODULE_FILE_OPENFAILED",
                                                                                QStringLiteral("模块驱动文件无法打开.")),
                                                     file, error));
        // The reader's own code goes back to the caller; -1 stands for a refusal or a cancelled
        // dialog.
        return result;
    }
    TakeDocument(std::move(read));
    // Follows TakeDocument, so that Opened replaces the state of the previous design.
    TakePath(Opened, file);
    m_socketPath.clear();
    ShowPage(Page::Socket);
    return 0;
}

// Writes the socket file and returns 0, or -1 without a document, 1 when the file dialog was
// cancelled, 2 for an incomplete socket and 3 when writing failed. The document's state stays as
// it is, since the module driver file has not been written by this.
int ModuleDesignPanelDlg::SaveSocket()
{
    if (!HasDocument())
        return -1;
    if (!m_doc.socket.IsComplete()) {
        m_prompts->Tell(this, kCheckSocket);
        return 2;
    }
    QString path = m_socketPath;
    if (path.isEmpty()) {
        // Asked while no socket file is known; a module named "A" is proposed as "A.mjk".
        path = m_prompts->ChoosePath(
            this, QStringLiteral("保存插头文件"), SocketFilter(),
            InLibrary(designlib::Library::Sockets, QString::fromStdWString(m_doc.info.Name()) + QStringLiteral(".mjk")),
            true);
        if (path.isEmpty())
            return 1;
    }
    std::string reason;
    if (!platform::WriteFileAtomically(path.toStdString(), m_doc.socket.EncodeSocketFile(), &reason)) {
        m_prompts->Tell(this, designbox::SaveFailureMessage(kSaveFailed, path, QString::fromStdString(reason)));
        return 3;
    }
    // Remembered after a successful write alone, so a failed attempt does not become the target of
    // the next save.
    m_socketPath = path;
    TellFrame();
    return 0;
}

// Writes the module driver file and returns 0, or 2 when writing failed. The other codes depend on
// askPath: an incomplete socket gives 3 with it and -1 without, a cancelled file dialog -1 with it
// and 1 without. SaveCurrent and SaveTo pass these codes on, so a change here reaches the frame.
int ModuleDesignPanelDlg::SaveModule(bool askPath)
{
    if (!HasDocument())
        return -1;
    if (!m_doc.socket.IsComplete()) {
        m_prompts->Tell(this, kCheckSocket);
        return askPath ? 3 : -1;
    }
    // With askPath the known path is blanked to force the dialog, then offered there as the
    // proposal. A design read from "work/a.MDR" is thus saved there without a question, while Save
    // As opens the dialog on that file.
    QString path = askPath ? QString() : ModulePath();
    if (path.isEmpty()) {
        const QString proposed = ModulePath().isEmpty()
                                     ? InLibrary(designlib::Library::Modules, QString::fromStdWString(m_doc.info.Name()) + QStringLiteral(".MDR"))
                                     : ModulePath();
        path = m_prompts->ChoosePath(this, QStringLiteral("保存模块驱动文件"), ModuleFilter(), proposed, true);
        if (path.isEmpty())
            return askPath ? -1 : 1;
    }
    QString error;
    if (!ModuleDriverFile::Save(path.toStdString(), m_doc, &error)) {
        m_prompts->Tell(this, designbox::SaveFailureMessage(kSaveFailed, path, error));
        return 2;
    }
    // Path and state change after the write succeeded, and before the frame is told, so the title
    // it fetches shows the new file name.
    TakePath(Saved, path);
    TellFrame();
    TellFrameSaved(path.toStdWString());
    return 0;
}

// Chooses the file by the visible page. Without a document the socket page gives -1 from
// SaveSocket, the other pages 0.
int ModuleDesignPanelDlg::SaveTo(bool askPath)
{
    if (m_page != Page::Socket)
        return HasDocument() ? SaveModule(askPath) : 0;
    if (!askPath)
        return SaveSocket();
    // Save As asks anew even when a socket file is known.
    const QString known = m_socketPath;
    // SaveSocket opens the file dialog when m_socketPath is empty, so clearing it forces the
    // question.
    m_socketPath.clear();
    const int result = SaveSocket();
    // After a cancel or a failure the former path is put back. With "a.mjk" known, a cancelled
    // Save As returns 1 and the next Save still writes "a.mjk".
    if (result != 0)
        m_socketPath = known;
    return result;
}

// Having no document counts as success. The first code other than 0 ends the save, so cancelling
// the socket's file dialog returns 1 and leaves the module driver file unwritten.
int ModuleDesignPanelDlg::SaveCurrent()
{
    if (!HasDocument())
        return 0;
    // The socket file first, then the module driver file: a design kept on leaving
    // is kept whole.
    if (const int socket = SaveSocket(); socket != 0)
        return socket;
    // Asks for a path only when the design has none yet.
    return SaveModule(false);
}

// Shows no message on failure: the reason is not even requested, and the caller learns of it
// through -1 alone.
int ModuleDesignPanelDlg::SaveToFile(const QString& path)
{
    if (!IsDesignComplete())
        return -1;
    return ModuleDriverFile::Save(path.toStdString(), m_doc, nullptr) ? 0 : -1;
}

int ModuleDesignPanelDlg::WriteTempModule(const QString& path, const ModuleRange& range)
{
    return m_wizardStep->WriteRangeModule(path, range);
}

// Without a document it returns false and shows no message. The design is marked changed only
// after the picture was loaded.
bool ModuleDesignPanelDlg::LoadBackgroundPicture(const QString& path)
{
    if (!HasDocument())
        return false;
    QString error;
    if (!m_doc.background.LoadPictureFile(path.toStdWString(), 1, &error)) {
        m_prompts->Tell(this, designbox::FileMessage(
            LoadModuleDesignText(L"IDS_MODULE_BACKGROUND_OPENFAILED", QStringLiteral("图片无法打开.")), path, error));
        return false;
    }
    m_backgroundView->Refresh();
    MarkChanged();
    return true;
}

// Makes the wizard's record the current design, untitled and changed, and shows it on the layout
// page.
void ModuleDesignPanelDlg::TakeWizardModule(const ModuleParameterRecord& record, const SocketPins* socket)
{
    // Has to come before the default cell is laid out, because TakeDocument discards the cell
    // design.
    TakeDocument(WizardModuleLoader::ToDocument(record, socket));
    // Its cells show the module's LEDs, one per channel colour, as they are walked.
    if (m_cellSteps->LayOutDefaultCell(record.channelColours))
        m_layoutView->Refresh();
    // The empty path keeps the wizard's module apart from the file that was open before, so a
    // later save asks for a name.
    TakePath(Changed, QString());
    m_socketPath.clear();
    ShowPage(Page::Layout);
    // Set last, when the new document and its cells are in place and the layout page shows.
    m_layoutView->Model().SetWholeWorkArea(true);
}

int ModuleDesignPanelDlg::LoadWizardModule(ModuleSettingRecord& module) { return m_wizardStep->Run(module); }

int ModuleDesignPanelDlg::LayoutCommand(int command) { return m_layoutCommands->Run(command); }

int ModuleDesignPanelDlg::WalkPointStripCommand(int command) { return m_layoutCommands->RunStripCommand(command); }

// Does nothing on the other pages; ShowPage calls it again when the layout page appears, so states
// that changed meanwhile are caught up then.
void ModuleDesignPanelDlg::UpdateLayoutButtons()
{
    if (m_toolbar && m_page == Page::Layout)
        m_layoutCommands->UpdateButtons(*m_toolbar);
}

CellModel* ModuleDesignPanelDlg::CellDesign() const { return m_cellSteps->Model(); }

int ModuleDesignPanelDlg::EditCellDesign() { return m_cellSteps->EditCellDesign(); }

// A newly designed layout loses its file path, whereas a discarded layout keeps the path and is
// just marked changed.
void ModuleDesignPanelDlg::LayoutChanged(bool designed)
{
    if (designed) {
        if (m_toolbar)
            m_toolbar->EnableButton(LayoutPageCommands::kSwitchToBackground, true);
        // A new layout is a new module driver file: the next save asks where.
        TakePath(Changed, QString());
    }
    // Needed for the discarded layout; after TakePath above the state is already Changed.
    SetState(Changed);
    TellFrame();
}

// The socket page has no zoom; the result is 0 there as well.
int ModuleDesignPanelDlg::ZoomIn()
{
    if (m_page == Page::Layout)
        m_layoutView->ZoomIn();
    else if (m_page == Page::Background)
        m_backgroundView->ZoomIn();
    return 0;
}

int ModuleDesignPanelDlg::ZoomOut()
{
    if (m_page == Page::Layout)
        m_layoutView->ZoomOut();
    else if (m_page == Page::Background)
        m_backgroundView->ZoomOut();
    return 0;
}

// Only the sign of delta counts, not its size. A negative delta scrolls down by 20, zero or a
// positive one up by 20: with the background's bar at 100, a delta of -120 gives 120 and a delta
// of 120 gives 80.
int ModuleDesignPanelDlg::Scroll(int delta)
{
    if (m_page == Page::Layout) {
        m_layoutView->ScrollBy(0, delta < 0 ? 20 : -20);
        return 0;
    }
    // The socket page and the blank page have no area here, so they ignore the scroll and still
    // return 0.
    QScrollArea* area = m_page == Page::Background ? m_backgroundArea : nullptr;
    // The scroll bar limits the value to its range, so no check is needed at either end.
    if (area)
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + (delta < 0 ? 20 : -20));
    return 0;
}

// On the socket page -1 reports that the canvas moved nothing for this key; the other pages take
// no keys and return 0.
int ModuleDesignPanelDlg::KeyDown(int key)
{
    if (m_page == Page::Socket)
        return m_canvas->MoveSelection(key) ? 0 : -1;
    return 0;
}

// The pointer refers to m_title's buffer. It holds until the next call or the end of the panel, so
// a caller that needs the text longer has to copy it.
const wchar_t* ModuleDesignPanelDlg::GetTitle()
{
    // "<file>* - 插头设计" on the socket page, "<file>* - 模块驱动设计" on the others.
    std::wstring caption;
    std::wstring name;
    if (m_page == Page::Socket) {
        caption = L"插头设计";
        // Until a socket file was written or chosen, the module's name stands in: "A" gives
        // "A.mjk". Without a document the name stays empty.
        if (HasDocument())
            name = m_socketPath.isEmpty() ? m_doc.info.Name() + L".mjk"
                                          : QFileInfo(m_socketPath).fileName().toStdWString();
    } else if (m_page != Page::None) {
        // The layout and background pages share the module driver file's name and caption.
        caption = DocumentTexts().caption;
        name = DocumentName();
    } else {
        return nullptr;
    }
    m_title = ComposeTitle(name, IsDocumentOpen(), caption);
    return m_title.c_str();
}

// The message decides what lparam points to, and the casts below do not check it, so the sender
// must pass exactly the type the case expects. wparam is ignored, and unknown messages return 0.
int ModuleDesignPanelDlg::OnNotify(int msg, WPARAM, LPARAM lparam)
{
    switch (msg) {
    case kShowSocketPage: ShowPage(Page::Socket); return 0;
    case kShowLayoutPage: ShowPage(Page::Layout); return 0;
    case kShowBackgroundPage: ShowPage(Page::Background); return 0;
    case kEditCellDesign: return EditCellDesign();
    // The result of OfferToClose is the frame's answer.
    case DESIGN_NOTIFY_APP_CLOSING: return OfferToClose();
    case kLoadWizardModule:
        return lparam ? LoadWizardModule(*reinterpret_cast<ModuleSettingRecord*>(lparam)) : -1;
    // A missing dialog gives 0 here, unlike the wizard record and the export path, where a zero
    // lparam gives -1.
    case kWriteRangeModule:
        return lparam ? m_wizardStep->WriteRangeModuleToTemp(
                            reinterpret_cast<const CResetModuleRangeDlg*>(lparam)->Range())
                      : 0;
    case DESIGN_NOTIFY_EXPORT_FILE:
        return lparam ? SaveToFile(QString::fromWCharArray(reinterpret_cast<const wchar_t*>(lparam))) : -1;
    default: return 0;
    }
}

}  // namespace tesmara
