#include "outside/Zoravel/ZoravelPlugin.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) ZoravelPlugin(); }
