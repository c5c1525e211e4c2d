/*
 * Holds one box document and the views that edit it: the canvas, the outline and standby pages and
 * the socket page, of which at most one shows at a time. Toolbar commands arrive through the
 * command table and frame notifications through OnNotify, and both work on the same m_doc. The
 * views hold pointers into m_doc, so another box is assigned into that member and the views are
 * reset afterwards. Edits made in the views report back through DesignChanged. Saving runs the
 * chain check, the size check, the parameter dialog and the file writing in that order and stops
 * at the first refusal.
 */
#include "Caltrin/ui/CBoxDesignPanelDlg.h"

#include "Caltrin/model/BoardFiles.h"
#include "Caltrin/model/BoxNotifications.h"
#include "Caltrin/model/BoxChainCheck.h"
#include "Caltrin/file/BoxPageFields.h"
#include "Caltrin/file/BoxSdramData.h"
#include "Caltrin/ui/BoxDesignToolbarDlg.h"
#include "Caltrin/file/BoxFile.h"
#include "Caltrin/ui/CBoxDesignCtrl.h"
#include "Caltrin/ui/CHubItemSelectedDlg.h"
#include "Caltrin/pages/CBoxSettingPage.h"
#include "Caltrin/pages/CBoxSettingParameterCtrl.h"
#include "Caltrin/model/NewBoxSettings.h"
#include "Caltrin/pages/CSBImageSettingDlg.h"
#include "Caltrin/pages/CShapeBKGroundDlg.h"
#include "Caltrin/pages/CBoxSocketDesignCtrl.h"
#include "Caltrin/model/ModuleImport.h"
#include "Caltrin/model/ModulePlacement.h"
#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "common/design/lib/DesignFilePath.h"
#include "common/widgets/DesignMessageBox.h"

#include <QHideEvent>
#include <QImage>
#include <QShowEvent>

#include <algorithm>

namespace caltrin {
namespace {

// Only the forward slash separates: "/a/b.BDT" gives "b.BDT", and a path without a slash comes
// back whole.
std::wstring FileNameOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L'/');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The text of key in the box designer's language file; `fallback` without one.
QString BoxText(const wchar_t* key, const wchar_t* fallback)
{
    return QString::fromStdWString(GetModuleLanguageTextOr(L"Caltrin", key, fallback));
}

// The buttons that act on the canvas; EnableEditing switches them together, while the page buttons
// stay enabled.
constexpr int kEditingButtons[] = {CMD_ADD_MODULE, CMD_AUTO, CMD_CONNECT, CMD_DELETE, CMD_INFO, CMD_HUB_ADDRESS};

}  // namespace

// The callbacks given to m_answers use m_canvas, which is assigned only in the body below, so none
// of them may run before construction has finished.
CBoxDesignPanelDlg::CBoxDesignPanelDlg(QWidget* parent, BoxDesignToolbarDlg* toolbar)
    : QWidget(parent),
      DesignDocumentPanel({.caption = L"箱体设计",
                           .saveQuestion = L"是否保存当前编辑的箱体设计 ?",
                           .discardQuestion = L"是否放弃当前编辑的箱体设计 ?"}),
      m_prompts(std::make_unique<DialogPrompts>(this)),
      m_answers(m_doc, {.hasBox = [this] { return State() != NoDocument; },
                        .view = [this]() -> const CanvasView& { return m_canvas->View(); },
                        .showNew =
                            [this](BoxDocument doc) {
                                ShowNewDocument(std::move(doc));
                                m_canvas->Redraw();
                            },
                        .open = [this](const std::wstring& path) { return Open(path.c_str()) == 0; },
                        .boardCatalogue = [this] { return BoardFiles::CatalogueIn(PluginFolder()); }})
{
    // The commands come first because AttachToolbar makes its buttons from the command table.
    RegisterCommands();
    AttachToolbar(toolbar);
    m_canvas = new CBoxDesignCtrl(this);
    // The canvas and the two background pages keep addresses inside m_doc. They stay valid for the
    // panel's lifetime because later boxes are assigned into m_doc and the member itself is never
    // replaced.
    m_canvas->SetLayout(&m_doc.layout);
    m_canvas->SetChangedHandler([this] { DesignChanged(); });
    m_canvas->SetFacade(QImage(QString::fromStdWString(PluginFolder() + L"module_facade.bmp")));
    // The views start hidden; the canvas appears with the first box, and its visibility decides
    // whether the editing commands run.
    m_canvas->hide();
    m_outlinePage = new CShapeBKGroundDlg(this);
    m_outlinePage->SetRecord(&m_doc.outline);
    m_outlinePage->SetChangedHandler([this] { DesignChanged(); });
    m_outlinePage->hide();
    m_standbyPage = new CShapeBKGroundDlg(this);
    m_standbyPage->SetRecord(&m_doc.standby);
    m_standbyPage->SetChangedHandler([this] { DesignChanged(); });
    m_standbyPage->hide();
    // The socket page gets no record here; ToggleSocketPage hands it one each time.
    m_socketPage = new CBoxSocketDesignCtrl(this);
    m_socketPage->SetChangedHandler([this] { DesignChanged(); });
    m_socketPage->hide();
}

