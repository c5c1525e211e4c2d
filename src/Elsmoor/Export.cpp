/*
 * Exports the plug-in's factory, which gives null when the allocation fails.
 */
#include "Elsmoor/ElsmoorImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) elsmoor::CElsmoorImpl(); }
