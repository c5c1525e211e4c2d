#pragma once
// Finds the settings pages of the loaded plug-ins: every plug-in of the host's
// recordset that serves IID_SETTING_BASE contributes its page, in recordset order.

#include "common/PluginInterfaces.h"

#include <vector>

namespace idrenne {

// The pages belong to their plug-ins; none without a host or a recordset.
std::vector<ISettingBase*> CollectSettingPages(IPluginHost* host);

}  // namespace idrenne
