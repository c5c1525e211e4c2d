/*
 * Creates the chip library plug-in object; a failed allocation returns null.
 */
#include "Wovent/CWoventImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) wovent::CWoventImpl(); }
