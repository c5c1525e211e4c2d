#pragma once
// One plug-in module loaded with dlopen, and the plug-in object its CreatePlugin made.
// Destroying it releases the plug-in object (when not done yet), then unloads the module.

#include "common/PluginInterfaces.h"
#include "common/ModuleRegistry.h"

#include <memory>
#include <string>

namespace host {

class LoadedModule {
public:
    // Loads the module file and creates its plug-in. Returns null with a message
    // naming the module when the file is missing, cannot be loaded, has no
    // CreatePlugin, or CreatePlugin returns nothing.
    static std::unique_ptr<LoadedModule> Load(const registry::ModuleEntry& entry, const std::string& path, std::string& error);

    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    const registry::ModuleEntry& entry() const { return m_entry; }
    IBasePlugins* plugin() const { return m_plugin; }
    // The plug-in as a user-interface plug-in, or null for a service plug-in.
    IBaseUIPlugin* uiPlugin() const;

    // Releases the plug-in object; the module stays loaded until destruction, so
    // plug-ins released later may still call into this one's code.
    void ReleasePlugin();
    // Hands the plug-in object over for the caller to release; the module keeps no
    // pointer to it afterwards.
    IBasePlugins* TakePlugin();

    // Calls into the plug-in in progress on any thread (leases the host gave out);
    // guarded by the host's lock of live plug-ins.
    int leases = 0;

private:
    LoadedModule(registry::ModuleEntry entry, void* handle, IBasePlugins* plugin);

    registry::ModuleEntry m_entry;
    void* m_handle;
    IBasePlugins* m_plugin;
};

}  // namespace host
