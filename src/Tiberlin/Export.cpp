/*
 * Creates the plug-in object, returning null when memory runs out.
 */
#include "Tiberlin/CTiberlinImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) tiberlin::CTiberlinImpl(); }
