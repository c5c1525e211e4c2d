/*
 * Exports a factory that returns null when memory runs out.
 */
#include "Renquist/ui/CRenquistImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) renquist::CRenquistImpl(); }
