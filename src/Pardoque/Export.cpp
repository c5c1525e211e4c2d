/*
 * Allocates the plug-in object, answering null when memory runs out; Release deletes it.
 */
#include "Pardoque/PardoqueImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) pardoque::CPardoqueImpl(); }
