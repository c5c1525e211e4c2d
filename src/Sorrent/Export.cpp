#include "Sorrent/CMultiDeviceUIPluginImpl.h"

PLUGIN_EXPORT IBasePlugins* CreatePlugin()
{
    return new CMultiDeviceUIPluginImpl();  // deleted by its own Release
}
