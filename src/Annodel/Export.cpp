/*
 * Exports the factory function that returns a newly allocated CAnnodelImpl, or null.
 */
#include "Annodel/AnnodelImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin()
{
    return new (std::nothrow) CAnnodelImpl();
}
