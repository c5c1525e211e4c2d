#pragma once
// The large-screen designer's plug-in object: the designers' plug-in object over its
// document panel and toolbar.

#include "Vesperon/ui/ChartSettingPage.h"
#include "Vesperon/ui/CLargeScreenPanelDlg.h"
#include "Vesperon/ui/LargeScreenToolbar.h"
#include "Vesperon/ui/VesperonServices.h"
#include "common/widgets/DesignerPlugin.h"

#include <memory>

namespace vesperon {

class CVesperonImpl final : public DesignerPlugin<CVesperonImpl, CLargeScreenPanelDlg, LargeScreenToolbar> {
public:
    static constexpr const char* kClsid = CLSID_VESPERON;
    static void OnHost(IPluginHost* host) { vesperon::SetHost(host); }

    // The connection chart page of the settings dialog, made on the first query.
    ChartSettingPage& ChartPage()
    {
        if (!m_chartPage)
            m_chartPage = std::make_unique<ChartSettingPage>();
        return *m_chartPage;
    }

private:
    friend DesignerPlugin;
    ~CVesperonImpl() = default;

    // A box file saved elsewhere goes to the chart page this plug-in owns, once made.
    void OnPanelMade(CLargeScreenPanelDlg& panel)
    {
        panel.SetChartPage([this] { return m_chartPage.get(); });
    }

    bool QueryOwnInterface(int iid, void** out)
    {
        if (iid != IID_SETTING_BASE)
            return false;
        *out = static_cast<IBaseInterface*>(static_cast<ISettingBase*>(&ChartPage()));
        return true;
    }

    std::unique_ptr<ChartSettingPage> m_chartPage;
};

}  // namespace vesperon
