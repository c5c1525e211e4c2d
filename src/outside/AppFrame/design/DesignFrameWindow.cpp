/*
 * Runs the design tool's main window, where a designer plug-in that the host can give a window and
 * a panel gets a page, a toolbar slot and New and Open entries. FindDesigners fills m_designers
 * once; after that, menus and recent files reach a designer by its index there. Document commands
 * go to a designer's panel, and ShowTab, HideTab and RefreshTitles then bring tabs, toolbar, menu
 * state and titles back in line. Closing the window asks the designers in turn, and one refusal
 * keeps it open.
 */
#include "outside/AppFrame/design/DesignFrameWindow.h"

#include "outside/AppFrame/design/DesignToolEndpoint.h"

#include "common/IConfigFilebase.h"
#include "common/ModuleRegistry.h"
#include "common/PluginInterfaces.h"
#include "common/SupportHelpers.h"
#include "common/SettingsDialogIds.h"
#include "common/design/DesignPluginIds.h"
#include "common/design/IDesignUIPlugin.h"
#include "outside/AppFrame/design/DesignFrameTexts.h"
#include "common/identity/ProgramIcon.h"
#include "common/widgets/ScreenFit.h"
#include "platform/WindowHandle.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace appframe {
namespace {

constexpr const wchar_t* kSection = L"AppFrame";
// The settings dialog plug-in (Idrenne) that shows the loaded plug-ins' pages.
constexpr const char* kSettingsDialogClsid = "724CC796-340C-4f7a-9362-5D3A48F6B500";

// The plug-ins the Tools menu runs modally through the host: the settings dialog
// with every plug-in's settings page, and the two library editors.
struct ToolEntry {
    const char* clsid;
    const char* objectName;
    const wchar_t* key;
    const char* english;
};
constexpr ToolEntry kTools[] = {
    {CLSID_SETTINGS_DIALOG, "ToolsSettings", L"IDS_APPFRAME_MENU_SETTINGS", "&Settings..."},
    {design_ids::kFennickClsid, "ToolsChipLibrary", L"IDS_APPFRAME_MENU_CHIPLIBRARY", "&Chip library..."},
    {design_ids::kOakhurnClsid, "ToolsLampLibrary", L"IDS_APPFRAME_MENU_LAMPLIBRARY", "&Lamp library..."},
};

QString AppTitle() { return FrameText(L"IDS_APPFRAME_TITLE", "Design tool"); }

struct RegistryNames {
    QString name;
    QString documents;
};

// Keyed by the clsid as the registry writes it; when a clsid is listed twice, the later entry
// wins.
std::map<std::string, RegistryNames> RegistryNamesOf(IPluginHost* host)
{
    std::map<std::string, RegistryNames> names;
    for (const registry::ModuleEntry& entry : registry::ModulesOfHost(host))
        names[entry.clsid] = {QString::fromStdString(entry.name), QString::fromStdString(entry.documents)};
    return names;
}

}  // namespace

DesignFrameWindow::DesignFrameWindow(IPluginHost* host, QWidget* parent)
    : QMainWindow(parent),
      m_host(host),
      m_toolbarStrip(new QWidget(this)),
      m_toolbarStack(new QStackedWidget(m_toolbarStrip)),
      m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("DesignFrameWindow"));
    setWindowTitle(AppTitle());
    setWindowIcon(identity::ProgramIcon(identity::Program::Design));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbarStrip->setFixedHeight(kToolbarHeight);
    auto* stripLayout = new QVBoxLayout(m_toolbarStrip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->addWidget(m_toolbarStack);
    layout->addWidget(m_toolbarStrip);
    layout->addWidget(m_tabs, 1);
    m_tabs->setObjectName(QStringLiteral("DesignDocumentTabs"));
    m_tabs->setDocumentMode(true);
    setCentralWidget(central);
    // The first size fits the screen's room for windows, with room for the frame the
    // window manager will put around it (fitted to the real frame once shown).
    const QRect usable = widgets::UsableArea(*this);
    resize(usable.isEmpty() ? QSize(1200, 800) : widgets::FittedSize(QSize(1200, 800), usable));
    // The recent list and the designers must be there before BuildMenus, which makes entries from
    // both. CurrentTabChanged has to come after it, because it looks up the Save, Save As and
    // Close actions by object name.
    LoadRecent();
    FindDesigners();
    BuildMenus();
    connect(m_tabs, &QTabWidget::currentChanged, this, &DesignFrameWindow::CurrentTabChanged);
    CurrentTabChanged();
    // Opened last, so that a request for the advanced settings meets a finished window. The result
    // of Open is not used: the window goes on either way.
    m_endpoint = std::make_unique<DesignToolEndpoint>([this] { ShowAdvancedSettings(); });
    m_endpoint->Open();
}

