#pragma once
// The module designer's plug-in object: the designers' plug-in object over its
// document panel and toolbar.

#include "Tesmara/ui/ModuleDesignPanel.h"
#include "Tesmara/ui/ModuleDesignToolbar.h"
#include "Tesmara/ui/ModuleServices.h"
#include "common/widgets/DesignerPlugin.h"

namespace tesmara {

class CTesmaraImpl final : public DesignerPlugin<CTesmaraImpl, ModuleDesignPanel, ModuleDesignToolbar> {
public:
    static constexpr const char* kClsid = CLSID_TESMARA;
    static void OnHost(IPluginHost* host) { tesmara::SetHost(host); }

private:
    friend DesignerPlugin;
    ~CTesmaraImpl() = default;
};

}  // namespace tesmara
