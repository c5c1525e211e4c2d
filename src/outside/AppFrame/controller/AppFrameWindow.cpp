/*
 * Runs the controller manager's window: a dialog filled either by the embedded panel of the
 * plug-in HALVERN_PLUGIN_GUID or by a list of the loaded plug-ins. The constructor calls HostPanel
 * before it picks title, visible part and size, because all three depend on whether m_hostedPanel
 * was set. Menu entries, the status timer and requests from the local endpoint all reach the panel
 * through its INotifySink, looked up anew each time. In the other direction the panel posts a
 * window message that event() turns into a menu state. Closing goes through done(), which stores
 * the size that RestoreSize reads at the next start.
 */
#include "outside/AppFrame/controller/AppFrameWindow.h"

#include "common/ModuleRegistry.h"

#include "outside/AppFrame/controller/ControllerManagerEndpoint.h"
#include "outside/AppFrame/controller/StatusRecordPipe.h"
#include "common/HalvernIds.h"
#include "common/IConfigFilebase.h"
#include "common/HalvernSummary.h"
#include "common/PluginInterfaces.h"
#include "common/SettingsDialogIds.h"
#include "common/SupportHelpers.h"
#include "common/gui/WindowMessageEvent.h"
#include "common/identity/ProgramIcon.h"
#include "common/widgets/ScreenFit.h"
#include "platform/Folders.h"
#include "platform/WindowHandle.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QWindow>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string>

namespace appframe {

namespace {

// The frame's texts in the active language (module "ControllerFrame" of the language
// service, Modules/ControllerFrame/ControllerFrame_<language>.lang); a text the
// language service lacks is the English one given here.
QString FrameText(const wchar_t* key, const char* english)
{
    // An empty result counts as a missing text, so a translation that is deliberately empty would
    // also show the English one.
    const std::wstring text = GetModuleLanguageText(L"ControllerFrame", key);
    return text.empty() ? QString::fromUtf8(english) : QString::fromStdWString(text);
}

// Codes this window sends to the panel's sink: the View entry sends 8 when ticked and 9 when
// unticked, HostPanel sends 9 once at the start, and the sending card entry sends 4119.
constexpr int kShowDeviceList = 8;
constexpr int kShowTabbedView = 9;
constexpr int kShowSenderQuery = 4119;
constexpr const wchar_t* kSection = L"AppFrame";
// The controller panel's content: the device list beside a box grid of thirty
// columns, over its status bar, whose text pane (600 pixels) and three counts (200)
// need 800 pixels side by side.
constexpr QSize kPanelFit(1200, 760);
constexpr QSize kListFit(640, 400);
// The least remembered size RestoreSize accepts; it does not limit how small the user can make the
// window.
constexpr QSize kSmallest(800, 480);

// Reads a number from the user settings, with 0 standing for a missing host, a missing key or a
// text that is no number. std::stoi throws on "abc" and on a value beyond int, and both end as 0;
// "900x" gives 900, as it stops at the first character that is no digit. RestoreSize needs no
// separate error path, because 0 lies below kSmallest.
int ReadNumber(IConfigFilebase* config, const wchar_t* key)
{
    wchar_t buffer[32] = {};
    if (!config || !config->GetString(kSection, key, buffer, 32, SETTING_SCOPE_USER, nullptr))
        return 0;
    try {
        return std::stoi(buffer);
    } catch (...) {
        return 0;
    }
}

constexpr int kStatusRefreshMs = 500;

// The result may be null and is not kept by callers; each of them looks the sink up again when it
// has something to send.
INotifySink* PanelSink(IPluginHost* host)
{
    void* out = nullptr;
    if (!host || !host->QueryPlugin(HALVERN_PLUGIN_GUID, static_cast<int>(HALVERN_IID_NOTIFY_SINK), &out) || !out)
        return nullptr;
    return static_cast<INotifySink*>(static_cast<IBaseInterface*>(out));
}
}  // namespace

AppFrameWindow::AppFrameWindow(IPluginHost* host, QWidget* parent)
    : QDialog(parent), m_host(host), m_plugins(new QListWidget(this)), m_panelArea(new QWidget(this))
{
    const QString folder = QString::fromStdString(platform::ProgramFolder());
    // A first title and icon from the last part of the program folder; they stay only when no
    // panel gets hosted.
    setWindowTitle(ApplicationTitle(QDir(folder).dirName()));
    setWindowIcon(identity::ProgramIcon(identity::ApplicationOfFolder(QDir(folder).dirName())));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_plugins);
    layout->addWidget(m_panelArea, 1);
    m_plugins->setObjectName(QStringLiteral("AppFramePlugins"));
    m_panelArea->setObjectName(QStringLiteral("AppFramePanelArea"));
    RefreshPluginList();
    HostPanel();
    if (!m_hostedPanel.empty()) {
        // The controller manager, whatever its folder is called: its name in the active language.
        setWindowTitle(FrameText(L"IDS_APPFRAME_TITLE", "Controller manager"));
        setWindowIcon(identity::ProgramIcon(identity::Program::Controller));
    }
    // Exactly one of the two widgets is shown, so the layout gives the whole window to the list or
    // to the panel area.
    m_plugins->setVisible(m_hostedPanel.empty());
    m_panelArea->setVisible(!m_hostedPanel.empty());
    // Comes last because the fitting size differs with and without a panel: 1200 by 760 against
    // 640 by 400.
    RestoreSize();
}

