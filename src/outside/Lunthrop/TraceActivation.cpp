#include "outside/Lunthrop/TraceActivation.h"

#include "common/IQuibTraceInterface.h"
#include "common/ModuleRegistry.h"

#include <cstdlib>
#include <cstring>

namespace lunthrop {
namespace {

bool ListedActive(const std::string& programFolder)
{
    registry::ModuleRegistry modules;
    std::string error;
    if (programFolder.empty() || !registry::ReadModuleRegistry(programFolder + "Mouleconfig/modules.xml", modules, error))
        return false;
    for (const registry::ModuleEntry& entry : modules.modules)
        if (entry.clsid == CLSID_TRACE)
            return entry.active;
    return false;
}

}  // namespace

bool IsTraceActive(const std::string& programFolder)
{
    const char* variable = std::getenv("LUNTHROP_TRACE");
    if (variable && std::strcmp(variable, "1") == 0)
        return true;
    return ListedActive(programFolder);
}

}  // namespace lunthrop
