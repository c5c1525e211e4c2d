/*
 * Hands the host a new plug-in object through the exported factory.
 */
#include "Caltrin/ui/CCaltrinImpl.h"

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new caltrin::CCaltrinImpl(); }
