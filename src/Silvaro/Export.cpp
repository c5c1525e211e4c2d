/*
 * Hands the host a new plug-in object, or null when the allocation fails.
 */
#include "Silvaro/SilvaroImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) silvaro::CSilvaroImpl(); }
