/*
 * Makes the settings plug-in object, or returns null without memory.
 */
#include "Jasmor/JasmorImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) CJasmorImpl(); }