void DesignFrameWindow::ShowAdvancedSettings()
{
    show();
    raise();
    activateWindow();
    if (m_showingSettings) {
        // Asked again while they are open: they stay the one dialog, in front.
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->raise();
            dialog->activateWindow();
        }
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "design frame: the advanced settings are open already");
        return;
    }
    // Counted before the host is checked, so a request without a host counts too, while a repeat
    // during an open dialog has returned above and does not.
    ++m_advancedSettingsShown;
    WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "design frame: the advanced settings are shown");
    if (!m_host)
        return;
    // The dialog is modal, so ShowPluginSettings comes back only when it has closed, and further
    // requests can arrive in the meantime. The flag turns those into raising the open dialog
    // instead of starting a second one.
    m_showingSettings = true;
    m_host->ShowPluginSettings(kSettingsDialogClsid);
    m_showingSettings = false;
}

DesignFrameWindow::~DesignFrameWindow()
{
    // The panels and toolbars belong to their plug-ins: take them out of this
    // window's widgets before those are deleted (without calling the plug-ins,
    // which the host may have released already).
    for (Designer& designer : m_designers) {
        // Only direct children are taken out, as whatever lies below them goes along. An entry
        // reaches m_designers only when its page and slot exist, so neither pointer is null here.
        for (QWidget* holder : {designer.page, designer.toolbarSlot})
            for (QWidget* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                child->setParent(nullptr);
    }
}

// Works in two passes. The first walks the plug-in recordset and notes the clsids of UI plug-ins
// that offer a design toolbar; the second creates their windows. The clsids are copied as strings,
// so the second pass needs nothing from the released recordset. A plug-in without a window or a
// design panel is left out of m_designers and therefore has no menu entries.
void DesignFrameWindow::FindDesigners()
{
    if (!m_host)
        return;
    void* out = nullptr;
    if (!m_host->QueryPlugin(nullptr, IID_QUERY_PLUGINS_RECORDSET, &out) || !out)
        return;
    const std::map<std::string, RegistryNames> names = RegistryNamesOf(m_host);
    auto* recordset = static_cast<IQueryPluginsRecordset*>(static_cast<IBaseInterface*>(out));
    std::vector<std::string> candidates;
    for (IBasePlugins* plugin = recordset->First(); plugin; plugin = recordset->Next()) {
        if (plugin->GetKind() != PLUGIN_KIND_UI || !plugin->GetClsid())
            continue;
        void* toolbar = nullptr;
        // A designer makes its toolbar on this query, without a window.
        if (plugin->QueryInterface(IID_DESIGN_TOOLBAR, &toolbar) && toolbar)
            candidates.push_back(plugin->GetClsid());
    }
    recordset->Release();

    for (const std::string& clsid : candidates) {
        Designer designer;
        designer.clsid = clsid;
        const auto named = names.find(clsid);
        // A designer missing from the registry goes by its clsid. KindOfDesigner does not know
        // that name, so the designer is sorted to the end, and its empty documents text makes
        // OpenDocument skip the file dialog.
        designer.name = named != names.end() ? named->second.name : QString::fromStdString(clsid);
        designer.documents = named != names.end() ? named->second.documents : QString();
        designer.kind = KindOfDesigner(designer.name);
        designer.page = new QWidget(m_tabs);
        designer.page->setObjectName(QStringLiteral("DesignPage_") + designer.name);
        designer.page->resize(m_tabs->size());
        designer.page->installEventFilter(this);
        if (m_host->CreatePluginWindow(clsid.c_str(), platform::ToHandle(designer.page), 0, 0, designer.page->width(),
                                       designer.page->height()) == 0) {
            delete designer.page;
            continue;
        }
        void* panel = nullptr;
        void* toolbar = nullptr;
        // An entry without a panel is never stored, which is why the other methods call
        // designer.panel without testing it.
        if (!m_host->QueryPlugin(clsid.c_str(), IID_DESIGN_UI_PLUGIN, &panel) || !panel) {
            m_host->HidePluginWindow(clsid.c_str());
            delete designer.page;
            continue;
        }
        // The void pointer stands for an IBaseInterface, so the cast goes through that type first.
        // Casting straight to the derived interface would give a wrong address if the base did not
        // lie at its start.
        designer.panel = static_cast<IDesignUIPlugin*>(static_cast<IBaseInterface*>(panel));
        if (m_host->QueryPlugin(clsid.c_str(), IID_DESIGN_TOOLBAR, &toolbar) && toolbar) {
            designer.toolbar = static_cast<IToobarInterface*>(static_cast<IBaseInterface*>(toolbar));
            designer.toolbarSlot = new QWidget(m_toolbarStack);
            designer.toolbarSlot->installEventFilter(this);
            m_toolbarStack->addWidget(designer.toolbarSlot);
            designer.toolbar->Create(platform::ToHandle(designer.toolbarSlot), 0, 0, width(), kToolbarHeight);
        } else {
            // An empty slot stands in for the toolbar, so that CurrentTabChanged can switch the
            // stack to toolbarSlot without a special case.
            designer.toolbarSlot = new QWidget(m_toolbarStack);
            m_toolbarStack->addWidget(designer.toolbarSlot);
        }
        designer.page->hide();
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "design frame: designer %s (%s)", clsid.c_str(),
                    designer.name.toUtf8().constData());
        m_designers.push_back(std::move(designer));
    }
    // Has to happen before BuildMenus, whose actions hold indexes into m_designers: sorting later
    // would send them to the wrong designer. Unknown designers share order 5, and the stable sort
    // leaves them behind the known ones in the order in which the host listed them.
    std::stable_sort(m_designers.begin(), m_designers.end(),
                     [](const Designer& a, const Designer& b) { return a.kind.order < b.kind.order; });
}

