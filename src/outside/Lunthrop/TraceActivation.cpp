#include "outside/Lunthrop/TraceActivation.h"

#include "common/IQuibTraceInterface.h"
#include "common/ModuleRegistry.h"

#include <cstdlib>
#include <cstring>

namespace lunthrop {
namespace {

bool ListedActive(IPluginHost* host)
{
    for (const registry::ModuleEntry& entry : registry::ModulesOfHost(host))
        if (entry.clsid == CLSID_TRACE)
            return entry.active;
    return false;
}

}  // namespace

bool IsTraceActive(IPluginHost* host)
{
    const char* variable = std::getenv("LUNTHROP_TRACE");
    if (variable && std::strcmp(variable, "1") == 0)
        return true;
    return ListedActive(host);
}

}  // namespace lunthrop
