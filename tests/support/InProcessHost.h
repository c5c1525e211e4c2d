#pragma once
// An in-process IPluginHost for tests: plug-in objects are registered under their
// GUID texts without loading any module. It answers QueryPlugin by GUID and id,
// serves the recordset of all registered plug-ins for a null GUID and
// IID_QUERY_PLUGINS_RECORDSET and the module registry it is given for
// IID_MODULE_REGISTRY, records the window and settings calls made on it,
// and counts the queries per GUID so that tests can prove how often a plug-in was
// asked for.
//
// The host does not own the plug-ins: Load/Register only keep the pointer;
// ReleaseAll releases them (last registered first) as a real host unloads them.
// Registration happens on the test's thread before plug-in threads run; queries may
// come from any thread.

#include "common/ModuleRegistry.h"
#include "common/PluginInterfaces.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class InProcessHost final : public IPluginHost {
public:
    struct WindowCall {
        enum class Kind { Create, Hide, Move, ShowSettings };
        Kind kind = Kind::Create;
        std::string clsid;
        HWND parent = nullptr;
        int x = 0, y = 0, cx = 0, cy = 0;
        bool repaint = false;
    };

    InProcessHost() = default;
    ~InProcessHost() = default;
    InProcessHost(const InProcessHost&) = delete;
    InProcessHost& operator=(const InProcessHost&) = delete;

    // Keeps the plug-in under its GetClsid() (or the GUID given); a second plug-in
    // with the same GUID replaces the first.
    void Register(IBasePlugins* plugin);
    void Register(const std::string& clsid, IBasePlugins* plugin);
    // Register, then SetHost(this) and Initialize() as the host does at start.
    void Load(IBasePlugins* plugin);
    void Unregister(const std::string& clsid);
    // Releases every registered plug-in, last registered first, and forgets them.
    void ReleaseAll();

    void SetMainPluginClsid(const std::string& clsid) { m_mainClsid = clsid; }
    // The modules served for IID_MODULE_REGISTRY, as the program's host serves those it read.
    void SetModuleRegistry(std::vector<registry::ModuleEntry> modules) { m_registry = std::move(modules); }
    // Serves the registry of the program folder (Mouleconfig/modules.xml), read as the
    // program's host reads it at its start; false when it cannot be read.
    bool ServeRegistryOf(const std::filesystem::path& programFolder);
    // ShowPluginSettings runs the plug-in's modal window, as the program's host does;
    // without this it is only recorded.
    void SetRunsPluginsModally(bool runs) { m_runsModally = runs; }

    // Number of QueryPlugin calls for the GUID (the empty text counts null GUIDs).
    int QueryCount(const std::string& clsid) const;
    const std::vector<WindowCall>& WindowCalls() const { return m_windowCalls; }
    // Recordsets handed out and not yet released (over all hosts).
    static int LiveRecordsets();

    // IPluginHost
    void HostReserved1() override {}
    void HostReserved2() override {}
    bool QueryPlugin(const char* clsid, int iid, void** out) override;
    void HostReserved4() override {}
    int CreatePluginWindow(const char* clsid, HWND parent, int x, int y, int cx, int cy) override;
    void HidePluginWindow(const char* clsid) override;
    void MovePluginWindow(const char* clsid, int x, int y, int cx, int cy, bool repaint) override;
    void ShowPluginSettings(const char* clsid) override;
    const char* GetMainPluginClsid() override { return m_mainClsid.c_str(); }

private:
    IBasePlugins* Find(const char* clsid) const;
    IBaseUIPlugin* FindUI(const char* clsid) const;

    std::vector<std::pair<std::string, IBasePlugins*>> m_plugins;  // in registration order
    mutable std::mutex m_countMutex;
    std::map<std::string, int> m_queryCounts;
    std::vector<WindowCall> m_windowCalls;
    std::string m_mainClsid;
    std::vector<registry::ModuleEntry> m_registry;
    bool m_runsModally = false;
};
