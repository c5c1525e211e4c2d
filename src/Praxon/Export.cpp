/*
 * Creates the plug-in object, giving null when memory runs out.
 */
#include "Praxon/CPraxonImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) praxon::CPraxonImpl(); }
