#pragma once
// The plug-ins a staged program folder's module registry lists, made in the test's
// own process as its host makes them: every active module made by the factory of its
// name, registered with the in-process host under its registry GUID, then every one
// handed the host, then every one initialised, in registry order. The host releases
// them (InProcessHost::ReleaseAll).

#include "support/InProcessHost.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace staged_test {

using PluginFactories = std::map<std::string, std::function<IBasePlugins*()>>;

struct StagedPlugins {
    std::vector<std::pair<std::string, IBasePlugins*>> plugins;  // module name, plug-in
    std::string mainPlugin;                                       // the registry's main GUID
    std::string problem;                                          // empty when every module was made

    // The plug-in of the module `name`, null without one.
    IBasePlugins* Find(const std::string& name) const;
};

StagedPlugins LoadStagedPlugins(const std::filesystem::path& programFolder, const PluginFactories& factories,
                                InProcessHost& host);

}  // namespace staged_test