CBoxDesignPanelDlg::~CBoxDesignPanelDlg()
{
    // The toolbar holds a handler that captures this panel, so the button group has to go before
    // the panel does.
    if (m_toolbar)
        m_toolbar->RemoveButtonGroup(this);
}

void CBoxDesignPanelDlg::AttachToolbar(BoxDesignToolbarDlg* toolbar)
{
    // A null toolbar or the one already attached is ignored, so that the buttons are not added
    // twice.
    if (!toolbar || m_toolbar == toolbar)
        return;
    m_toolbar = toolbar;
    m_toolbar->AddButtonGroup(this, [this](int id) { return Command(id); });
    for (const CommandTable::Command& command : m_commands.Commands())
        m_toolbar->AddButton(command.id, QString::fromLatin1(command.image), QString::fromWCharArray(command.text),
                             command.id == CMD_SOCKET);
    // A toolbar whose window exists already shows the new buttons at once.
    if (m_toolbar->parentWidget())
        m_toolbar->CreateButtons();
}

void CBoxDesignPanelDlg::UpdateButtons() { EnableEditing(State() != NoDocument && m_canvas->isVisible()); }

void CBoxDesignPanelDlg::ShowPanel(bool show)
{
    // Visibility is set before the buttons are updated: Qt reports a child as not visible while
    // its parent is hidden, so the canvas would otherwise seem hidden and editing would stay off.
    setVisible(show);
    if (show)
        UpdateButtons();
}

std::wstring CBoxDesignPanelDlg::PluginFolder() const { return GetModuleFolder(L"Caltrin"); }

void CBoxDesignPanelDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The views are stacked over the same full rectangle, so switching between them is a matter of
    // visibility only.
    m_canvas->setGeometry(rect());
    m_outlinePage->setGeometry(rect());
    m_standbyPage->setGeometry(rect());
    m_socketPage->setGeometry(rect());
}

void CBoxDesignPanelDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_popupFollows.PanelShown(m_canvas->isVisible());
}

void CBoxDesignPanelDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_popupFollows.PanelHidden();
}

void CBoxDesignPanelDlg::ShowCanvas()
{
    // The canvas draws into pictures of its own, made before the first box it shows.
    if (m_canvas->CreateBuffers() != 0)
        TellUser(BoxText(L"IDS_BOX_DESIGN_NODEVICE", L"显卡设备错误.").toStdWString());
    // The canvas is shown even when its pictures could not be made; it then paints plain grey, and
    // the next ShowCanvas tries again.
    m_canvas->show();
}

// The same call opens and closes a page: a hidden page replaces the canvas and whichever page was
// showing, and a visible one gives way to the canvas. Returns false, with nothing changed, when no
// box is open.
bool CBoxDesignPanelDlg::TogglePage(QWidget* page)
{
    if (State() == NoDocument)
        return false;
    const bool toPage = !page->isVisible();
    for (QWidget* other : {static_cast<QWidget*>(m_outlinePage), static_cast<QWidget*>(m_standbyPage),
                           static_cast<QWidget*>(m_socketPage)})
        if (other != page)
            other->hide();
    page->setGeometry(rect());
    page->setVisible(toPage);
    m_canvas->setVisible(!toPage);
    // The plug popup belongs to the canvas: it goes when another page is shown.
    if (m_hubPopup && toPage)
        m_hubPopup->hide();
    // The canvas's editing buttons rest while another page is shown.
    UpdateButtons();
    return true;
}

bool CBoxDesignPanelDlg::ToggleOutlinePage()
{
    m_outlinePage->Redraw();
    return TogglePage(m_outlinePage);
}

bool CBoxDesignPanelDlg::ToggleStandbyPage()
{
    m_standbyPage->Redraw();
    return TogglePage(m_standbyPage);
}

// Call this after m_doc has been replaced: the two background pages read their records through
// pointers into it, so they are redrawn to drop the previous box's content.
void CBoxDesignPanelDlg::HidePages()
{
    for (CShapeBKGroundDlg* page : {m_outlinePage, m_standbyPage}) {
        page->hide();
        page->Redraw();
    }
    // No redraw is needed here, since the socket page receives its record again when it is next
    // opened.
    m_socketPage->hide();
}

