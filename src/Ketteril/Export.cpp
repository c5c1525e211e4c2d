/*
 * Makes the language plug-in object, or returns null without memory.
 */
#include "Ketteril/KetterilImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) CKetterilImpl(); }
