/*
 * Creates the clock plug-in object; a failed allocation returns null.
 */
#include "Wintrel/WintrelImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) wintrel::CWintrelImpl(); }