bool CBoxDesignPanelDlg::ToggleSocketPage()
{
    // The socket record is brought up to the present box size before the page is given it.
    BoxPageFields::FollowBoxSize(m_doc.socket, m_doc.layout);
    m_socketPage->SetRecord(&m_doc.socket, QImage(QString::fromStdWString(PluginFolder() + L"module_Figure.bmp")));
    if (!TogglePage(m_socketPage))
        return false;
    // The toggle may just as well have closed the page, and ShowPage is wanted only after opening.
    if (m_socketPage->isVisible())
        m_socketPage->ShowPage();
    return true;
}

void CBoxDesignPanelDlg::ResetHubPopup()
{
    // Another box has other plugs: the popup is made again when next asked for.
    delete m_hubPopup;
    // Both references are cleared with the popup. ShowHubPopup tests m_hubPopup for null to decide
    // whether to make a new one, and a leftover pointer would lead it to a deleted widget.
    m_hubPopup = nullptr;
    m_popupFollows.Set(nullptr);
}

// The popup is made on first use and kept until the box changes; later calls refresh its plug
// states and bring it to the front.
void CBoxDesignPanelDlg::ShowHubPopup()
{
    if (!m_hubPopup) {
        // The list is built from m_doc at each call, not captured once, so a refresh shows the
        // present assignments. A plug counts as taken when its firstModule is not 0.
        auto states = [this] {
            CHubItemSelectedDlg::PlugStates list;
            for (const HubPlugEntry& hub : m_doc.layout.HubPlugs())
                list.push_back({static_cast<uint16_t>(hub.plugNumber), hub.firstModule != 0});
            return list;
        };
        auto assign = [this](int plug) { return AssignHubPlug(plug); };
        m_hubPopup = new CHubItemSelectedDlg(m_canvas, states, assign);
        m_hubPopup->Initialise();
        m_popupFollows.Set(m_hubPopup);
    } else {
        m_hubPopup->RefreshPlugStates();
    }
    m_hubPopup->show();
    m_hubPopup->raise();
}

// The common end of edits from the canvas, the pages and the module commands. The socket record
// and the plug popup are brought up to date before the box is marked as changed.
void CBoxDesignPanelDlg::DesignChanged()
{
    // The connector page's cable ends follow the box size.
    BoxPageFields::FollowBoxSize(m_doc.socket, m_doc.layout);
    // A hidden popup can wait, because ShowHubPopup refreshes it before showing it again.
    if (m_hubPopup && m_hubPopup->isVisible())
        m_hubPopup->RefreshPlugStates();
    MarkChanged();
}

void CBoxDesignPanelDlg::EnableEditing(bool enabled)
{
    if (!m_toolbar)
        return;
    for (int id : kEditingButtons)
        m_toolbar->EnableButton(id, enabled);
    // The page buttons are enabled whatever `enabled` says; without a box their commands simply
    // return -1, because TogglePage refuses.
    m_toolbar->EnableButton(CMD_STANDBY, true);
    m_toolbar->EnableButton(CMD_SOCKET, true);
    m_toolbar->EnableButton(CMD_OUTLINE, true);
}

std::wstring CBoxDesignPanelDlg::ProposedName() const
{
    // A box named A1 that has no document name yet is proposed as A1.BDT.
    return DocumentName().empty() ? m_doc.header.boxName + L".BDT" : DocumentName();
}

// More than a query: it rebuilds the layout's chains and passes on whether that succeeded.
bool CBoxDesignPanelDlg::IsDesignComplete() { return m_doc.layout.RebuildChains(); }

void CBoxDesignPanelDlg::TellUser(const std::wstring& text) { m_prompts->Tell(this, QString::fromStdWString(text)); }

bool CBoxDesignPanelDlg::AskYes(const std::wstring& question)
{
    return m_prompts->AskYesNo(this, QString::fromStdWString(question));
}

DesignDocumentPanel::Answer CBoxDesignPanelDlg::AskYesNoCancel(const std::wstring& question)
{
    return m_prompts->Ask(this, QString::fromStdWString(question), true);
}

void CBoxDesignPanelDlg::DiscardDocument()
{
    // Assigning an empty document keeps the addresses held by the views valid. The popup, the
    // canvas and the pages still have to be reset, because what they show belongs to the old box.
    m_doc = BoxDocument();
    ResetHubPopup();
    m_canvas->SetLayout(&m_doc.layout);
    m_canvas->ResetCanvas();
    m_canvas->hide();
    HidePages();
    EnableEditing(false);
}

