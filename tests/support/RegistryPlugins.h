#pragma once
// The plug-ins a program folder's module registry lists, made in the test's process
// as the program's host makes them: every active module by its factory (the test
// links the plug-ins' libraries), registered with the host under its class id, then
// every one handed the host, then every one initialised, in registry order, and the
// registry's main plug-in named to the host.

#include "common/ModuleRegistry.h"
#include "support/InProcessHost.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct RegistryPlugins {
    std::vector<std::pair<std::string, IBasePlugins*>> plugins;  // module name, plug-in (the host releases them)
    std::string problem;  // empty when every active module was made

    // The plug-in of the module `name`, null without one.
    IBasePlugins* Plugin(const std::string& name) const
    {
        for (const auto& [module, plugin] : plugins)
            if (module == name)
                return plugin;
        return nullptr;
    }
};

using PluginFactories = std::map<std::string, std::function<IBasePlugins*()>>;

inline RegistryPlugins StartRegistryPlugins(const std::filesystem::path& programFolder,
                                            const PluginFactories& factories, InProcessHost& host)
{
    RegistryPlugins started;
    registry::ModuleRegistry modules;
    std::string error;
    if (!registry::ReadModuleRegistry((programFolder / "Mouleconfig" / "modules.xml").string(), modules, error)) {
        started.problem = "registry: " + error;
        return started;
    }
    for (const registry::ModuleEntry& entry : modules.modules) {
        if (!entry.active)
            continue;
        const auto factory = factories.find(entry.name);
        if (factory == factories.end()) {
            started.problem += "no plug-in for module " + entry.name + "\n";
            continue;
        }
        IBasePlugins* plugin = factory->second();
        started.plugins.emplace_back(entry.name, plugin);
        host.Register(entry.clsid, plugin);
    }
    for (const auto& [name, plugin] : started.plugins)
        plugin->SetHost(&host);
    for (const auto& [name, plugin] : started.plugins)
        plugin->Initialize();
    host.SetMainPluginClsid(modules.mainPlugin);
    return started;
}

}  // namespace testsupport
