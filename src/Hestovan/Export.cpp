/*
 * Creates the plug-in object, or returns null when memory runs out.
 */
#include "Hestovan/HestovanImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) hestovan::CHestovanImpl(); }
