#pragma once
// The host's side of the plug-in framework: the loaded plug-ins, found by their GUID
// texts, and the operations the plug-ins call on the host.
//
// Every call the host makes into a plug-in on behalf of a caller (a query, a window
// operation) holds a lease on that plug-in: the release of a plug-in waits until
// no call into it is in progress on any thread, and a plug-in that is leaving can
// no longer be leased. Before any plug-in is released, every plug-in serving
// IID_PLUGIN_QUIESCE (the notification bus) is quiesced, so no worker of one
// delivers into the plug-ins being released.

#include "common/PluginInterfaces.h"
#include "host/LoadedModule.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace host {

class PluginHostImpl final : public IPluginHost {
public:
    PluginHostImpl() = default;
    ~PluginHostImpl();
    PluginHostImpl(const PluginHostImpl&) = delete;
    PluginHostImpl& operator=(const PluginHostImpl&) = delete;

    using Report = std::function<void(const std::string&)>;

    // Loads every active module of the registry from `programFolder`. A module that
    // is missing, fails to load or has no CreatePlugin is reported through `report`
    // and skipped; the others still load. Returns the number of plug-ins loaded.
    // `report` also receives what StartPlugins and ReleasePlugins have to tell.
    int LoadModules(const registry::ModuleRegistry& modules, const std::string& programFolder,
                    const Report& report);

    // Hands every plug-in the host, then initialises them, in registry order. A
    // plug-in whose Initialize answers other than 0 is reported with its module
    // name and answer (it stays loaded).
    void StartPlugins();

    // The modules that failed to load or to initialise, one line each ("name: reason").
    const std::vector<std::string>& Failures() const { return m_failures; }
    // The short summary of Failures for the user; empty when there is none.
    std::string FailureSummary() const;

    // Runs the main plug-in's RunModal. Returns its result, or -1 with a reason
    // when there is no such user-interface plug-in.
    int RunMainPlugin(std::string& error);

    // Quiesces the plug-ins that serve IID_PLUGIN_QUIESCE, releases the plug-ins in
    // reverse order of loading (each once no call into it is in progress), then
    // unloads the modules.
    void ReleasePlugins();

    size_t PluginCount() const
    {
        std::lock_guard<std::mutex> lock(m_liveLock);
        return m_modules.size();
    }
    IBasePlugins* PluginAt(size_t index) const;
    IBasePlugins* FindPlugin(const char* clsid) const;

    // IPluginHost
    void HostReserved1() override {}
    void HostReserved2() override {}
    bool QueryPlugin(const char* clsid, int iid, void** out) override;
    void HostReserved4() override {}
    int CreatePluginWindow(const char* clsid, HWND parent, int x, int y, int cx, int cy) override;
    void HidePluginWindow(const char* clsid) override;
    void MovePluginWindow(const char* clsid, int x, int y, int cx, int cy, bool repaint) override;
    void ShowPluginSettings(const char* clsid) override;
    const char* GetMainPluginClsid() override;

private:
    // A call into a live plug-in; null when there is no such plug-in (any more).
    class Lease {
    public:
        Lease() = default;
        // Taken with the lock of live plug-ins held.
        Lease(const PluginHostImpl* host, LoadedModule* module)
            : m_host(host), m_module(module), m_plugin(module->plugin())
        {
        }
        Lease(Lease&& other) noexcept
            : m_host(other.m_host), m_module(std::exchange(other.m_module, nullptr)), m_plugin(other.m_plugin)
        {
        }
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        explicit operator bool() const { return m_module != nullptr; }
        IBasePlugins* plugin() const { return m_plugin; }
        // The plug-in as a user-interface plug-in, or null.
        IBaseUIPlugin* uiPlugin() const;

    private:
        const PluginHostImpl* m_host = nullptr;
        LoadedModule* m_module = nullptr;
        IBasePlugins* m_plugin = nullptr;
    };

    Lease LeasePlugin(const char* clsid) const;
    Lease LeaseAt(size_t index) const;
    void QuiescePlugins();
    void Tell(const std::string& text) const;

    // Guards which plug-ins are alive: workers of the plug-ins (the notification
    // bus's among them) look plug-ins up from their own threads, also while the
    // others are being released. It is never held while a plug-in is called.
    mutable std::mutex m_liveLock;
    mutable std::condition_variable m_leaseEnded;
    std::vector<std::unique_ptr<LoadedModule>> m_modules;
    std::string m_mainPlugin;
    // The registry's modules as LoadModules was given them, set before any plug-in
    // loads; served for IID_MODULE_REGISTRY.
    std::vector<registry::ModuleEntry> m_registry;
    Report m_report;
    std::vector<std::string> m_failures;
};

}  // namespace host