QString AppFrameWindow::ApplicationTitle(const QString& folderName)
{
    // The comparison is exact and minds case: "design" becomes the translated "Design tool", while
    // "Design" or any other name is returned as it is.
    if (folderName == QLatin1String("controller"))
        return tr("Controller manager");
    if (folderName == QLatin1String("design"))
        return tr("Design tool");
    if (folderName == QLatin1String("player"))
        return tr("Player");
    return folderName;
}

QSize AppFrameWindow::FittingSize(bool panelHosted, const QMargins& frame)
{
    QSize size = panelHosted ? kPanelFit : kListFit;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame is taken off the screen first, as resize() sets the size without it. With 1024
        // by 768 available and margins of 2 at the sides and bottom and 26 at the top, the room is
        // 1020 by 740, and the panel's 1200 by 760 shrinks to that. An empty room is ignored,
        // which keeps the wanted size.
        const QSize room = screen->availableGeometry().size().shrunkBy(frame);
        if (room.isValid() && !room.isEmpty())
            size = size.boundedTo(room);
    }
    return size;
}

void AppFrameWindow::RestoreSize()
{
    IConfigFilebase* config = m_host ? GetConfigFileInterface(m_host) : nullptr;
    const QSize remembered(ReadNumber(config, L"Width"), ReadNumber(config, L"Height"));
    // Both sides must reach the minimum: 1024 by 700 is taken up again, while 1024 by 400 is
    // dropped as a whole because 400 is below 480.
    const bool usable = remembered.width() >= kSmallest.width() && remembered.height() >= kSmallest.height();
    // Only a computed size is corrected after showing; a remembered one is left as the user had
    // it.
    m_fitWhenShown = !usable;
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // In the order left, top, right, bottom: a border of 1 and a title bar of 24 give 1, 25, 1, 1.
    m_expectedFrame = QMargins(border, title + border, border, border);
    resize(usable ? remembered : FittingSize(!m_hostedPanel.empty(), ExpectedFrame()));
}

QMargins AppFrameWindow::ExpectedFrame() const { return m_expectedFrame; }

void AppFrameWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_fitWhenShown)
        return;
    // Cleared at once, so hiding and showing the window again does not refit it over a size the
    // user has chosen since.
    m_fitWhenShown = false;
    // The window system reports the frame once it has framed the window.
    QTimer::singleShot(0, this, &AppFrameWindow::FitIntoScreen);
}

void AppFrameWindow::FitIntoScreen() { widgets::FitFrameIntoScreen(*this); }

void AppFrameWindow::RememberSize()
{
    IConfigFilebase* config = m_host ? GetConfigFileInterface(m_host) : nullptr;
    if (!config)
        return;
    // Stores width() and height(), which leave out the window system's frame, to match the
    // resize() in RestoreSize; the window therefore does not grow by its frame from run to run.
    config->SetString(kSection, L"Width", std::to_wstring(width()).c_str(), SETTING_SCOPE_USER, nullptr);
    config->SetString(kSection, L"Height", std::to_wstring(height()).c_str(), SETTING_SCOPE_USER, nullptr);
}

// QDialog's accept, reject and close of a visible dialog all end here, as do the endpoint's close
// callback, so this one override catches them. A window destroyed without done() does not store
// its size.
void AppFrameWindow::done(int result)
{
    RememberSize();
    QDialog::done(result);
}

// Defined here because the header only declares the two classes its unique_ptr members own, and
// deleting them needs the complete types.
AppFrameWindow::~AppFrameWindow() = default;

