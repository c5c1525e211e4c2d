/*
 * Forwards an editor's item and changed row ids to the property panel.
 */
#include "common/editors/EditorPanelUpdate.h"

#include "common/PropertyPanelUpdate.h"

namespace editors {

PanelUpdate PropertyPanelUpdate()
{
    return [](IProperty* item, int rows) { UpdatePropertyPanel(item, rows); };
}

}  // namespace editors
