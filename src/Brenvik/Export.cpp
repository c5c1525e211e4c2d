#include "Brenvik/BrenvikImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) CBrenvikImpl(); }
