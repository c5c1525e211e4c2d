#include "support/InProcessHost.h"

#include "common/ModuleRegistryRecordset.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> g_liveRecordsets{0};

// A snapshot of the registered plug-ins made for one caller; Release deletes it.
class PluginsRecordset final : public IQueryPluginsRecordset {
public:
    explicit PluginsRecordset(std::vector<IBasePlugins*> plugins) : m_plugins(std::move(plugins))
    {
        ++g_liveRecordsets;
    }
    ~PluginsRecordset() { --g_liveRecordsets; }

    int GetStatus() override { return 0; }
    int Release() override
    {
        delete this;
        return 0;
    }
    IBasePlugins* First() override
    {
        m_next = 0;
        return Next();
    }
    IBasePlugins* Next() override { return m_next < m_plugins.size() ? m_plugins[m_next++] : nullptr; }

private:
    std::vector<IBasePlugins*> m_plugins;
    size_t m_next = 0;
};

}  // namespace

void InProcessHost::Register(IBasePlugins* plugin)
{
    if (plugin && plugin->GetClsid())
        Register(plugin->GetClsid(), plugin);
}

void InProcessHost::Register(const std::string& clsid, IBasePlugins* plugin)
{
    if (!plugin)
        return;
    for (auto& entry : m_plugins) {
        if (entry.first == clsid) {
            entry.second = plugin;
            return;
        }
    }
    m_plugins.emplace_back(clsid, plugin);
}

void InProcessHost::Load(IBasePlugins* plugin)
{
    if (!plugin)
        return;
    Register(plugin);
    plugin->SetHost(this);
    plugin->Initialize();
}

void InProcessHost::Unregister(const std::string& clsid)
{
    m_plugins.erase(std::remove_if(m_plugins.begin(), m_plugins.end(),
                                   [&](const auto& entry) { return entry.first == clsid; }),
                    m_plugins.end());
}

void InProcessHost::ReleaseAll()
{
    std::vector<std::pair<std::string, IBasePlugins*>> plugins;
    plugins.swap(m_plugins);
    for (auto it = plugins.rbegin(); it != plugins.rend(); ++it)
        it->second->Release();
}

int InProcessHost::QueryCount(const std::string& clsid) const
{
    std::lock_guard<std::mutex> lock(m_countMutex);
    const auto it = m_queryCounts.find(clsid);
    return it == m_queryCounts.end() ? 0 : it->second;
}

int InProcessHost::LiveRecordsets()
{
    return g_liveRecordsets.load();
}

IBasePlugins* InProcessHost::Find(const char* clsid) const
{
    if (!clsid)
        return nullptr;
    for (const auto& entry : m_plugins) {
        if (entry.first == clsid)
            return entry.second;
    }
    return nullptr;
}

IBaseUIPlugin* InProcessHost::FindUI(const char* clsid) const
{
    IBasePlugins* plugin = Find(clsid);
    if (!plugin)
        return nullptr;
    if (auto* ui = dynamic_cast<IBaseUIPlugin*>(plugin))
        return ui;
    // Type information of another module may not be comparable: trust the kind.
    return plugin->GetKind() == PLUGIN_KIND_UI ? static_cast<IBaseUIPlugin*>(plugin) : nullptr;
}

bool InProcessHost::ServeRegistryOf(const std::filesystem::path& programFolder)
{
    registry::ModuleRegistry modules;
    std::string error;
    if (!registry::ReadModuleRegistry((programFolder / "Mouleconfig" / "modules.xml").string(), modules, error))
        return false;
    m_registry = std::move(modules.modules);
    return true;
}

bool InProcessHost::QueryPlugin(const char* clsid, int iid, void** out)
{
    {
        // Workers of the plug-ins (the bus's among them) query from their own threads.
        std::lock_guard<std::mutex> lock(m_countMutex);
        ++m_queryCounts[clsid ? clsid : ""];
    }
    if (!out)
        return false;
    if (!clsid) {
        if (iid == IID_MODULE_REGISTRY) {
            *out = static_cast<IBaseInterface*>(new registry::ModuleRegistryRecordset(m_registry));
            return true;
        }
        if (iid != IID_QUERY_PLUGINS_RECORDSET)
            return false;
        std::vector<IBasePlugins*> plugins;
        for (const auto& entry : m_plugins)
            plugins.push_back(entry.second);
        IQueryPluginsRecordset* recordset = new PluginsRecordset(std::move(plugins));
        *out = static_cast<IBaseInterface*>(recordset);
        return true;
    }
    IBasePlugins* plugin = Find(clsid);
    if (!plugin)
        return false;
    return plugin->QueryInterface(iid, out);
}

int InProcessHost::CreatePluginWindow(const char* clsid, HWND parent, int x, int y, int cx, int cy)
{
    m_windowCalls.push_back({WindowCall::Kind::Create, clsid ? clsid : "", parent, x, y, cx, cy, true});
    IBaseUIPlugin* ui = FindUI(clsid);
    return ui ? ui->Create(parent, x, y, cx, cy) : 0;
}

void InProcessHost::HidePluginWindow(const char* clsid)
{
    m_windowCalls.push_back({WindowCall::Kind::Hide, clsid ? clsid : "", nullptr, 0, 0, 0, 0, false});
    if (IBaseUIPlugin* ui = FindUI(clsid))
        ui->Hide();
}

void InProcessHost::MovePluginWindow(const char* clsid, int x, int y, int cx, int cy, bool repaint)
{
    m_windowCalls.push_back({WindowCall::Kind::Move, clsid ? clsid : "", nullptr, x, y, cx, cy, repaint});
    if (IBaseUIPlugin* ui = FindUI(clsid))
        ui->Move(x, y, cx, cy, repaint);
}

void InProcessHost::ShowPluginSettings(const char* clsid)
{
    m_windowCalls.push_back({WindowCall::Kind::ShowSettings, clsid ? clsid : "", nullptr, 0, 0, 0, 0, false});
    if (m_runsModally)
        if (IBaseUIPlugin* ui = FindUI(clsid))
            ui->RunModal();
}
