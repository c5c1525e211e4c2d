#pragma once
// The module designer's plug-in object: the designers' plug-in object over its
// document panel and toolbar, and its page of the settings dialog (IID_SETTING_BASE),
// made on the first query and kept until the object is released.

#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/ModuleDesignToolbar.h"
#include "Tesmara/ui/CModuleSetttingDlg.h"
#include "Tesmara/ui/ModuleServices.h"
#include "common/widgets/DesignerPlugin.h"

namespace tesmara {

class CTesmaraImpl final : public DesignerPlugin<CTesmaraImpl, ModuleDesignPanelDlg, ModuleDesignToolbar> {
public:
    static constexpr const char* kClsid = CLSID_TESMARA;
    static void OnHost(IPluginHost* host) { tesmara::SetHost(host); }

    bool QueryInterface(int iid, void** out) override
    {
        if (iid != IID_SETTING_BASE)
            return DesignerPlugin::QueryInterface(iid, out);
        if (!out)
            return false;
        if (!m_settingPage)
            m_settingPage = std::make_unique<CModuleSetttingDlg>();
        *out = static_cast<IBaseInterface*>(static_cast<ISettingBase*>(m_settingPage.get()));
        return true;
    }
    CModuleSetttingDlg* SettingPage() const { return m_settingPage.get(); }

private:
    friend DesignerPlugin;
    ~CTesmaraImpl() = default;

    std::unique_ptr<CModuleSetttingDlg> m_settingPage;
};

}  // namespace tesmara
