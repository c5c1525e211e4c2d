/*
 * Hosts the solution editor in one Qt widget: it builds the editor, gives it the solution tree and
 * the explorer view, and is the window side that the editor calls back. Menu choices reach
 * OnEditorCommand, which handles quick layouts, adding files and renaming itself and passes the
 * rest to the editor's commands. Questions go through Prompts to the message boxes or to a
 * substitute. The dock bars belong to other plug-ins, so the destructor unhooks the tree and
 * detaches their windows before the dock panel manager goes. The quick-setting and property panel
 * interfaces are fetched for one call and released after it.
 */
#include "Dunmoray/ui/LayoutMainDlg.h"

#include "Dunmoray/ui/EditorPromptBoxes.h"

#include "Dunmoray/editor/EditorEntries.h"
#include "Dunmoray/editor/TreeContextMenu.h"
#include "Dunmoray/model/PropertyListener.h"
#include "Dunmoray/views/DockPanelManCtrl.h"
#include "Dunmoray/views/DockSolutionTreeCtrl.h"
#include "Dunmoray/views/ExplorerViewCtrl.h"
#include "Dunmoray/views/InPlaceEditEx.h"
#include "Dunmoray/views/NewScreenSolution.h"
#include "Dunmoray/views/ProgramLayoutCreator.h"
#include "common/AnnodelIds.h"
#include "common/IConfigFilebase.h"
#include "common/INotifyService.h"
#include "common/IQuickSettingInterface.h"
#include "common/IShowProperty.h"
#include "common/SupportHelpers.h"
#include "common/content/ISlideShowPlayInterface.h"
#include "common/chrome/ViewSplitter.h"
#include "common/player/IVelmoraScreenMan.h"
#include "platform/Archive.h"
#include "platform/WidePath.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

constexpr const wchar_t* kModule = L"Dunmoray";

IVelmoraScreenMan* LookUpPlayers()
{
    IPluginHost* host = GetPluginHost();
    void* out = nullptr;
    if (!host || !host->QueryPlugin(CLSID_ANNODEL, IID_VELMORA_SCREEN_MAN, &out) || !out)
        return nullptr;
    // The void pointer goes back to IBaseInterface first, so that the downcast can adjust the
    // address; a direct cast to the wanted interface would skip that.
    return static_cast<IVelmoraScreenMan*>(static_cast<IBaseInterface*>(out));
}

// QRect::right() is the last column inside, 1919 for a width of 1920 from 0, while the right edge
// wanted here is one past it; hence left plus width.
RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

MonitorRects FindMonitors()
{
    MonitorRects monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    bool secondary = false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen == primary) {
            monitors.primary = ToRect(screen->geometry());
        } else {
            // With more than two screens the last one that is not the primary wins.
            monitors.secondary = ToRect(screen->geometry());
            secondary = true;
        }
    }
    // A single screen 1920 wide at 0 gives a secondary rectangle with left 1920 and zeros
    // elsewhere: it starts where the primary ends.
    if (!secondary)
        monitors.secondary = RECT{monitors.primary.right, 0, 0, 0};
    return monitors;
}

}  // namespace