void DesignFrameWindow::RunTool(const char* clsid)
{
    if (m_host)
        m_host->ShowPluginSettings(clsid);
}

void DesignFrameWindow::BuildMenus()
{
    auto add = [this](QMenu* menu, const char* objectName, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(objectName));
        return action;
    };
    QMenu* file = menuBar()->addMenu(FrameText(L"IDS_APPFRAME_MENU_FILE", "&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    QMenu* newMenu = file->addMenu(FrameText(L"IDS_APPFRAME_MENU_NEW", "&New"));
    newMenu->setObjectName(QStringLiteral("FileNewMenu"));
    QMenu* openMenu = file->addMenu(FrameText(L"IDS_APPFRAME_MENU_OPEN", "&Open"));
    openMenu->setObjectName(QStringLiteral("FileOpenMenu"));
    for (size_t i = 0; i < m_designers.size(); ++i) {
        const Designer& designer = m_designers[i];
        const QByteArray name = designer.name.toLatin1();
        // The object name is built from the registry name and so does not change with the
        // language, unlike the visible text. The designer Tesmara gets the action FileNew_Tesmara,
        // shown as "Module" in English.
        connect(add(newMenu, ("FileNew_" + name).constData(), designer.kind.name), &QAction::triggered, this,
                [this, i] { NewDocument(i); });
        connect(add(openMenu, ("FileOpen_" + name).constData(), designer.kind.name + QStringLiteral("...")),
                &QAction::triggered, this, [this, i] { OpenDocument(i); });
    }
    newMenu->setEnabled(!m_designers.empty());
    openMenu->setEnabled(!m_designers.empty());
    QAction* save = add(file, "FileSave", FrameText(L"IDS_APPFRAME_MENU_SAVE", "&Save"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, [this] { SaveDocument(); });
    QAction* saveAs = add(file, "FileSaveAs", FrameText(L"IDS_APPFRAME_MENU_SAVEAS", "Save &As..."));
    saveAs->setShortcut(QKeySequence::SaveAs);
    connect(saveAs, &QAction::triggered, this, [this] { SaveDocumentAs(); });
    QAction* close = add(file, "FileClose", FrameText(L"IDS_APPFRAME_MENU_CLOSE", "&Close"));
    close->setShortcut(QKeySequence::Close);
    connect(close, &QAction::triggered, this, [this] { CloseDocument(); });
    file->addSeparator();
    m_recentMenu = file->addMenu(FrameText(L"IDS_APPFRAME_MENU_RECENT", "&Recent files"));
    m_recentMenu->setObjectName(QStringLiteral("FileRecentMenu"));
    RebuildRecentMenu();
    file->addSeparator();
    QAction* exit = add(file, "FileExit", FrameText(L"IDS_APPFRAME_MENU_EXIT", "E&xit"));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(FrameText(L"IDS_APPFRAME_MENU_VIEW", "&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    QAction* zoomIn = add(view, "ViewZoomIn", FrameText(L"IDS_APPFRAME_MENU_ZOOMIN", "Zoom &in"));
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    // The designer is looked up when the action fires, since the current tab changes after the
    // menus are built. The zoom actions stay enabled without a tab and then do nothing.
    connect(zoomIn, &QAction::triggered, this, [this] {
        if (Designer* d = Current())
            d->panel->ZoomIn();
    });
    QAction* zoomOut = add(view, "ViewZoomOut", FrameText(L"IDS_APPFRAME_MENU_ZOOMOUT", "Zoom &out"));
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOut, &QAction::triggered, this, [this] {
        if (Designer* d = Current())
            d->panel->ZoomOut();
    });

    QMenu* tools = menuBar()->addMenu(FrameText(L"IDS_APPFRAME_MENU_TOOLS", "&Tools"));
    tools->setObjectName(QStringLiteral("ToolsMenu"));
    for (const ToolEntry& tool : kTools) {
        QAction* action = add(tools, tool.objectName, FrameText(tool.key, tool.english));
        // Tested once, while the menu is built. The entry of a plug-in that is not loaded stays
        // visible but cannot be chosen.
        action->setEnabled(IsPluginLoaded(m_host, tool.clsid));
        // The pointer refers to a constant that lives as long as the program, so the action can
        // still use it after this loop has ended.
        const char* clsid = tool.clsid;
        connect(action, &QAction::triggered, this, [this, clsid] { RunTool(clsid); });
    }
}

// Matches the current page against the designers and returns a pointer into m_designers, or null
// when no tab is open. The test of shown rules out a designer that HideTab is just taking away.
DesignFrameWindow::Designer* DesignFrameWindow::Current()
{
    QWidget* page = m_tabs->currentWidget();
    for (Designer& designer : m_designers)
        if (designer.page == page && designer.shown)
            return &designer;
    return nullptr;
}

QString DesignFrameWindow::TabText(size_t index) const
{
    const Designer& designer = m_designers.at(index);
    const wchar_t* title = designer.panel->GetTitle();
    // A null or empty panel title is replaced by the name of the kind. If the panel then reports
    // an open document, "Box" becomes "Box*", while a title that already holds an asterisk stays
    // as it is.
    QString text = title && *title ? QString::fromWCharArray(title) : designer.kind.name;
    // Panels mark unsaved changes in their titles; one that does not gets the mark here.
    if (designer.panel->IsDocumentOpen() && !text.contains(QLatin1Char('*')))
        text += QLatin1Char('*');
    return text;
}

void DesignFrameWindow::ShowTab(size_t index)
{
    Designer& designer = m_designers[index];
    if (!designer.shown) {
        // Set before addTab, because adding the first tab emits currentChanged at once, and
        // Current must accept this designer by then.
        designer.shown = true;
        m_tabs->addTab(designer.page, TabText(index));
    }
    m_tabs->setCurrentWidget(designer.page);
    // setCurrentWidget emits nothing when the page is current already, so the update is called
    // directly as well. Running it twice leaves the same state.
    CurrentTabChanged();
}

void DesignFrameWindow::HideTab(size_t index)
{
    Designer& designer = m_designers[index];
    designer.shown = false;
    // removeTab takes the page out of the tabs without deleting it. The page and the plug-in's
    // window in it are kept for the next ShowTab.
    m_tabs->removeTab(m_tabs->indexOf(designer.page));
    designer.page->hide();
    CurrentTabChanged();
}

// The panel is asked first, and the tab goes unless the answer is DESIGN_CLOSE_KEPT; other values
// count as consent. False tells closeEvent to stop. Titles are refreshed in both cases, as the
// panel's title may have changed while it was asked.
bool DesignFrameWindow::CloseTab(size_t index)
{
    if (m_designers[index].panel->OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0) == DESIGN_CLOSE_KEPT) {
        RefreshTitles();
        return false;
    }
    HideTab(index);
    RefreshTitles();
    return true;
}

// Called by the tab widget's signal and also directly from the constructor, ShowTab and HideTab.
// It works everything out afresh from Current, so an extra call does no harm.
void DesignFrameWindow::CurrentTabChanged()
{
    Designer* designer = Current();
    m_toolbarStrip->setVisible(designer != nullptr);
    // Save, Save As and Close act on the design of the current tab: none without one.
    for (const char* name : {"FileSave", "FileSaveAs", "FileClose"})
        if (QAction* action = findChild<QAction*>(QLatin1String(name)))
            action->setEnabled(designer != nullptr);
    if (designer) {
        m_toolbarStack->setCurrentWidget(designer->toolbarSlot);
        // eventFilter passes on a page's resizes only once its designer is in m_designers, so the
        // plug-in's window is set to the page's present size on a switch.
        if (m_host)
            m_host->MovePluginWindow(designer->clsid.c_str(), 0, 0, designer->page->width(), designer->page->height(),
                                     true);
    }
    UpdateWindowTitle();
}

void DesignFrameWindow::UpdateWindowTitle()
{
    // The name is read from the tab, so RefreshTitles has to set the tab texts before it calls
    // this. A tab "Module*" gives "Module* - Design tool" with the English title.
    if (Current())
        setWindowTitle(m_tabs->tabText(m_tabs->currentIndex()) + QStringLiteral(" - ") + AppTitle());
    else
        setWindowTitle(AppTitle());
}

void DesignFrameWindow::RefreshTitles()
{
    for (size_t i = 0; i < m_designers.size(); ++i) {
        const int tab = m_tabs->indexOf(m_designers[i].page);
        // A page without a tab has index -1 and is passed over.
        if (tab >= 0)
            m_tabs->setTabText(tab, TabText(i));
    }
    UpdateWindowTitle();
}

// Gives a tab to a designer whose panel holds a document although no tab is shown for it. ShowTab
// makes its tab the current one, so when several are added the last stays in front.
void DesignFrameWindow::ShowDesignsMadeElsewhere()
{
    for (size_t i = 0; i < m_designers.size(); ++i)
        if (!m_designers[i].shown && m_designers[i].panel->IsDocumentOpen())
            ShowTab(i);
}

int DesignFrameWindow::RelayExport(WPARAM wparam, LPARAM lparam)
{
    Designer* designer = Current();
    // The panel's answer is passed on unchanged; -1 stands for no current tab.
    return designer ? designer->panel->OnNotify(DESIGN_NOTIFY_EXPORT_FILE, wparam, lparam) : -1;
}

bool DesignFrameWindow::NewDocument(size_t index)
{
    if (index >= m_designers.size())
        return false;
    const bool wasShown = m_designers[index].shown;
    // The tab comes first, so the panel has its place in the window while New runs. If New fails,
    // the tab is taken away only when this call added it: one that was open before stays.
    ShowTab(index);
    const bool made = m_designers[index].panel->New() == 0;
    // A New the user cancelled leaves no empty tab behind.
    if (!made && !wasShown)
        HideTab(index);
    RefreshTitles();
    return made;
}

// An empty path brings up the file dialog, and a cancel there returns before a tab has changed. A
// designer without a documents text gets no dialog; its panel is called with null instead. Only a
// path known here is put on the recent list, and only after the panel reported success with 0.
bool DesignFrameWindow::OpenDocument(size_t index, const QString& path)
{
    if (index >= m_designers.size())
        return false;
    Designer& designer = m_designers[index];
    QString file = path;
    if (file.isEmpty() && !designer.documents.isEmpty()) {
        file = QFileDialog::getOpenFileName(this, FrameText(L"IDS_APPFRAME_OPEN_TITLE", "Open"), QString(),
                                            DocumentFilter(designer.kind.files, designer.documents));
        if (file.isEmpty())
            return false;
    }
    const bool wasShown = designer.shown;
    ShowTab(index);
    // Held in a variable because the panel receives a pointer into it, which must stay valid until
    // Open returns.
    const std::wstring wide = file.toStdWString();
    const bool opened = designer.panel->Open(file.isEmpty() ? nullptr : wide.c_str()) == 0;
    if (opened && !file.isEmpty())
        RememberRecent(index, file);
    if (!opened && !wasShown)
        HideTab(index);
    RefreshTitles();
    return opened;
}

bool DesignFrameWindow::SaveDocument()
{
    Designer* designer = Current();
    // Without a current tab the panel call is skipped and the result is false. A path chosen while
    // saving gets on the recent list through DocumentSaved, not here.
    const bool saved = designer && designer->panel->Save() == 0;
    RefreshTitles();
    return saved;
}

bool DesignFrameWindow::SaveDocumentAs()
{
    Designer* designer = Current();
    const bool saved = designer && designer->panel->SaveAs() == 0;
    RefreshTitles();
    return saved;
}

bool DesignFrameWindow::CloseDocument()
{
    // Subtracting the start of the vector turns the pointer into an index, so the third designer
    // gives 2. This relies on Current returning a pointer into m_designers and not to a copy.
    Designer* designer = Current();
    // The panel keeps its window for the next document.
    return designer && CloseTab(static_cast<size_t>(designer - m_designers.data()));
}

void DesignFrameWindow::DocumentSaved(const IDesignUIPlugin* panel, const QString& path)
{
    // The designer is found by its panel pointer. A null or unknown panel, or an empty path,
    // leaves the recent list as it was.
    for (size_t i = 0; i < m_designers.size(); ++i)
        if (panel && m_designers[i].panel == panel && !path.isEmpty()) {
            RememberRecent(i, path);
            return;
        }
}

bool DesignFrameWindow::OpenRecent(int index)
{
    if (index < 0 || index >= m_recent.size())
        return false;
    const QString entry = m_recent[index];
    // Entries have the form clsid|path and are split at the first bar, so a later bar stays part
    // of the path. If the designer was not found in this run, the result is false and the entry
    // stays listed.
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    const std::string clsid = entry.left(bar).toStdString();
    for (size_t i = 0; i < m_designers.size(); ++i)
        if (m_designers[i].clsid == clsid)
            return OpenDocument(i, entry.mid(bar + 1));
    return false;
}

void DesignFrameWindow::RememberRecent(size_t index, const QString& path)
{
    const QString entry =
        QString::fromStdString(m_designers[index].clsid) + QLatin1Char('|') + QFileInfo(path).absoluteFilePath();
    // Removing the entry first moves a file that is opened again to the front instead of listing
    // it twice: A, B, C becomes C, A, B. The absolute path lets a relative spelling match. Since
    // the clsid is part of the entry, the same file under two designers makes two entries.
    m_recent.removeAll(entry);
    m_recent.prepend(entry);
    while (m_recent.size() > kRecentFiles)
        m_recent.removeLast();
    SaveRecent();
    RebuildRecentMenu();
}

void DesignFrameWindow::LoadRecent()
{
    IConfigFilebase* config = m_host ? GetConfigFileInterface(m_host) : nullptr;
    if (!config)
        return;
    for (int i = 0; i < kRecentFiles; ++i) {
        wchar_t buffer[1024] = {};
        const std::wstring key = L"Recent" + std::to_wstring(i);
        // Missing and empty slots are skipped, so the list has no gaps even when the stored keys
        // do.
        if (config->GetString(kSection, key.c_str(), buffer, 1024, SETTING_SCOPE_USER, nullptr) && buffer[0])
            m_recent.append(QString::fromWCharArray(buffer));
    }
}

void DesignFrameWindow::SaveRecent()
{
    IConfigFilebase* config = m_host ? GetConfigFileInterface(m_host) : nullptr;
    if (!config)
        return;
    for (int i = 0; i < kRecentFiles; ++i) {
        const std::wstring key = L"Recent" + std::to_wstring(i);
        // The slots past the end of the list are written as empty text. Otherwise a list that has
        // become shorter would leave old entries behind for LoadRecent to bring back.
        const std::wstring value = i < m_recent.size() ? m_recent[i].toStdWString() : std::wstring();
        config->SetString(kSection, key.c_str(), value.c_str(), SETTING_SCOPE_USER, nullptr);
    }
}

void DesignFrameWindow::RebuildRecentMenu()
{
    if (!m_recentMenu)
        return;
    m_recentMenu->clear();
    for (int i = 0; i < m_recent.size(); ++i) {
        const QString path = m_recent[i].mid(m_recent[i].indexOf(QLatin1Char('|')) + 1);
        // The number is filled in before the path, so a "%1" inside the path is not taken for a
        // marker. The first entry starts with "&1", which makes 1 its menu key. The captured i
        // stays right because RememberRecent rebuilds this menu after changing the list.
        m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path), this, [this, i] { OpenRecent(i); });
    }
    m_recentMenu->setEnabled(!m_recent.isEmpty());
}

