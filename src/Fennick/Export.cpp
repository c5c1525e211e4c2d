/*
 * Creates the plug-in object for the host, or gives null when its memory cannot be allocated.
 */
#include "Fennick/CFennickImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) fennick::CFennickImpl(); }
