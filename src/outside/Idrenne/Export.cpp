#include "outside/Idrenne/IdrennePlugin.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) idrenne::IdrennePlugin(); }
