/*
 * Hands out a new AppFramePlugin, or null when memory runs out.
 */
#include "outside/AppFrame/AppFramePlugin.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) appframe::AppFramePlugin(); }
