/*
 * Loads the registry's plug-ins, starts them, routes calls to them by GUID text and takes them
 * down again. The expected order is LoadModules, StartPlugins, RunMainPlugin, ReleasePlugins.
 * Calls routed to a plug-in go through a Lease, which counts itself in the module under
 * m_liveLock; ReleasePlugins takes each plug-in out of reach under the same lock and then waits
 * for that count to fall to zero.
 */
#include "host/PluginHostImpl.h"

#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "common/ModuleRegistryRecordset.h"
#include "host/PluginRecordset.h"

#include <cstring>

namespace host {

PluginHostImpl::~PluginHostImpl()
{
    ReleasePlugins();
    if (GetPluginHost() == this)
        SetPluginHost(nullptr);
}

PluginHostImpl::Lease::~Lease()
{
    // A default or moved-from lease has no module and so gives nothing back; the count falls once
    // for each lease taken.
    if (!m_module)
        return;
    {
        std::lock_guard<std::mutex> lock(m_host->m_liveLock);
        --m_module->leases;
    }
    // One condition variable serves all modules, so the waiter in ReleasePlugins checks its own
    // module's count again each time it wakes.
    m_host->m_leaseEnded.notify_all();
}

IBaseUIPlugin* PluginHostImpl::Lease::uiPlugin() const
{
    // Every plug-in of the user-interface kind implements the window operations.
    if (!m_plugin || m_plugin->GetKind() != PLUGIN_KIND_UI)
        return nullptr;
    return static_cast<IBaseUIPlugin*>(m_plugin);
}

void PluginHostImpl::Tell(const std::string& text) const
{
    if (m_report)
        m_report(text);
}

int PluginHostImpl::LoadModules(const registry::ModuleRegistry& modules, const std::string& programFolder,
                                const Report& report)
{
    m_mainPlugin = modules.mainPlugin;
    m_registry = modules.modules;
    // Set before the loop because Tell already uses it for modules that fail to load.
    m_report = report;
    int loaded = 0;
    for (const registry::ModuleEntry& entry : modules.modules) {
        if (!entry.active)
            continue;
        std::string error;
        // The two parts are simply joined, so programFolder must end with '/'.
        auto module = LoadedModule::Load(entry, programFolder + entry.url, error);
        if (!module) {
            Tell(error + "; the module is skipped");
            m_failures.push_back(entry.name + ": not loaded (" + error + ")");
            continue;
        }
        // The lock is taken only after Load, so the module's own start-up code and CreatePlugin
        // run without it. Skipped entries leave no gap: if the second of three active entries
        // fails, m_modules[1] is the third and the result is 2.
        std::lock_guard<std::mutex> lock(m_liveLock);
        m_modules.push_back(std::move(module));
        ++loaded;
    }
    return loaded;
}

void PluginHostImpl::StartPlugins()
{
    // Every plug-in has its host before any of them is initialised: the
    // initialisation of one may already ask for another. The host's own traces go
    // through the trace plug-in as well.
    SetPluginHost(this);
    for (size_t i = 0; i < PluginCount(); ++i)
        if (Lease lease = LeaseAt(i))
            lease.plugin()->SetHost(this);
    for (size_t i = 0; i < PluginCount(); ++i) {
        Lease lease = LeaseAt(i);
        if (!lease)
            continue;
        const int result = lease.plugin()->Initialize();
        if (result != 0) {
            const std::string name = m_modules[i]->entry().name;
            Tell("module " + name + ": Initialize failed with " + std::to_string(result));
            WriteTraceA(TracePosition {__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "module %s: Initialize failed with %d",
                        name.c_str(), result);
            // The plug-in stays in m_modules and can still be leased; only the summary and the
            // reports tell of the failure.
            m_failures.push_back(name + ": not initialised (Initialize answered " + std::to_string(result) + ")");
        }
    }
    // Named once every plug-in is up, the trace plug-in too wherever the registry lists it.
    for (size_t i = 0; i < PluginCount(); ++i) {
        const registry::ModuleEntry& entry = m_modules[i]->entry();
        WriteTraceA(TracePosition {__FILE__, __LINE__, TRACE_LEVEL_INFO}, "module %s loaded: plug-in %s from %s",
                    entry.name.c_str(), entry.clsid.c_str(), entry.url.c_str());
    }
}

std::string PluginHostImpl::FailureSummary() const
{
    if (m_failures.empty())
        return {};
    std::string summary = std::to_string(m_failures.size()) + " module(s) failed to load or initialise:";
    // One failure gives "1 module(s) failed to load or initialise:" and below it the failure on an
    // indented line of its own.
    for (const std::string& failure : m_failures)
        summary += "\n  " + failure;
    return summary;
}

int PluginHostImpl::RunMainPlugin(std::string& error)
{
    // The lease lasts for the whole modal run, so a ReleasePlugins on another thread waits until
    // RunModal returns.
    Lease lease = LeasePlugin(m_mainPlugin.c_str());
    IBaseUIPlugin* main = lease.uiPlugin();
    if (!main) {
        error = "the main plug-in " + m_mainPlugin + " is not loaded or has no window";
        return -1;
    }
    return main->RunModal();
}

void PluginHostImpl::QuiescePlugins()
{
    for (size_t i = 0; i < PluginCount(); ++i) {
        Lease lease = LeaseAt(i);
        if (!lease)
            continue;
        void* out = nullptr;
        // The interface comes back as a void pointer to its IBaseInterface part. It must be cast
        // to that type first, since a direct cast to IPluginQuiesce would skip any address
        // adjustment between the two.
        if (lease.plugin()->QueryInterface(IID_PLUGIN_QUIESCE, &out) && out)
            static_cast<IPluginQuiesce*>(static_cast<IBaseInterface*>(out))->Quiesce();
    }
}

// Must not be called from inside a leased call, such as the main plug-in's RunModal: it would wait
// for a lease that its own caller holds. A second call finds no modules and releases nothing.
void PluginHostImpl::ReleasePlugins()
{
    // The workers that deliver into other plug-ins stop before any plug-in goes.
    QuiescePlugins();
    if (GetPluginHost() == this)
        SetPluginHost(nullptr);  // the host's traces reach no plug-in being released
    // All plug-in objects go first, in reverse order of loading; the modules are
    // unloaded only afterwards, because a plug-in released late may still hold
    // interfaces of one released earlier.
    // Each plug-in leaves the table of live plug-ins before its Release runs, so a
    // look-up meanwhile finds it gone, and its Release waits for the calls into it
    // that are still in progress.
    std::unique_lock<std::mutex> lock(m_liveLock);
    // The index is unsigned, so it is tested before it is lowered: three modules give 2, 1, 0, and
    // none gives no pass. Modules stay in the vector until the loop is over, so indexes and
    // references hold while the lock is dropped.
    for (size_t i = m_modules.size(); i-- > 0;) {
        LoadedModule& module = *m_modules[i];
        // Once the pointer is taken, both lease functions pass this module over, so its count can
        // only fall.
        IBasePlugins* plugin = module.TakePlugin();
        if (!plugin)
            continue;
        if (module.leases > 0) {
            const std::string text = "waiting for " + std::to_string(module.leases) + " call(s) into module " +
                                     module.entry().name + " to end before its release";
            lock.unlock();
            Tell(text);
            lock.lock();
            // The count is tested under the lock before sleeping, so a lease that ended while the
            // text was being reported is not missed.
            m_leaseEnded.wait(lock, [&] { return module.leases == 0; });
        }
        // The mutex is not recursive: a plug-in that looks up another one during its Release would
        // block for good if it were still held.
        lock.unlock();
        plugin->Release();
        lock.lock();
    }
    // Unloads from the last module to the first; the order in which clear() destroys elements is
    // not specified. The plug-in objects are gone by now, so each destructor only closes its
    // library.
    while (!m_modules.empty())
        m_modules.pop_back();
}

PluginHostImpl::Lease PluginHostImpl::LeasePlugin(const char* clsid) const
{
    if (!clsid)
        return {};
    // Look-up and count happen under one lock, so a release cannot slip in between them. If two
    // modules answer with the same GUID text, the one loaded first is found. The comparison is
    // exact, case included.
    std::lock_guard<std::mutex> lock(m_liveLock);
    for (const auto& module : m_modules) {
        const char* own = module->plugin() ? module->plugin()->GetClsid() : nullptr;
        if (own && std::strcmp(own, clsid) == 0) {
            ++module->leases;
            return Lease(this, module.get());
        }
    }
    return {};
}

PluginHostImpl::Lease PluginHostImpl::LeaseAt(size_t index) const
{
    std::lock_guard<std::mutex> lock(m_liveLock);
    // Gives an empty lease past the end and for a plug-in already taken for release, so loops over
    // PluginCount need to test each lease.
    if (index >= m_modules.size() || !m_modules[index]->plugin())
        return {};
    ++m_modules[index]->leases;
    return Lease(this, m_modules[index].get());
}

// Takes no lease, here and in FindPlugin: ReleasePlugins does not wait for users of the returned
// pointer.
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

bool PluginHostImpl::QueryPlugin(const char* clsid, int iid, void** out)
{
    if (!out)
        return false;
    // A null GUID addresses the host itself, which answers for two interfaces: the registry's
    // module list, inactive and failed entries included, and the plug-ins alive now.
    if (!clsid) {
        if (iid == IID_MODULE_REGISTRY) {
            *out = static_cast<IBaseInterface*>(new registry::ModuleRegistryRecordset(m_registry));
            return true;
        }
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
    // The lease covers the QueryInterface call only, not later use of the interface it hands out.
    // Without such a plug-in the answer is false and *out is left as it was.
    const Lease lease = LeasePlugin(clsid);
    return lease ? lease.plugin()->QueryInterface(iid, out) : false;
}

int PluginHostImpl::CreatePluginWindow(const char* clsid, HWND parent, int x, int y, int cx, int cy)
{
    const Lease lease = LeasePlugin(clsid);
    IBaseUIPlugin* plugin = lease.uiPlugin();
    // 0 also stands for an unknown GUID, a null one and a service plug-in; the hide, move and
    // settings calls below silently do nothing in those cases.
    return plugin ? plugin->Create(parent, x, y, cx, cy) : 0;
}

void PluginHostImpl::HidePluginWindow(const char* clsid)
{
    const Lease lease = LeasePlugin(clsid);
    if (IBaseUIPlugin* plugin = lease.uiPlugin())
        plugin->Hide();
}

void PluginHostImpl::MovePluginWindow(const char* clsid, int x, int y, int cx, int cy, bool repaint)
{
    const Lease lease = LeasePlugin(clsid);
    if (IBaseUIPlugin* plugin = lease.uiPlugin())
        plugin->Move(x, y, cx, cy, repaint);
}

void PluginHostImpl::ShowPluginSettings(const char* clsid)
{
    // A settings plug-in shows its dialog as its modal run.
    const Lease lease = LeasePlugin(clsid);
    // The lease is held until the dialog's run ends, which holds back the release of this plug-in
    // for as long.
    if (IBaseUIPlugin* plugin = lease.uiPlugin())
        plugin->RunModal();
}

// Points into m_mainPlugin, so the text is valid until LoadModules sets it again or the host is
// destroyed.
const char* PluginHostImpl::GetMainPluginClsid() { return m_mainPlugin.c_str(); }

}  // namespace host