// The folder callback tests m_newSolution because CreateViews makes that dialog later, after the
// editor has loaded; from then on the callback finds it without being set again.
CLayoutMainDlg::CLayoutMainDlg(QWidget* parent)
    : QWidget(parent),
      m_editor(std::make_unique<LayoutEditor>(*this, *this, GetConfigFileInterface(), LookUpPlayers())),
      m_boxes(std::make_unique<EditorPromptBoxes>(
          this, [this](const wchar_t* key) { return Text(key); },
          [this] { return m_newSolution ? m_newSolution->SolutionsFolder() : std::wstring(); }))
{
    m_editor->Placement().findMonitors = FindMonitors;
    m_editor->Load();
    CreateViews();
    CPropertyListener::Install(m_editor.get());
    // The temporary image cache is rebuilt by every run; entries whose names begin
    // with a dot are not the cache's and stay.
    std::error_code error;
    // A missing folder sets the error at once and the loop does not start. rfind from position 0
    // looks at the first character alone, so "a.png" is removed and ".keep" stays.
    for (std::filesystem::directory_iterator it(TempFolder(), error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().rfind('.', 0) != 0) {
            // An entry that cannot be removed must not end the loop, so its failure goes into a
            // code of its own.
            std::error_code ignored;
            std::filesystem::remove_all(it->path(), ignored);
        }
    std::filesystem::create_directories(TempFolder(), error);
}

CLayoutMainDlg::~CLayoutMainDlg()
{
    // Another editor may have been installed since; that one is left in place.
    if (CPropertyListener::Installed() == m_editor.get())
        CPropertyListener::Install(nullptr);
    // The tree lives on after this dialog and would otherwise notify a freed object. Tree() needs
    // m_dock, so this has to come before DetachDockPanels.
    if (dunmoray::CDockSolutionTreeCtrl* tree = Tree())
        tree->SetNotify(nullptr);
    m_editor->SetTree(nullptr);
    m_editor->SetExplorer(nullptr);
    m_editor->SetNewSolutionDialog(nullptr);
    DetachDockPanels();
}

void CLayoutMainDlg::CreateViews()
{
    m_newSolution = std::make_unique<dunmoray::CNewScreenSolution>(this);
    m_editor->SetNewSolutionDialog(m_newSolution.get());
    m_layouts = std::make_unique<dunmoray::ProgramLayoutCreator>(m_editor->Context(), [this](const QString& filter) {
        std::vector<std::wstring> paths;
        for (const QString& path : QFileDialog::getOpenFileNames(this, QString(), QString(), filter))
            paths.push_back(path.toStdWString());
        return paths;
    });
    // Made before m_dock, because LayoutViews tests just m_dock and m_explorer and then uses the
    // splitter. The Qt parent owns it.
    m_splitter = new CViewSplitter(false, this, QColor(211, 211, 211));
    m_splitter->setProperty(kControlIdProperty, kSplitterId);
    connect(m_splitter, &CViewSplitter::moved, this, [this](int distance) { OnSplitterMoved(distance); });
    // The dock panel manager collects the plug-ins' dock bars, the solution tree among
    // them, and creates their windows: the tree exists from here on.
    m_dock = std::make_unique<dunmoray::CDockPanelManCtrl>();
    m_dock->Create(this, QRect(0, 0, kDockWidth, height()));
    m_explorer = std::make_unique<dunmoray::CExplorerViewCtrl>();
    m_explorer->Create(this, QRect(kDockWidth + kSplitterWidth, 0, 0, height()));
    if (dunmoray::CDockSolutionTreeCtrl* tree = Tree()) {
        m_editor->SetTree(tree);
        tree->SetNotify(this);
    }
    m_editor->SetExplorer(m_explorer.get());
    m_explorer->Model().AddNotify(this);
    LayoutViews();
}

// The dock bars belong to their plug-ins and outlive this dialog: their windows
// leave the dock panel manager before it goes, so that it does not take them along.
void CLayoutMainDlg::DetachDockPanels()
{
    if (!m_dock)
        return;
    // findChildren returns a list of its own, so changing parents does not disturb the loop. The
    // tab strip is the manager's and goes with it.
    for (QWidget* child : m_dock->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != m_dock->TabStrip()) {
            child->hide();
            child->setParent(nullptr);
        }
    m_dock.reset();
}

dunmoray::CDockSolutionTreeCtrl* CLayoutMainDlg::Tree() const
{
    // Looked up anew at each call rather than kept; once m_dock is reset the answer is null.
    dunmoray::CDockSolutionTreeCtrl* tree = dunmoray::CDockSolutionTreeCtrl::Current();
    // Only a tree the dock panel manager placed in this dialog is this dialog's.
    return tree && m_dock && m_dock->isAncestorOf(tree) ? tree : nullptr;
}

bool CLayoutMainDlg::IsDockPanelShown(int panelId) const { return m_dock && m_dock->IsPanelShown(panelId); }

int CLayoutMainDlg::ToggleDockPanel(int panelId)
{
    if (!m_dock)
        return -1;
    const int result = m_dock->ShowPanel(panelId, !m_dock->IsPanelShown(panelId));
    // Queued, so the layout runs from the event loop after the current call has returned, and is
    // dropped if this dialog goes first.
    QMetaObject::invokeMethod(this, [this] { LayoutViews(); }, Qt::QueuedConnection);
    return result;
}

void CLayoutMainDlg::LayoutViews()
{
    // A resize event can arrive before CreateViews has made the views.
    if (!m_dock || !m_explorer)
        return;
    const bool dockShown = width() >= kMinDockClientWidth && m_dock->CountShownPanels() > 0;
    m_dock->setVisible(dockShown);
    m_splitter->setVisible(dockShown);
    int left = 0;
    if (dockShown) {
        // The dragged width, as far as the splitter's range still allows it in a
        // narrower editor (the explorer view keeps a strip).
        const int maximum = width() - kSplitterRightMargin - kSplitterWidth / 2;
        // Until the splitter has been dragged the standard width is used as it is. After that the
        // dragged width is clamped between bounds half a splitter width below the ends of the
        // splitter's own range, kSplitterMinimum and width() - kSplitterRightMargin.
        const int dockWidth =
            m_firstLayout ? kDockWidth : std::clamp(m_dockWidth, kSplitterMinimum - kSplitterWidth / 2, std::max(0, maximum));
        m_dock->setGeometry(0, 0, dockWidth, height());
        m_splitter->setGeometry(dockWidth, 0, kSplitterWidth, height());
        m_splitter->SetRange(kSplitterMinimum, width() - kSplitterRightMargin);
        m_splitter->raise();
        left = dockWidth + kSplitterWidth;
    }
    // Without a dock, left is 0 and the explorer fills the widget; the maximum keeps its width
    // from going negative in a narrow one.
    m_explorer->setGeometry(left, 0, std::max(0, width() - left), height());
}

void CLayoutMainDlg::OnSplitterMoved(int distance)
{
    // Counts from the dock's present width, which the clamp in LayoutViews may have cut, and not
    // from the last dragged one: a dock at 300 with a distance of -40 gives 260.
    m_dockWidth = (m_dock ? m_dock->width() : kDockWidth) + distance;
    m_firstLayout = false;
    LayoutViews();
}

void CLayoutMainDlg::resizeEvent(QResizeEvent*) { LayoutViews(); }

void CLayoutMainDlg::NotifyFrame(int code)
{
    IPluginHost* host = GetPluginHost();
    const char* frame = host ? host->GetMainPluginClsid() : nullptr;
    if (!frame)
        return;
    if (INotifyService* notify = GetNotifyService(host)) {
        notify->Send(frame, code, 0, 0);
        notify->Release();
    }
}

// The quick-setting plug-in's interface, for one call; null without the plug-in.
static IQuickSettingInterface* QuickSetting()
{
    return QueryPluginInterface<IQuickSettingInterface>(CLSID_QUICK_SETTING, IID_QUICK_SETTING, GetPluginHost());
}

// The property panel plug-in's interface, for one call; null without the panel.
static IShowProperty* PropertyPanel()
{
    IPluginHost* host = GetPluginHost();
    void* out = nullptr;
    if (!host || !host->QueryPlugin(CLSID_PROPERTY_PANEL, IID_SHOW_PROPERTY, &out) || !out)
        return nullptr;
    return static_cast<IShowProperty*>(static_cast<IBaseInterface*>(out));
}

// Every selection is built from scratch: the panel forgets what it showed first.
void CLayoutMainDlg::ShowProperty(IProperty* object)
{
    IShowProperty* panel = PropertyPanel();
    if (!panel) {
        if (object)
            Trace(4, "no property panel to show the selected object");
        return;
    }
    panel->SetCurrent(nullptr);
    // ForgetProperty compares with this pointer to tell whether the panel is showing the object
    // that is about to go.
    m_shownProperty = object;
    panel->ShowProperty(object, PROPERTY_ROWS_ALL);
    panel->Release();
}

void CLayoutMainDlg::UpdateProperty(IProperty* object, int what)
{
    if (IShowProperty* panel = PropertyPanel()) {
        panel->UpdateProperty(object, what);
        panel->Release();
    }
}

// The panel keeps no reference of its own: before its object goes it is told, so that
// an edit still open in the grid finds no object instead of a freed one.
void CLayoutMainDlg::ForgetProperty(IProperty* object)
{
    if (!object)
        return;
    // A quick-setting page open on the object closes before the object goes.
    if (IQuickSettingInterface* quick = QuickSetting()) {
        quick->ForgetProperty(object);
        quick->Release();
    }
    // The quick-setting page was told first, since it may be open on an object the panel does not
    // show. The panel is emptied just for the object it shows; deleting another leaves the display
    // alone.
    if (object != m_shownProperty)
        return;
    m_shownProperty = nullptr;
    if (IShowProperty* panel = PropertyPanel()) {
        panel->SetCurrent(nullptr);
        panel->Release();
    }
}

void CLayoutMainDlg::ShowPropertyPanel()
{
    if (!m_dock)
        return;
    m_dock->ShowPanel(DOCK_PANEL_PROPERTIES, true);
    m_dock->ActivatePropertyPanel();
    QMetaObject::invokeMethod(this, [this] { LayoutViews(); }, Qt::QueuedConnection);
}

void CLayoutMainDlg::RefreshExplorerView()
{
    IProperty* current = m_editor->Context().current;
    if (!current || !m_explorer) {
        Trace(4, "update explorer view failed");
        return;
    }
    dunmoray::ExplorerViewModel& model = m_explorer->Model();
    if (IProperty* shown = model.ShownObject(); shown != current) {
        if (shown)
            shown->SetSelected(0);
        model.SetShownObject(current);
    }
    // The view is refilled with the level below the current object: a solution's screens, a
    // screen's programmes, a programme's windows or a window's items. An object of another kind
    // adds nothing.
    model.ClearItems(false);
    const int type = current->GetType();
    if (type == PROPERTY_SOLUTION) {
        for (const auto& screen : m_editor->Context().screens)
            model.AddObject(screen->object.get());
    } else if (const ScreenEntry* screen = ScreenEntryOf(current)) {
        for (const auto& program : screen->programs)
            model.AddObject(program->object.get());
    } else if (const ProgramEntry* program = ProgramEntryOf(current)) {
        for (const auto& window : program->windows)
            model.AddObject(window->object.get());
    } else if (const WindowEntry* window = WindowEntryOf(current)) {
        for (const auto& item : window->items) {
            model.AddObject(item->object.get());
            if (window->player)
                window->player->SetSelected(true);
        }
    }
    model.FinishRefill();
    m_explorer->Redraw();
}

void CLayoutMainDlg::RefreshPlayerOrder()
{
    m_editor->Placement().RefreshPlayerOrder();
    // The player windows have just been put in order; the top-level window is raised over them,
    // but a hidden one is left alone.
    if (QWidget* main = window(); main && main->isVisible())
        main->raise();
}

void CLayoutMainDlg::ShowAddFileMenu()
{
    const QPoint at = QCursor::pos();
    ShowContextMenu(TreeContextMenu(m_editor->Context()).AddFileEntries(), at.x(), at.y());
}

void CLayoutMainDlg::ShowMenu(const std::vector<EditorMenuEntry>& entries, int x, int y)
{
    QMenu menu(this);
    for (const auto& [id, text] : entries)
        menu.addAction(QString::fromStdWString(text))->setData(id);
    // Each action carries its command id as data, which is what OnEditorCommand gets; a dismissed
    // menu returns null and runs nothing.
    if (QAction* chosen = menu.exec(QPoint(x, y)))
        OnEditorCommand(chosen->data().toInt());
}

void CLayoutMainDlg::Trace(int level, const std::string& text)
{
    // The text goes in as an argument, so a percent sign in it is printed as is. The position
    // recorded is this line, not the caller's.
    WriteTraceA(TracePosition{"src/Dunmoray/LayoutMainDlg", __LINE__, level}, "%s", text.c_str());
}

void CLayoutMainDlg::ShowContextMenu(const std::vector<EditorMenuItem>& items, int x, int y)
{
    QMenu menu(this);
    // A std::function because the lambda calls itself by name for submenus; capturing it by
    // reference works since it outlives those calls.
    std::function<void(QMenu&, const std::vector<EditorMenuItem>&)> fill = [&fill](QMenu& into,
                                                                                  const std::vector<EditorMenuItem>& list) {
        for (const EditorMenuItem& item : list) {
            if (item.IsSeparator()) {
                into.addSeparator();
            } else if (!item.submenu.empty()) {
                QMenu* sub = into.addMenu(QString::fromStdWString(item.text));
                sub->setEnabled(item.enabled);
                fill(*sub, item.submenu);
            } else {
                QAction* action = into.addAction(QString::fromStdWString(item.text));
                action->setData(item.id);
                action->setEnabled(item.enabled);
            }
        }
    };
    fill(menu, items);
    // exec on the outer menu also returns an action chosen in a submenu, so one lookup serves all
    // levels.
    if (QAction* chosen = menu.exec(QPoint(x, y)))
        OnEditorCommand(chosen->data().toInt());
}

std::wstring CLayoutMainDlg::Text(const wchar_t* key) { return GetModuleLanguageText(kModule, key); }

// The quick-setting plug-in is run when it is there; without it nothing happens. A
// programme window is kept inside its screen, whose player window has the screen's size.
namespace {

// The bytes the object's record takes in a solution file.
std::string StoredRecord(IProperty& object)
{
    platform::CArchive archive = platform::CArchive::ForStoring();
    // A failed store gives an empty string; if it fails both before and after the quick-setting
    // dialog, the two compare equal and no edit is noted.
    return object.Serialize(archive) ? archive.Bytes() : std::string();
}

}  // namespace

void CLayoutMainDlg::RunQuickSetting(IProperty* object)
{
    IPluginHost* host = GetPluginHost();
    IQuickSettingInterface* quick = object ? QuickSetting() : nullptr;
    if (!quick) {
        if (object)
            Trace(4, "no quick-setting plug-in to set up the object");
        return;
    }
    int width = 0, height = 0;
    // Bounds are given for a programme window alone, such as 1920 by 1080 from its screen; other
    // objects, and a window with a gap in the chain to its screen, get 0 by 0.
    if (object->GetType() == PROPERTY_PROGRAM_WINDOW) {
        const auto* window = static_cast<const WindowEntry*>(object->GetOwner());
        if (window && window->program && window->program->screen && window->program->screen->object) {
            width = window->program->screen->object->GetWidth();
            height = window->program->screen->object->GetHeight();
        }
    }
    quick->SetScreenBounds(width, height);
    quick->SetProperty(object);
    quick->Release();
    void* out = nullptr;
    if (!host->QueryPlugin(nullptr, IID_QUERY_PLUGINS_RECORDSET, &out) || !out)
        return;
    auto* plugins = static_cast<IQueryPluginsRecordset*>(static_cast<IBaseInterface*>(out));
    IBaseUIPlugin* plugin = nullptr;
    // The kind is tested before the downcast, which holds just for a plug-in of the UI kind. The
    // loop stops at the first match.
    for (IBasePlugins* each = plugins->First(); each && !plugin; each = plugins->Next())
        if (each->GetKind() == PLUGIN_KIND_UI && std::string_view(each->GetClsid()) == CLSID_QUICK_SETTING)
            plugin = static_cast<IBaseUIPlugin*>(each);
    plugins->Release();
    if (!plugin)
        return;
    // The quick pages write into the object as the user types: whatever the dialog
    // changed (a schedule or music list its page opened included) is an edit of the
    // solution like any other, so that closing asks before it is lost.
    // The page closes on its own when its object is deleted meanwhile.
    const bool temporary = object->GetId() == PROPERTY_TEMPORARY_ID;
    // The record and the id test above are taken now, as the object may be gone once RunModal
    // returns.
    const std::string before = StoredRecord(*object);
    plugin->RunModal();
    EditorContext& context = m_editor->Context();
    // The order of the tests matters: ScreensHold looks for the pointer in the solution before
    // StoredRecord reads through it, so an object deleted during the dialog is not touched. A
    // temporary object is not compared at all.
    if (!temporary && ScreensHold(context.screens, object) && StoredRecord(*object) != before)
        context.MarkModified();
}

std::vector<std::wstring> CLayoutMainDlg::ChooseFiles(const std::wstring& filter)
{
    std::vector<std::wstring> paths;
    for (const QString& path : QFileDialog::getOpenFileNames(this, QString(), QString(), EditorPromptBoxes::DialogFilter(filter)))
        paths.push_back(path.toStdWString());
    return paths;
}

std::wstring CLayoutMainDlg::UserSetting(const wchar_t* section, const wchar_t* key)
{
    IConfigFilebase* config = GetConfigFileInterface();
    wchar_t buffer[260] = {};
    // No configuration and a failed read both give an empty text, which a caller cannot tell from
    // an empty setting.
    if (!config || !config->GetString(section, key, buffer, 260, SETTING_SCOPE_USER, nullptr))
        return {};
    return buffer;
}

void CLayoutMainDlg::PreviewItem(IProperty* item) { m_editor->Playback().PreviewItem(item); }

void CLayoutMainDlg::StopPreview() { m_editor->Playback().StopPreview(); }

ISlideShowPlayInterface* CLayoutMainDlg::SlideShow() { return GetSlideShowPlayInterface(); }

std::filesystem::path CLayoutMainDlg::TempFolder()
{
    // With a slash at the end parent_path cuts nothing but that slash: "user/temp/" becomes
    // "user/temp".
    return platform::PathFromWide(GetUserFilePath(L"temp/")).parent_path();
}

// Chosen anew at each call, so a substitute set later takes over at once; without one the message
// boxes answer. The prompt methods below pass through here.
IEditorPrompts& CLayoutMainDlg::Prompts() { return m_prompts ? *m_prompts : *m_boxes; }

SaveChoice CLayoutMainDlg::AskSaveChanges() { return Prompts().AskSaveChanges(); }

std::wstring CLayoutMainDlg::ChooseSolutionFile(bool open, const std::wstring& folder)
{
    return Prompts().ChooseSolutionFile(open, folder);
}

bool CLayoutMainDlg::AskReplaceFile(const std::wstring& path) { return Prompts().AskReplaceFile(path); }

void CLayoutMainDlg::ShowNameRefused(const std::wstring& name) { Prompts().ShowNameRefused(name); }

void CLayoutMainDlg::ShowParseFailed(const std::wstring& path, const std::string& reason)
{
    Prompts().ShowParseFailed(path, reason);
}

void CLayoutMainDlg::ShowCannotOpen(const std::wstring& path) { Prompts().ShowCannotOpen(path); }

void CLayoutMainDlg::ShowSaveFailed(const std::wstring& path, const std::string& reason)
{
    Prompts().ShowSaveFailed(path, reason);
}

int CLayoutMainDlg::OnEditorCommand(int id)
{
    // Both ends of the range count; kQuickLayoutFirst + 2 becomes layout 2.
    if (id >= kQuickLayoutFirst && id <= kQuickLayoutLast)
        return m_layouts->AddProgramWithLayout(id - kQuickLayoutFirst);
    if (id == kAddAnyFiles)
        return m_layouts->AddFilesDialog();
    if (id == EditorCommands::kRename) {
        // With the focus in the explorer the rename starts there, otherwise in the tree if there
        // is one; with neither, nothing happens and the answer is still 0.
        if (m_explorer && m_explorer->HasFocus())
            m_explorer->BeginRename();
        else if (dunmoray::CDockSolutionTreeCtrl* tree = Tree())
            tree->EditSelectedLabel();
        return 0;
    }
    // Commands the handler does not take have no further handler here.
    return m_editor->Commands().Run(id).value_or(0);
}

void CLayoutMainDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(235, 235, 235));
}
