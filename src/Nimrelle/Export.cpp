/*
 * Creates the lamp library plug-in, or returns null without memory.
 */
#include "Nimrelle/CNimrelleImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) nimrelle::CNimrelleImpl(); }
