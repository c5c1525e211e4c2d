/*
 * Shows a dialog that lists the host's plug-ins and, when the one with HALVERN_PLUGIN_GUID is
 * among them, embeds that plug-in's window under the list. The constructor builds the layout,
 * fills the list and then calls HostPanel. When HostPanel succeeds it sets m_hostedPanel, which
 * lets resizeEvent move the embedded window, and creates m_statusPipe, which lets
 * RefreshStatusRecord carry the panel's summaries to the pipe. With a null host the list stays
 * empty and neither member is set.
 */
#include "outside/AppFrame/AppFrameWindow.h"

#include "outside/AppFrame/StatusRecordPipe.h"
#include "common/HalvernIds.h"
#include "common/HalvernSummary.h"
#include "common/PluginInterfaces.h"
#include "platform/Folders.h"
#include "platform/WindowHandle.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace appframe {

namespace {
constexpr int kShowTabbedView = 9;
constexpr int kStatusRefreshMs = 500;

// Asks the host for the sink on each call instead of keeping the pointer; null means no host or no
// sink, so callers check the result. The void pointer is read as an IBaseInterface first and only
// then narrowed to INotifySink.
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
    const QString app = QDir(folder).dirName();
    setWindowTitle(app);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Application folder: %1").arg(folder), this));
    layout->addWidget(new QLabel(tr("Loaded plug-ins:"), this));
    layout->addWidget(m_plugins);
    layout->addWidget(m_panelArea, 1);
    resize(640, 400);
    RefreshPluginList();
    HostPanel();
}

// Defined here because the unique_ptr member needs the complete StatusRecordPipe, which the header
// only declares.
AppFrameWindow::~AppFrameWindow() = default;

void AppFrameWindow::HostPanel()
{
    if (!m_host)
        return;
    bool loaded = false;
    void* out = nullptr;
    if (m_host->QueryPlugin(nullptr, IID_QUERY_PLUGINS_RECORDSET, &out) && out) {
        auto* recordset = static_cast<IQueryPluginsRecordset*>(static_cast<IBaseInterface*>(out));
        // The walk stops at the first match. GetClsid is tested before the comparison because a
        // std::string cannot be built from null.
        for (IBasePlugins* plugin = recordset->First(); plugin && !loaded; plugin = recordset->Next())
            loaded = plugin->GetKind() == PLUGIN_KIND_UI && plugin->GetClsid() &&
                     std::string(plugin->GetClsid()) == HALVERN_PLUGIN_GUID;
        recordset->Release();
    }
    if (!loaded)
        return;
    const QSize size = m_panelArea->size();
    if (m_host->CreatePluginWindow(HALVERN_PLUGIN_GUID, platform::ToHandle(m_panelArea), 0, 0, size.width(),
                                   size.height()) == 0)
        return;
    // Set only after the plug-in reported a window, since resizeEvent takes a non-empty id as
    // leave to move it.
    m_hostedPanel = HALVERN_PLUGIN_GUID;
    // The controller manager works in the plug-in's tabbed view: it asks for it
    // through the plug-in's notification sink.
    out = nullptr;
    if (m_host->QueryPlugin(HALVERN_PLUGIN_GUID, static_cast<int>(HALVERN_IID_NOTIFY_SINK), &out) && out)
        static_cast<INotifySink*>(static_cast<IBaseInterface*>(out))->OnNotify(kShowTabbedView, 0, 0);
    // The device status pipe the player polls, beside the panel.
    m_statusPipe = std::make_unique<StatusRecordPipe>();
    // A first summary is taken before Start, so the pipe need not wait for the first timeout, 500
    // ms later, to get one.
    RefreshStatusRecord();
    if (m_statusPipe->Start()) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &AppFrameWindow::RefreshStatusRecord);
        timer->start(kStatusRefreshMs);
    }
}

void AppFrameWindow::RefreshStatusRecord()
{
    INotifySink* sink = m_statusPipe ? PanelSink(m_host) : nullptr;
    if (!sink)
        return;
    // Zeroed first, so bytes the sink leaves unwritten reach the pipe as zeros.
    std::array<uint8_t, halvernsummary::kSize> summary{};
    sink->OnNotify(halvernsummary::kNotification, 0, reinterpret_cast<LPARAM>(summary.data()));
    m_statusPipe->SetSummary(summary.data());
}

void AppFrameWindow::resizeEvent(QResizeEvent* event)
{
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
    for (IBasePlugins* plugin = recordset->First(); plugin; plugin = recordset->Next()) {
        const char* clsid = plugin->GetClsid();
        // Any kind other than PLUGIN_KIND_SERVICE is listed as a user interface.
        const QString kind = plugin->GetKind() == PLUGIN_KIND_SERVICE ? tr("service") : tr("user interface");
        m_plugins->addItem(QStringLiteral("%1 (%2)").arg(QString::fromLatin1(clsid ? clsid : ""), kind));
    }
    recordset->Release();
}

int AppFrameWindow::PluginListCount() const { return m_plugins->count(); }

}  // namespace appframe
