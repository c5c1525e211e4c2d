#pragma once
// The large-screen designer's plug-in object: the designers' plug-in object over its
// document panel and toolbar.

#include "Vesperon/ui/LargeScreenPanel.h"
#include "Vesperon/ui/LargeScreenToolbar.h"
#include "Vesperon/ui/VesperonServices.h"
#include "common/widgets/DesignerPlugin.h"

namespace vesperon {

class CVesperonImpl final : public DesignerPlugin<CVesperonImpl, LargeScreenPanel, LargeScreenToolbar> {
public:
    static constexpr const char* kClsid = CLSID_VESPERON;
    static void OnHost(IPluginHost* host) { vesperon::SetHost(host); }

private:
    friend DesignerPlugin;
    ~CVesperonImpl() = default;
};

}  // namespace vesperon