// Returns 0 when the new box is shown, and -1 when the user backs out or the HUB file cannot be
// read. The header is assembled in a local variable and reaches m_doc only through
// ShowNewDocument, so a refusal leaves the open box in place.
int CBoxDesignPanelDlg::New()
{
    NewBoxRequest request;
    if (!m_prompts->AskNewBox(request))
        return -1;
    // The user is asked about the open box only after completing the request, so cancelling the
    // first dialog costs no second question.
    if (!OfferToKeep())
        return -1;
    BoxFileHeader header;
    header.boxName = request.boxName;
    if (request.page) {
        // The page has read the board catalogue and the HUB file already.
        const NewBoxParameters& p = *request.page;
        header.boxLock = p.boxLock;
        header.frameRate = p.frameRate;
        header.outputGreyLevel = p.outputGreyLevel;
        header.refreshFrequency = p.refreshFrequency;
        header.outputShift = p.outputShift;
        header.board = p.board;
        header.hubs = p.hubs;
    } else {
        header.boxLock = 1;
        BoardFiles::ReadControllerBoardCatalogue(BoardFiles::CatalogueIn(PluginFolder()), header.board);
        // An empty HUB file name is allowed and skips the reading; a name that is given but cannot
        // be read ends the command.
        if (!request.hubFile.empty() && BoardFiles::ReadHubFile(request.hubFile, header.hubs) != 0) {
            TellUser(BoxText(L"IDS_BOX_DESIGN_HUBUNREADABLE", L"HUB文件无法读取: ").toStdWString() + request.hubFile);
            return -1;
        }
    }
    header.hubFile = request.hubFile;
    BoxDocument doc;
    doc.header = std::move(header);
    ShowNewDocument(std::move(doc));
    return 0;
}

// Shared by New and by the boxes that m_answers builds from a settings record. It takes over the
// document, stamps the program version on it and resets each view for it.
void CBoxDesignPanelDlg::ShowNewDocument(BoxDocument doc)
{
    int major = 0, minor = 0, build = 0;
    ReadRunInfoVersion(&major, &minor, &build);
    doc.versions = {major, minor, build};
    m_doc = std::move(doc);
    // A document may arrive with its modules already placed and their plugs filled in. Only an
    // empty plug list is built from the header; replacing a filled one would lose the plug
    // assignments.
    if (m_doc.layout.HubPlugs().empty())
        m_doc.layout.HubPlugs() = BoardFiles::ToHubPlugs(m_doc.header.hubs);
    ResetHubPopup();
    m_canvas->SetLayout(&m_doc.layout);
    m_canvas->ResetCanvas();
    HidePages();
    ShowCanvas();
    EnableEditing(true);
    // The path is empty because the box has no file yet; the name only proposes one.
    SetDocument(Fresh, L"", m_doc.header.boxName + L".BDT");
    TellFrame();
}

// A null or empty path asks the user for one. Returns 0 when the box is shown, and -1 when the
// user cancels, when saving the present box does not succeed or when the file cannot be loaded.
int CBoxDesignPanelDlg::Open(const wchar_t* given)
{
    std::wstring path = given ? std::wstring(given) : std::wstring();
    if (path.empty()) {
        path = m_prompts->AskOpenPath();
        if (path.empty())
            return -1;
    }
    if (IsDocumentOpen()) {
        const auto answer = m_prompts->Ask(this, BoxText(L"IDS_BOX_DESIGN_SAVEBEFOREOPEN", L"在打开箱体文件之前,是否保存"), true);
        if (answer == UserPrompts::Answer::Cancel)
            return -1;
        // Answering Yes makes the save a condition: if it fails or is cancelled, the file is not
        // opened and the present box stays.
        if (answer == UserPrompts::Answer::Yes && Save() != 0)
            return -1;
    }
    // The file is read into a separate document, so a failure halfway through cannot damage the
    // box on screen.
    BoxDocument read;
    std::string error;
    if (!BoxFile::Load(design::PathFromWide(path.c_str()), read, &error)) {
        // The document shown stays as it was.
        m_errorStatus = 1;
        m_prompts->Tell(this, designbox::FileMessage(BoxText(L"IDS_BOX_DESIGN_OPENFAILED", L"箱体文件无法打开."),
                                                     QString::fromStdWString(path),
                                                     QString::fromStdString(error)));
        return -1;
    }
    m_doc = std::move(read);
    // Chains are rebuilt for the loaded layout. The result is not needed here, as a box with
    // unfinished chains may be opened and completed.
    m_doc.layout.RebuildChains();
    ResetHubPopup();
    m_canvas->SetLayout(&m_doc.layout);
    m_canvas->ResetCanvas();
    HidePages();
    ShowCanvas();
    EnableEditing(true);
    m_errorStatus = 0;
    SetDocument(Opened, path, FileNameOf(path));
    TellFrame();
    return 0;
}

