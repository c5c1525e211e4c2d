#include "Oakhurn/COakhurnImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) oakhurn::COakhurnImpl(); }
