/*
 * Hands the caller a new plug-in object, or null when its allocation fails.
 */
#include "Garrowen/CGarrowenImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) garrowen::CGarrowenImpl(); }