// Writes the box to `path` and moves the document to the saved state only once the file has been
// written. The caller has already run ChainsReady. Each false return leaves the document state as
// it was, though parameters confirmed in the dialog stay in m_doc even if the writing then fails.
bool CBoxDesignPanelDlg::WriteDocument(const std::wstring& path)
{
    // A box the receiving card cannot hold is not written at all.
    const std::wstring tooLarge = BoxSdramData::Check(m_doc.layout);
    if (!tooLarge.empty()) {
        m_errorStatus = 1;
        TellUser(tooLarge);
        return false;
    }
    // The dialog comes after the size check, so nobody fills it in for a box that would be refused
    // anyway.
    if (!ParametersConfirmed())
        return false;
    // Each write gets a new trailer; the export notification does the same for its copy.
    m_doc.trailer = BoxFile::NewTrailer();
    std::string error;
    if (!BoxFile::Save(m_doc, &m_sdram, design::PathFromWide(path.c_str()), &error)) {
        m_errorStatus = 1;
        m_prompts->Tell(this, designbox::SaveFailureMessage(BoxText(L"IDS_BOX_DESIGN_SAVEFAILED", L"箱体文件保存失败."),
                                                            QString::fromStdWString(path),
                                                     QString::fromStdString(error)));
        return false;
    }
    m_errorStatus = 0;
    SetDocument(Saved, path, FileNameOf(path));
    TellFrame();
    TellFrameSaved(path);
    return true;
}

bool CBoxDesignPanelDlg::ParametersConfirmed()
{
    // The dialog edits `settings` and `values`, which are local. They are copied into m_doc only
    // after it is accepted, so cancelling changes nothing and ends the save.
    DisplayParameterSettings settings;
    // A box never scheduled has no block yet: the page starts on the defaults.
    const auto& block = m_doc.parameters.block;
    // A block with no byte other than zero has never been scheduled, so it is not decoded; the
    // section is taken over and the other settings keep their defaults.
    if (std::any_of(block.begin(), block.end(), [](uint8_t b) { return b != 0; }))
        settings.Load(m_doc.parameters, m_doc.versions[0], m_doc.versions[1]);
    else
        settings.section = m_doc.parameters;
    BoxDisplayValues values{false, m_doc.header.frameRate, m_doc.header.outputGreyLevel, m_doc.header.refreshFrequency,
                            settings.scanClockDivider};
    const DisplayChoices choices = NewBoxSettings::ReadDisplayChoices(PluginFolder() + L"Config.xml");
    DisplayParameterLists lists = DisplayParameterLists::FromNewBoxLists(choices.frameRates, choices.refreshRates,
                                                                         choices.greyLevels, choices.shifts);
    // The values the box holds are among the choices (the box settings page offers
    // others than the new-box page), so that OK keeps them.
    auto frame = std::find_if(lists.frames.begin(), lists.frames.end(),
                              [&](const DisplayParameterLists::Frame& f) { return f.frameRate == values.frameRate; });
    if (frame == lists.frames.end())
        frame = lists.frames.insert(lists.frames.end(), {values.frameRate, {}});
    if (std::find(frame->refreshRates.begin(), frame->refreshRates.end(), values.refreshFrequency) == frame->refreshRates.end())
        frame->refreshRates.push_back(values.refreshFrequency);
    if (std::find(lists.grayLevels.begin(), lists.grayLevels.end(), values.outputGrayLevel) == lists.grayLevels.end())
        lists.grayLevels.push_back(values.outputGrayLevel);
    // A divider of 0 adds no choice. The label is 125 divided by the divider and cut to five
    // characters: divider 10 gives 12.500000, shown as 12.50MHz.
    if (values.scanClockDivider != 0 &&
        std::none_of(lists.scanClocks.begin(), lists.scanClocks.end(),
                     [&](const auto& clock) { return clock.second == values.scanClockDivider; }))
        lists.scanClocks.emplace_back(std::to_wstring(125.0 / std::max<int>(values.scanClockDivider, 1)).substr(0, 5) + L"MHz",
                                      values.scanClockDivider);
    CBoxSettingParameterCtrl::Services services;
    services.text = [](const wchar_t* key) { return GetModuleLanguageText(L"Caltrin", key); };
    services.message = [this](const QString& text) { m_prompts->Tell(this, text); };
    CBoxSettingParameterCtrl page(settings, values, std::move(lists), std::move(services), this);
    page.Start();
    if (m_prompts->Run(page) != QDialog::Accepted)
        return false;
    // Reached only after acceptance. These values go into m_doc before the file is written, so the
    // file carries what was just confirmed.
    m_doc.parameters = settings.section;
    m_doc.header.frameRate = values.frameRate;
    m_doc.header.outputGreyLevel = values.outputGrayLevel;
    m_doc.header.refreshFrequency = values.refreshFrequency;
    return true;
}

