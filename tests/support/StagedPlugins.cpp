#include "support/StagedPlugins.h"

#include "common/ModuleRegistry.h"

namespace staged_test {

IBasePlugins* StagedPlugins::Find(const std::string& name) const
{
    for (const auto& [module, plugin] : plugins)
        if (module == name)
            return plugin;
    return nullptr;
}

StagedPlugins LoadStagedPlugins(const std::filesystem::path& programFolder, const PluginFactories& factories,
                                InProcessHost& host)
{
    StagedPlugins loaded;
    registry::ModuleRegistry modules;
    std::string error;
    if (!registry::ReadModuleRegistry((programFolder / "Mouleconfig" / "modules.xml").string(), modules, error)) {
        loaded.problem = "registry: " + error;
        return loaded;
    }
    // As the host does: the registry it read is served before any plug-in is made.
    host.SetModuleRegistry(modules.modules);
    for (const registry::ModuleEntry& entry : modules.modules) {
        if (!entry.active)
            continue;
        const auto factory = factories.find(entry.name);
        if (factory == factories.end()) {
            loaded.problem += "no plug-in for module " + entry.name + "\n";
            continue;
        }
        IBasePlugins* plugin = factory->second();
        loaded.plugins.emplace_back(entry.name, plugin);
        host.Register(entry.clsid, plugin);
    }
    // As the host does: every plug-in gets the host, then every one is initialised.
    for (const auto& [name, plugin] : loaded.plugins)
        plugin->SetHost(&host);
    for (const auto& [name, plugin] : loaded.plugins)
        plugin->Initialize();
    host.SetMainPluginClsid(modules.mainPlugin);
    loaded.mainPlugin = modules.mainPlugin;
    return loaded;
}

}  // namespace staged_test
