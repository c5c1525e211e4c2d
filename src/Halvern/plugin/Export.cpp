/*
 * Creates the plug-in object, or returns null when its allocation fails.
 */
#include "Halvern/plugin/CHalvernImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) CHalvernImpl(); }
