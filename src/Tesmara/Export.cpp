#include "Tesmara/CTesmaraImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) tesmara::CTesmaraImpl(); }
