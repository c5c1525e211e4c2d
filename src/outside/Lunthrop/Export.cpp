#include "outside/Lunthrop/LunthropPlugin.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) lunthrop::LunthropPlugin(); }
