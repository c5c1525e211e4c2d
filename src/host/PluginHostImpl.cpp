#include "host/PluginHostImpl.h"

#include "host/PluginRecordset.h"

#include <cstring>

namespace host {

PluginHostImpl::~PluginHostImpl() { ReleasePlugins(); }

int PluginHostImpl::LoadModules(const registry::ModuleRegistry& modules, const std::string& programFolder,
                                const std::function<void(const std::string&)>& report)
{
    m_mainPlugin = modules.mainPlugin;
    int loaded = 0;
    for (const registry::ModuleEntry& entry : modules.modules) {
        if (!entry.active)
            continue;
        std::string error;
        auto module = LoadedModule::Load(entry, programFolder + entry.url, error);
        if (!module) {
            if (report)
                report(error + "; the module is skipped");
            continue;
        }
        m_modules.push_back(std::move(module));
        ++loaded;
    }
    return loaded;
}

void PluginHostImpl::StartPlugins()
{
    // Every plug-in has its host before any of them is initialised: the
    // initialisation of one may already ask for another.
    for (const auto& module : m_modules)
        module->plugin()->SetHost(this);
    for (const auto& module : m_modules)
        module->plugin()->Initialize();
}

int PluginHostImpl::RunMainPlugin(std::string& error)
{
    IBaseUIPlugin* main = FindUiPlugin(m_mainPlugin.c_str());
    if (!main) {
        error = "the main plug-in " + m_mainPlugin + " is not loaded or has no window";
        return -1;
    }
    return main->RunModal();
}

void PluginHostImpl::ReleasePlugins()
{
    // All plug-in objects go first, in reverse order of loading; the modules are
    // unloaded only afterwards, because a plug-in released late may still hold
    // interfaces of one released earlier.
    // Each plug-in leaves the table of live plug-ins before its Release runs, so a
    // worker that looks it up meanwhile finds it gone instead of half destroyed.
    for (size_t i = m_modules.size(); i-- > 0;) {
        IBasePlugins* plugin = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_liveLock);
            plugin = m_modules[i]->TakePlugin();
        }
        if (plugin)
            plugin->Release();
    }
    std::lock_guard<std::mutex> lock(m_liveLock);
    while (!m_modules.empty())
        m_modules.pop_back();
}

IBasePlugins* PluginHostImpl::PluginAt(size_t index) const
{
    std::lock_guard<std::mutex> lock(m_liveLock);
    return index < m_modules.size() ? m_modules[index]->plugin() : nullptr;
}

IBasePlugins* PluginHostImpl::FindPlugin(const char* clsid) const
{
    if (!clsid)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_liveLock);
    for (const auto& module : m_modules) {
        const char* own = module->plugin() ? module->plugin()->GetClsid() : nullptr;
        if (own && std::strcmp(own, clsid) == 0)
            return module->plugin();
    }
    return nullptr;
}

IBaseUIPlugin* PluginHostImpl::FindUiPlugin(const char* clsid) const
{
    if (!clsid)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_liveLock);
    for (const auto& module : m_modules) {
        const char* own = module->plugin() ? module->plugin()->GetClsid() : nullptr;
        if (own && std::strcmp(own, clsid) == 0)
            return module->uiPlugin();
    }
    return nullptr;
}

bool PluginHostImpl::QueryPlugin(const char* clsid, int iid, void** out)
{
    if (!out)
        return false;
    if (!clsid) {
        if (iid != IID_QUERY_PLUGINS_RECORDSET)
            return false;
        std::vector<IBasePlugins*> plugins;
        std::lock_guard<std::mutex> lock(m_liveLock);
        plugins.reserve(m_modules.size());
        for (const auto& module : m_modules)
            if (module->plugin())
                plugins.push_back(module->plugin());
        *out = static_cast<IBaseInterface*>(new PluginRecordset(std::move(plugins)));
        return true;
    }
    IBasePlugins* plugin = FindPlugin(clsid);
    return plugin ? plugin->QueryInterface(iid, out) : false;
}

int PluginHostImpl::CreatePluginWindow(const char* clsid, HWND parent, int x, int y, int cx, int cy)
{
    IBaseUIPlugin* plugin = FindUiPlugin(clsid);
    return plugin ? plugin->Create(parent, x, y, cx, cy) : 0;
}

void PluginHostImpl::HidePluginWindow(const char* clsid)
{
    if (IBaseUIPlugin* plugin = FindUiPlugin(clsid))
        plugin->Hide();
}

void PluginHostImpl::MovePluginWindow(const char* clsid, int x, int y, int cx, int cy, bool repaint)
{
    if (IBaseUIPlugin* plugin = FindUiPlugin(clsid))
        plugin->Move(x, y, cx, cy, repaint);
}

void PluginHostImpl::ShowPluginSettings(const char* clsid)
{
    // A settings plug-in shows its dialog as its modal run.
    if (IBaseUIPlugin* plugin = FindUiPlugin(clsid))
        plugin->RunModal();
}

const char* PluginHostImpl::GetMainPluginClsid() { return m_mainPlugin.c_str(); }

}  // namespace host
