/*
 * Creates the plug-in object, or returns null when memory runs out.
 */
#include "Morvessa/CMorvessaImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) morvessa::CMorvessaImpl(); }