// True when saving may go on. A loop or an unchained module always stops it, whereas a broken
// chain rule stops it only if the user declines to save regardless.
bool CBoxDesignPanelDlg::ChainsReady()
{
    if (!m_doc.layout.RebuildChains()) {
        // A loop has its own message and is reported before the list of unchained modules is
        // considered.
        if (m_doc.layout.ChainsLoop()) {
            TellUser(BoxText(L"IDS_BOX_DESIGN_CHAINLOOP", L"箱体模块的连接线形成回路.").toStdWString());
            return false;
        }
        // Which modules no HUB plug's chain reaches, so that the user sees why.
        std::wstring unchained;
        // Numbers are joined with commas, so modules 3 and 7 read as "3, 7".
        for (const int32_t number : m_doc.layout.UnchainedModules())
            unchained += (unchained.empty() ? L"" : L", ") + std::to_wstring(number);
        const QString unfinished = BoxText(L"IDS_BOX_DESIGN_UNFINISHED", L"箱体未设计完成.");
        TellUser((unchained.empty() ? unfinished
                                    : unfinished + QStringLiteral("\n") +
                                          BoxText(L"IDS_BOX_DESIGN_UNCHAINED", L"未连接到HUB插头的模块: ") +
                                          QString::fromStdWString(unchained))
                     .toStdWString());
        return false;
    }
    // Marks the modules that break a chain rule (the canvas paints the marks) and
    // takes the box's scan rows; a box that fails is saved when the user says so.
    uint16_t failed = BoxChainCheck::NoError;
    const bool passed = BoxChainCheck::CheckChains(m_doc.layout, &failed);
    // The repaint happens whether or not the check passed, so that the canvas follows the marks as
    // the check left them.
    m_canvas->Redraw();
    if (passed)
        return true;
    const QString question = BoxText(L"IDS_BOX_DESIGN_CHECKFAILEDSAVE", L"箱体模块检查未通过: %1\n是否仍然保存?");
    // The language text writes its line break as "\n".
    const QString text = QString(question).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return AskYes(text.arg(QString::fromStdWString(BoxChainCheck::Message(failed))).toStdWString());
}

// With askPath set, a file name is asked for even if the box has one; otherwise the known path is
// reused and the user is asked only when there is none. Returns 0 once written, else -1.
int CBoxDesignPanelDlg::SaveTo(bool askPath)
{
    if (State() == NoDocument)
        return -1;
    // The chains are checked before a path is asked for, so the user does not choose a file for a
    // box that cannot be saved.
    if (!ChainsReady())
        return -1;
    std::wstring path = askPath ? std::wstring() : DocumentPath();
    if (path.empty()) {
        path = m_prompts->AskSavePath(ProposedName());
        if (path.empty())
            return -1;
    }
    return WriteDocument(path) ? 0 : -1;
}

// Zooming goes to the view on screen. The socket page's bool is turned into 0 or -1, the canvas's
// own result is passed on, and the outline and standby pages do not zoom and give 0.
int CBoxDesignPanelDlg::ZoomIn()
{
    if (m_socketPage->isVisible())
        return m_socketPage->ZoomIn() ? 0 : -1;
    return m_canvas->isVisible() ? m_canvas->ZoomIn() : 0;
}

int CBoxDesignPanelDlg::ZoomOut()
{
    if (m_socketPage->isVisible())
        return m_socketPage->ZoomOut() ? 0 : -1;
    return m_canvas->isVisible() ? m_canvas->ZoomOut() : 0;
}

int CBoxDesignPanelDlg::Scroll(int delta)
{
    if (m_socketPage->isVisible())
        m_socketPage->Wheel(delta);
    else if (m_canvas->isVisible())
        m_canvas->Wheel(delta);
    return 0;
}

int CBoxDesignPanelDlg::CancelMode()
{
    if (m_canvas->isVisible())
        m_canvas->CancelMode();
    return 0;
}

