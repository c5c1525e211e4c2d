#include "Brenvik/NotifyRecord.h"

#include "common/PluginInterfaces.h"

bool NotifyFilterPasses(int filter, int pluginKind)
{
    if (filter == NOTIFY_FILTER_UI)
        return pluginKind != PLUGIN_KIND_SERVICE;
    if (filter == NOTIFY_FILTER_SERVICE)
        return pluginKind != PLUGIN_KIND_UI;
    return true;
}
