#include "outside/Idrenne/SettingPageCollector.h"

namespace idrenne {

std::vector<ISettingBase*> CollectSettingPages(IPluginHost* host)
{
    std::vector<ISettingBase*> pages;
    if (!host)
        return pages;
    void* out = nullptr;
    if (!host->QueryPlugin(nullptr, IID_QUERY_PLUGINS_RECORDSET, &out) || !out)
        return pages;
    auto* recordset = static_cast<IQueryPluginsRecordset*>(static_cast<IBaseInterface*>(out));
    for (IBasePlugins* plugin = recordset->First(); plugin; plugin = recordset->Next()) {
        void* page = nullptr;
        if (plugin->QueryInterface(IID_SETTING_BASE, &page) && page)
            pages.push_back(static_cast<ISettingBase*>(static_cast<IBaseInterface*>(page)));
    }
    recordset->Release();
    return pages;
}

}  // namespace idrenne
