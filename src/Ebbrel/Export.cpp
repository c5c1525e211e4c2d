/*
 * Allocates the plug-in object; null when memory runs out.
 */
#include "Ebbrel/EbbrelImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) ebbrel::CEbbrelImpl(); }
