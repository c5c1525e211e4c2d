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

class CTesmaraImpl final
    : public DesignerPlugin<CTesmaraImpl, ModuleDesignPanelDlg, ModuleDesignToolbar, CModuleSetttingDlg> {
public:
    static constexpr const char* kClsid = CLSID_TESMARA;
    static void OnHost(IPluginHost* host) { tesmara::SetHost(host); }

private:
    friend DesignerPlugin;
    ~CTesmaraImpl() = default;
};

}  // namespace tesmara
