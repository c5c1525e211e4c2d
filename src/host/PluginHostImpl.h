#pragma once
// The host's side of the plug-in framework: the loaded plug-ins, found by their GUID
// texts, and the operations the plug-ins call on the host.

#include "common/PluginInterfaces.h"
#include "host/LoadedModule.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host {

class PluginHostImpl final : public IPluginHost {
public:
    PluginHostImpl() = default;
    ~PluginHostImpl();
    PluginHostImpl(const PluginHostImpl&) = delete;
    PluginHostImpl& operator=(const PluginHostImpl&) = delete;

    // Loads every active module of the registry from `programFolder`. A module that
    // is missing, fails to load or has no CreatePlugin is reported through `report`
    // and skipped; the others still load. Returns the number of plug-ins loaded.
    int LoadModules(const registry::ModuleRegistry& modules, const std::string& programFolder,
                    const std::function<void(const std::string&)>& report);

    // Hands every plug-in the host, then initialises them, in registry order.
    void StartPlugins();

    // Runs the main plug-in's RunModal. Returns its result, or -1 with a reason
    // when there is no such user-interface plug-in.
    int RunMainPlugin(std::string& error);

    // Releases the plug-ins in reverse order of loading, then unloads the modules.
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
    IBaseUIPlugin* FindUiPlugin(const char* clsid) const;

    // Guards which plug-ins are alive: workers of the plug-ins (the notification
    // bus's among them) look plug-ins up from their own threads, also while the
    // others are being released. It is never held while a plug-in is called.
    mutable std::mutex m_liveLock;
    std::vector<std::unique_ptr<LoadedModule>> m_modules;
    std::string m_mainPlugin;
};

}  // namespace host