// Entry point for numbered notifications. Depending on the number, lparam carries a pointer to a
// settings record or to a wide path, so the sender must pass the matching kind. Unknown numbers
// give -1.
int CBoxDesignPanelDlg::OnNotify(int msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case DESIGN_NOTIFY_APP_CLOSING: return OfferToClose();
    case DESIGN_NOTIFY_EXPORT_FILE: {
        // wparam: the video source's frame frequency (16 bits), lparam: the wide path
        // of the file to write.
        const auto* path = reinterpret_cast<const wchar_t*>(lparam);
        // This route asks and tells the user nothing: no box, unfinished chains or a box too large
        // for the card all end in -1. Unlike a save, it neither opens the parameter dialog nor
        // runs the chain rule check.
        if (!path || State() == NoDocument || !m_doc.layout.RebuildChains() ||
            !BoxSdramData::Check(m_doc.layout).empty())
            return -1;
        // Changes go into a copy, so the open box keeps its own frame rate and trailer and is not
        // marked as saved. A wparam of 0x3C, for example, puts 60 into the copy's header only.
        BoxDocument copy = m_doc;
        // The file's header carries the frame frequency of the video source the box
        // is sent for; a caller without one (0) leaves the box's own.
        if (const auto videoFrameRate = static_cast<uint16_t>(wparam & 0xFFFF); videoFrameRate != 0)
            copy.header.frameRate = videoFrameRate;
        copy.trailer = BoxFile::NewTrailer();
        return BoxFile::Save(copy, &m_sdram, design::PathFromWide(path)) ? 0 : -1;
    }
    case kStandbyPictureNotification:
        if (State() == NoDocument)
            return -1;  // no box, no standby picture
        ShowStandbyPicture();
        return 0;
    case kLoadBoxFileNotification:
        return m_answers.LoadIntoRecord(reinterpret_cast<BoxSettingsRecord*>(lparam));
    case kScanCountNotification: return m_answers.ScanCount();
    // Without a registered receiver the notification counts as not handled.
    case kComponentNotification: return m_componentReceiver ? m_componentReceiver(wparam, lparam) : -1;
    case kBuildBoxNotification: return m_answers.BuildFromRecord(reinterpret_cast<BoxSettingsRecord*>(lparam));
    case kApplyLayoutNotification:
        return m_answers.ApplyConnectionLayout(reinterpret_cast<const BoxSettingsRecord*>(lparam));
    default: return -1;
    }
}

// Edits the standby background in a dialog that works on a separate settings object, so cancelling
// leaves the box untouched.
void CBoxDesignPanelDlg::ShowStandbyPicture()
{
    if (State() == NoDocument)
        return;  // no box, no standby picture
    const BoxShapeRecord before = m_doc.standby;
    StandbySettings settings;
    settings.fillWithColour = before.colourMode ? 1 : 0;
    settings.fillColour = before.colour;
    settings.pictureBytes.assign(before.picture.begin(), before.picture.end());
    // A key without a translation is shown as itself, so the dialog has no blank labels.
    CSBImageSettingDlg dialog(
        [](const wchar_t* key) {
            const std::wstring text = LoadBoxDesignText(nullptr, key);
            return text.empty() ? std::wstring(key) : text;
        },
        this);
    dialog.SetPrompts(*m_prompts);
    dialog.LoadStandbyImage(&settings);
    if (m_prompts->Run(dialog) != QDialog::Accepted)
        return;
    // The result is assembled apart from the document and compared field by field, so accepting
    // the dialog without altering anything does not mark the box as changed.
    BoxShapeRecord after;
    after.colourMode = settings.fillWithColour != 0;
    after.colour = settings.fillColour;
    after.picture.assign(settings.pictureBytes.begin(), settings.pictureBytes.end());
    // A changed standby picture is a change of the box: the closing question offers
    // to save it.
    if (after.colourMode != before.colourMode || after.colour != before.colour || after.picture != before.picture) {
        // The standby page points at this member, so the record is assigned in place.
        m_doc.standby = std::move(after);
        DesignChanged();
    }
}

// Loads one module file and places it in the box. Returns ModuleImport::Done, or the import's own
// code after showing its message, in which case the layout is unchanged.
int CBoxDesignPanelDlg::AddModuleFile(const std::wstring& path)
{
    ImportedModule imported;
    std::wstring message;
    const int result = ModuleImport::Load(GetPluginHost(), path, imported, &message);
    if (result != ModuleImport::Done) {
        TellUser(message);
        return result;
    }
    // At the view's top-left corner, or beside the modules already there.
    const int z = m_canvas->View().Zoom();
    // The scroll is in pixels and module positions are in LEDs: a scroll of 330 at zoom 16 puts
    // the top edge at LED 20.
    const int y = m_canvas->View().ScrollY() / z;
    const int x = m_doc.layout.FreeColumn(m_canvas->View().ScrollX() / z, y, imported.module.width,
                                          imported.module.height);
    const int32_t number = m_doc.layout.AddModule(imported.module, imported.type, x, y);
    // The new module becomes the selection, so a HUB plug can be assigned or the module deleted
    // straight away.
    m_doc.layout.SelectModule(number);
    m_canvas->Redraw();
    DesignChanged();
    return result;
}