void DesignFrameWindow::closeEvent(QCloseEvent* event)
{
    // The documents of the tabs from left to right, then any a designer holds without
    // a tab (a module the wizard made, say).
    std::vector<size_t> order;
    // The indexes are gathered before a tab is closed, because CloseTab removes tabs and would
    // shift the positions this loop counts through.
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        for (size_t i = 0; i < m_designers.size(); ++i)
            if (m_designers[i].page == m_tabs->widget(tab))
                order.push_back(i);
    for (size_t i = 0; i < m_designers.size(); ++i)
        if (!m_designers[i].shown && m_designers[i].panel->IsDocumentOpen())
            order.push_back(i);
    // The modified ones are asked about first: a Cancel then closes no tab at all.
    std::stable_partition(order.begin(), order.end(), [this](size_t i) { return m_designers[i].panel->IsDocumentOpen(); });
    // With tabs A, B and C, of which only B and C report an open document, the order is B, C, A.
    // ShowTab brings a design to the front before its panel is asked, so the user sees which one
    // is meant. The first panel that keeps its document ends the loop, and the window stays open.
    for (size_t i : order) {
        ShowTab(i);
        if (!CloseTab(i)) {
            event->ignore();
            return;
        }
    }
    event->accept();
    // Exec waits for this signal. A refused close returns above without sending it.
    emit Closed();
}

void DesignFrameWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // While this is empty, moveEvent leaves the window alone; the timer below fills it once
    // control is back in the event loop.
    m_fittedFrame.reset();
    // The window system reports the frame once it has framed the window.
    QTimer::singleShot(0, this, [this] {
        if (const QWindow* handle = windowHandle()) {
            m_fittedFrame = handle->frameMargins();
            widgets::FitFrameIntoScreen(*this);
        }
    });
}

void DesignFrameWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    const QWindow* handle = windowHandle();
    if (!m_fittedFrame || !handle || handle->frameMargins() == *m_fittedFrame)
        return;  // a move of the user's, not a new frame
    // Noted before the fitting: if that moves the window, the nested moveEvent finds equal margins
    // and returns instead of fitting again.
    m_fittedFrame = handle->frameMargins();
    widgets::FitFrameIntoScreen(*this);
}

// Passes a new page size on to the plug-in's window and a new slot width to its toolbar, whose
// height stays kToolbarHeight. The event is not swallowed: the base class decides, so the watched
// widget still handles its own resize.
bool DesignFrameWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_host) {
        for (Designer& designer : m_designers) {
            if (watched == designer.page)
                m_host->MovePluginWindow(designer.clsid.c_str(), 0, 0, designer.page->width(), designer.page->height(),
                                         true);
            else if (watched == designer.toolbarSlot && designer.toolbar)
                designer.toolbar->Move(0, 0, designer.toolbarSlot->width(), kToolbarHeight, true);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Blocks in an event loop of its own until closeEvent has accepted a close. A close that is
// refused leaves the loop running, and the result is 0 in either case of use.
int DesignFrameWindow::Exec()
{
    QEventLoop loop;
    connect(this, &DesignFrameWindow::Closed, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    return 0;
}

}  // namespace appframe
