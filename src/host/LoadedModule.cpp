/*
 * Brings a plug-in from a shared library file to a live object and back. Load goes through file
 * check, dlopen, the CreatePlugin look-up and the call to it, and undoes the dlopen when a later
 * step fails. The object's code lives in the library, so the plug-in has to be released before the
 * handle is closed.
 */
#include "host/LoadedModule.h"

#include <dlfcn.h>
#include <filesystem>
#include <utility>

namespace host {

std::unique_ptr<LoadedModule> LoadedModule::Load(const registry::ModuleEntry& entry, const std::string& path, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "module " + entry.name + ": file " + path + " not found";
        return nullptr;
    }
    // RTLD_NOW makes an unresolved function fail here with a message, not at its first call.
    // RTLD_LOCAL keeps the module's symbols from resolving those of modules loaded later.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        error = "module " + entry.name + ": cannot be loaded: " + (reason ? reason : "unknown reason");
        return nullptr;
    }
    auto create = reinterpret_cast<CreatePluginFunction>(::dlsym(handle, "CreatePlugin"));
    if (!create) {
        ::dlclose(handle);
        error = "module " + entry.name + ": has no CreatePlugin";
        return nullptr;
    }
    IBasePlugins* plugin = create();
    if (!plugin) {
        ::dlclose(handle);
        error = "module " + entry.name + ": CreatePlugin returned no plug-in";
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<LoadedModule>(new LoadedModule(entry, handle, plugin));
}

LoadedModule::LoadedModule(registry::ModuleEntry entry, void* handle, IBasePlugins* plugin)
    : m_entry(std::move(entry)), m_handle(handle), m_plugin(plugin)
{
}

LoadedModule::~LoadedModule()
{
    ReleasePlugin();
    if (m_handle)
        ::dlclose(m_handle);
}

// Works once: TakePlugin leaves null behind, so a second call, or the destructor after an earlier
// release, does nothing.
void LoadedModule::ReleasePlugin()
{
    if (IBasePlugins* plugin = TakePlugin())
        plugin->Release();
}

IBasePlugins* LoadedModule::TakePlugin() { return std::exchange(m_plugin, nullptr); }

IBaseUIPlugin* LoadedModule::uiPlugin() const
{
    // Every plug-in of the user-interface kind implements the window operations
    // (one without a window answers them with 0).
    if (!m_plugin || m_plugin->GetKind() != PLUGIN_KIND_UI)
        return nullptr;
    return static_cast<IBaseUIPlugin*>(m_plugin);
}

}  // namespace host
