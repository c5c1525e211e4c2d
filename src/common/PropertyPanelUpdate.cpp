/*
 * Fetches the property panel for a single call, keeping its answer before Release, after which the
 * panel may be gone.
 */
#include "common/PropertyPanelUpdate.h"

#include "common/IShowProperty.h"
#include "common/SupportHelpers.h"

bool UpdatePropertyPanel(IProperty* object, int mask)
{
    IShowProperty* panel = QueryPluginInterface<IShowProperty>(CLSID_PROPERTY_PANEL, IID_SHOW_PROPERTY, GetPluginHost());
    if (!panel)
        return true;
    const bool taken = panel->UpdateProperty(object, mask);
    panel->Release();
    return taken;
}
