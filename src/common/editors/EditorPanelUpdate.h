#pragma once
// What an editor tells the property panel after each change it has written into its
// item: the item and the row ids of what changed, so that the panel's rows follow the
// editor while it is open.

#include <functional>

class IProperty;

namespace editors {

using PanelUpdate = std::function<void(IProperty* item, int rows)>;
// The property panel found through the host (nothing happens without one).
PanelUpdate PropertyPanelUpdate();

}  // namespace editors