void AppFrameWindow::HostPanel()
{
    if (!m_host)
        return;
    bool loaded = false;
    void* out = nullptr;
    if (m_host->QueryPlugin(nullptr, IID_QUERY_PLUGINS_RECORDSET, &out) && out) {
        auto* recordset = static_cast<IQueryPluginsRecordset*>(static_cast<IBaseInterface*>(out));
        // Stops at the first user-interface plug-in with the wanted class id; the null test must
        // come before the std::string is built.
        for (IBasePlugins* plugin = recordset->First(); plugin && !loaded; plugin = recordset->Next())
            loaded = plugin->GetKind() == PLUGIN_KIND_UI && plugin->GetClsid() &&
                     std::string(plugin->GetClsid()) == HALVERN_PLUGIN_GUID;
        recordset->Release();
    }
    if (!loaded)
        return;
    // The size at this moment, before the window has its final one; resizeEvent brings the
    // plug-in's window to the area's later sizes.
    const QSize size = m_panelArea->size();
    if (m_host->CreatePluginWindow(HALVERN_PLUGIN_GUID, platform::ToHandle(m_panelArea), 0, 0, size.width(),
                                   size.height()) == 0)
        return;
    // From here on resizeEvent moves the plug-in's window, so the id is set only once
    // CreatePluginWindow has returned something other than 0.
    m_hostedPanel = HALVERN_PLUGIN_GUID;
    BuildControllerMenus();
    // The controller manager works in the plug-in's tabbed view: it asks for it
    // through the plug-in's notification sink.
    out = nullptr;
    if (m_host->QueryPlugin(HALVERN_PLUGIN_GUID, static_cast<int>(HALVERN_IID_NOTIFY_SINK), &out) && out)
        static_cast<INotifySink*>(static_cast<IBaseInterface*>(out))->OnNotify(kShowTabbedView, 0, 0);
    // The device status pipe the player polls, beside the panel.
    m_statusPipe = std::make_unique<StatusRecordPipe>();
    // Gives the pipe a first summary before it starts; the timer follows only when Start succeeds,
    // and a failed Start leaves the rest of the window working.
    RefreshStatusRecord();
    if (m_statusPipe->Start()) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &AppFrameWindow::RefreshStatusRecord);
        timer->start(kStatusRefreshMs);
    }
    // What the player tells the controller manager.
    m_managerEndpoint = std::make_unique<ControllerManagerEndpoint>(
        ControllerManagerEndpoint::StartedByPlayer(QCoreApplication::arguments()), [this] { done(QDialog::Accepted); });
    // Set before Open, so that no command finds the endpoint without a sink. The request is passed
    // by address and lives only for the duration of the call; without a panel sink the answer is
    // kFailed.
    m_managerEndpoint->SetRequestSink([this](const halvernrequest::DeviceRequest& request) {
        INotifySink* sink = PanelSink(m_host);
        return sink ? sink->OnNotify(halvernrequest::kNotification, 0, reinterpret_cast<LPARAM>(&request))
                    : halvernrequest::kFailed;
    });
    m_managerEndpoint->Open();
}

