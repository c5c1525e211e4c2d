/*
 * Makes the plug-in object on the heap, or gives null when memory runs out.
 */
#include "Vesperon/CVesperonImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) vesperon::CVesperonImpl(); }
