#pragma once
// The large-screen designer's plug-in object: the designers' plug-in object over its
// document panel, toolbar and connection chart page of the settings dialog.

#include "Vesperon/ui/ChartSettingPage.h"
#include "Vesperon/ui/CLargeScreenPanelDlg.h"
#include "Vesperon/ui/LargeScreenToolbar.h"
#include "Vesperon/ui/VesperonServices.h"
#include "common/widgets/DesignerPlugin.h"

namespace vesperon {

class CVesperonImpl final
    : public DesignerPlugin<CVesperonImpl, CLargeScreenPanelDlg, LargeScreenToolbar, ChartSettingPage> {
public:
    static constexpr const char* kClsid = CLSID_VESPERON;
    static void OnHost(IPluginHost* host) { vesperon::SetHost(host); }

    // The connection chart page of the settings dialog, made on the first query.
    ChartSettingPage& ChartPage() { return EnsureSettingPage(); }

private:
    friend DesignerPlugin;
    ~CVesperonImpl() = default;

    // A box file saved elsewhere goes to the chart page this plug-in owns, once made.
    void OnPanelMade(CLargeScreenPanelDlg& panel)
    {
        panel.SetChartPage([this] { return SettingPage(); });
    }
};

}  // namespace vesperon
