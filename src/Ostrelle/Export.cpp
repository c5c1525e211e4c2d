#include "Ostrelle/OstrelleImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) ostrelle::COstrelleImpl(); }