void CBoxDesignPanelDlg::RegisterCommands()
{
    // The editing commands work on the canvas only while it shows; the page buttons
    // switch between it and their pages.
    const auto onCanvas = [this](std::function<void()> run) -> CommandTable::Handler {
        // The visibility test runs at each call, not at registration. The result 0 means that the
        // command ran, not that it changed something: deleting with nothing selected also gives 0.
        return [this, run = std::move(run)] {
            if (!m_canvas->isVisible())
                return -1;
            run();
            return 0;
        };
    };
    const auto page = [](std::function<bool()> toggle) -> CommandTable::Handler {
        // A refused toggle, as when no box is open, becomes -1.
        return [toggle = std::move(toggle)] { return toggle() ? 0 : -1; };
    };
    const CommandTable::Command commands[] = {
        {CMD_ADD_MODULE, L"添加模块", "toolbar_addmodulecell.png", onCanvas([this] { AddModules(); })},
        {CMD_AUTO, L"自动", "toolbar_autoaddmodule.png", onCanvas([this] { CreateModulesAutomatically(); })},
        {CMD_CONNECT, L"连接线", "toolbar_drawline.png", onCanvas([this] { m_canvas->ToggleConnectionMode(); })},
        {CMD_INFO, L"显示模块信息", "toolbar_showinfo.png", onCanvas([this] { m_canvas->ToggleLabels(); })},
        {CMD_SOCKET, L"箱体插座", "toolbar_socketdesign.png", page([this] { return ToggleSocketPage(); })},
        // The outline page has its button beside the other pages' (the page cannot be
        // reached otherwise).
        {CMD_OUTLINE, L"箱体外形", "toolbar_boxshape.png", page([this] { return ToggleOutlinePage(); })},
        {CMD_STANDBY, L"待机背景", "toolbar_taskstatusimage.png", page([this] { return ToggleStandbyPage(); })},
        {CMD_DELETE, L"删除", "ToolbarDel.png", onCanvas([this] { m_canvas->DeleteSelection(); })},
        {CMD_HUB_ADDRESS, L"HUB地址选择", "HUBAddressSelected.png", onCanvas([this] { ChooseHubPlug(); })},
    };
    for (const CommandTable::Command& command : commands)
        m_commands.Register(command);
}

int CBoxDesignPanelDlg::Command(int id) { return m_commands.Run(id); }

void CBoxDesignPanelDlg::AddModules()
{
    // Stops at the first file that fails, so one bad file does not bring up a message for each of
    // the rest. Modules added before it stay in the box.
    for (const std::wstring& path : m_prompts->AskModulePaths())
        if (AddModuleFile(path) != ModuleImport::Done)
            break;
}

void CBoxDesignPanelDlg::CreateModulesAutomatically()
{
    // A box already there is given up only when the user says so; it is
    // replaced only once the new grid has been built.
    if (!m_doc.layout.Modules().empty() &&
        !m_prompts->AskYesNo(this, BoxText(L"IDS_BOX_DESIGN_REPLACEBOX", L"箱体数据已经存在,是否放弃?")))
        return;
    GridRequest grid;
    // The grid dialog is given the number of HUB plugs as its row limit.
    grid.maxRows = m_doc.layout.HubPlugs().size();
    if (!m_prompts->AskGrid(grid))
        return;
    std::wstring message;
    const CanvasView& view = m_canvas->View();
    const int result = ModulePlacement::AutoCreate(m_doc.layout, GetPluginHost(), grid.modulePath, grid.rows,
                                                   grid.columns, grid.autoConnect, view.Zoom(), view.QuarterZoom(),
                                                   &message);
    // AutoCreate supplies the message for the failure; the box is then not marked as changed.
    if (result != ModulePlacement::Done) {
        TellUser(message);
        return;
    }
    DesignChanged();
    m_canvas->Redraw();
}

// There are two ways to choose a plug: the popup stays open and assigns through its callback,
// while the prompt returns a single answer and needs a selected module beforehand.
void CBoxDesignPanelDlg::ChooseHubPlug()
{
    if (m_prompts->UsesPlugPopup()) {
        ShowHubPopup();
        return;
    }
    PlacedModuleRecord* module = m_doc.layout.SelectedModule();
    if (!module)
        return;
    std::vector<std::pair<int, bool>> plugs;
    for (const HubPlugEntry& hub : m_doc.layout.HubPlugs())
        plugs.push_back({hub.plugNumber, hub.firstModule != 0});
    // The second argument says whether the module already has a plug, 255 meaning none. A negative
    // answer leaves the assignment alone.
    const int chosen = m_prompts->AskHubPlug(plugs, module->hubPlug != 255);
    if (chosen < 0)
        return;
    AssignHubPlug(chosen);
}

// Takes no module argument, because the layout assigns the plug to its own selection. Only a
// mismatch of plug kinds is explained to the user; other failures just return false. The popup and
// ChooseHubPlug both come through here, so either way the canvas is redrawn and the box marked as
// changed.
bool CBoxDesignPanelDlg::AssignHubPlug(int plug)
{
    const BoxLayout::AssignResult result = m_doc.layout.AssignHubPlug(plug);
    if (result == BoxLayout::AssignResult::KindMismatch)
        TellUser(BoxText(L"IDS_BOX_DESIGN_PLUGMISMATCH", L"模块插头与HUB板插头不一致.").toStdWString());
    if (result != BoxLayout::AssignResult::Done)
        return false;
    m_canvas->Redraw();
    DesignChanged();
    return true;
}

}  // namespace caltrin
