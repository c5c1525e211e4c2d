#include "Dunmoray/ui/DunmorayImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) CDunmorayImpl(); }
