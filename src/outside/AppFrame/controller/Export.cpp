/*
 * Creates the controller frame plug-in for its caller, null without memory.
 */
#include "outside/AppFrame/controller/ControllerFramePlugin.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) appframe::ControllerFramePlugin(); }