void AppFrameWindow::BuildControllerMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("AppFrameMenuBar"));
    layout()->setMenuBar(bar);
    auto add = [](QMenu* menu, const char* objectName, const QString& text) {
        QAction* action = menu->addAction(text);
        // The object name, not the translated text, is what Action() searches for, so it must stay
        // the same in every language.
        action->setObjectName(QString::fromLatin1(objectName));
        return action;
    };
    QMenu* view = bar->addMenu(FrameText(L"IDS_APPFRAME_MENU_VIEW", "&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    QAction* deviceList = add(view, "ViewDeviceList", FrameText(L"IDS_APPFRAME_MENU_DEVICELIST", "&Device list"));
    // Starts unticked, which agrees with the tabbed view HostPanel asks for.
    deviceList->setCheckable(true);
    // toggled also fires when code changes the tick, not just on a click; event() has to block it
    // for that reason.
    connect(deviceList, &QAction::toggled, this, [this](bool shown) {
        if (INotifySink* sink = PanelSink(m_host))
            sink->OnNotify(shown ? kShowDeviceList : kShowTabbedView, 0, 0);
    });
    QMenu* tools = bar->addMenu(FrameText(L"IDS_APPFRAME_MENU_TOOLS", "&Tools"));
    tools->setObjectName(QStringLiteral("ToolsMenu"));
    connect(add(tools, "ToolsSettings", FrameText(L"IDS_APPFRAME_MENU_SETTINGS", "&Settings...")),
            &QAction::triggered, this, [this] {
                if (m_host)
                    m_host->ShowPluginSettings(CLSID_SETTINGS_DIALOG);
            });
    connect(add(tools, "ToolsSenderInfo", FrameText(L"IDS_APPFRAME_MENU_SENDERINFO", "Sending card &information...")),
            &QAction::triggered, this, [this] {
                if (INotifySink* sink = PanelSink(m_host))
                    sink->OnNotify(kShowSenderQuery, 0, 0);
            });
}

QAction* AppFrameWindow::Action(const char* objectName) const
{
    // Searches all children of the window and gives null while no menus were built, which is the
    // case without a hosted panel.
    return findChild<QAction*>(QString::fromLatin1(objectName));
}

bool AppFrameWindow::event(QEvent* event)
{
    // The panel's device list chose a card and shows its tabs: the View entry follows.
    if (const window_message::Event* message = window_message::Of(event)) {
        if (message->Message() != window_message::kDeviceChosen)
            return QDialog::event(event);
        if (QAction* deviceList = Action("ViewDeviceList")) {
            // Without the blocker, unticking would emit toggled and send kShowTabbedView back to
            // the panel, which already shows its tabs.
            const QSignalBlocker quiet(deviceList);
            deviceList->setChecked(false);
        }
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void AppFrameWindow::keyPressEvent(QKeyEvent* event)
{
    // The dialog would reject itself on Escape, which would end the program.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AppFrameWindow::RefreshStatusRecord()
{
    // The pipe is tested first, so nothing is asked of the panel when there is nowhere to put its
    // summary.
    INotifySink* sink = m_statusPipe ? PanelSink(m_host) : nullptr;
    if (!sink)
        return;
    // The sink fills this buffer through the pointer passed as LPARAM. It starts as zeros, so
    // bytes left unwritten are published as 0.
    std::array<uint8_t, halvernsummary::kSize> summary{};
    sink->OnNotify(halvernsummary::kNotification, 0, reinterpret_cast<LPARAM>(summary.data()));
    m_statusPipe->SetSummary(summary.data());
}

void AppFrameWindow::resizeEvent(QResizeEvent* event)
{
    // Qt lets the layout handle the resize before this handler runs, so the panel area already has
    // its new size below.
    QDialog::resizeEvent(event);
    if (m_host && !m_hostedPanel.empty())
        m_host->MovePluginWindow(m_hostedPanel.c_str(), 0, 0, m_panelArea->width(), m_panelArea->height(), true);
}

void AppFrameWindow::RefreshPluginList()
{
    m_plugins->clear();
    if (!m_host)
        return;
    void* out = nullptr;
    if (!m_host->QueryPlugin(nullptr, IID_QUERY_PLUGINS_RECORDSET, &out) || !out)
        return;
    auto* recordset = static_cast<IQueryPluginsRecordset*>(static_cast<IBaseInterface*>(out));
    // The names the program folder's module registry gives the plug-ins it lists.
    const std::vector<registry::ModuleEntry> modules = registry::ModulesOfHost(m_host);
    // The first entry with the class id wins. The fallback is spelled as a std::string because
    // both returns of the lambda must have the same type.
    const auto nameOf = [&modules](const std::string& clsid) {
        for (const registry::ModuleEntry& entry : modules)
            if (entry.clsid == clsid)
                return entry.name;
        return std::string("(not in the module registry)");
    };
    for (IBasePlugins* plugin = recordset->First(); plugin; plugin = recordset->Next()) {
        // A null class id becomes an empty text, so the plug-in still gets its line in the list
        // and the trace.
        const std::string clsid = plugin->GetClsid() ? plugin->GetClsid() : "";
        const bool service = plugin->GetKind() == PLUGIN_KIND_SERVICE;
        const QString kind = service ? tr("service") : tr("user interface");
        const std::string name = nameOf(clsid);
        // The three values are filled in by a single arg() call, so a "%2" inside a name is not
        // taken for a place marker.
        m_plugins->addItem(QStringLiteral("%1 %2 (%3)").arg(QString::fromStdString(name), QString::fromLatin1(clsid), kind));
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "loaded plug-in %s %s (%s)", name.c_str(), clsid.c_str(),
                    service ? "service" : "user interface");
    }
    recordset->Release();
}

int AppFrameWindow::PluginListCount() const { return m_plugins->count(); }

}  // namespace appframe
