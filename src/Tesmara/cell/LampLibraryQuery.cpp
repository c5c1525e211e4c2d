/*
 * Copies the lamp library plug-in's records into a list of CellLamp, in the recordset's order, and
 * releases the plug-in interface afterwards.
 */
#include "Tesmara/cell/LampLibraryQuery.h"

#include "Tesmara/ui/ModuleServices.h"
#include "common/design/DesignPluginIds.h"
#include "common/design/ILightManRecordset.h"

namespace tesmara {

std::vector<CellLamp> QueryLampLibrary()
{
    std::vector<CellLamp> lamps;
    IPluginHost* host = GetHost();
    void* out = nullptr;
    if (!host || !host->QueryPlugin(design_ids::kNimrelleClsid, design_ids::IID_LIGHT_MAN_RECORDSET, &out) || !out)
        return lamps;
    // The plug-in comes back as a void pointer, so it is cast to IBaseInterface before it is
    // narrowed to the recordset.
    auto* library = static_cast<ILightManRecordset*>(static_cast<IBaseInterface*>(out));
    for (bool on = library->MoveFirst(); on; on = library->MoveNext()) {
        const wchar_t* name = library->GetName();
        // A record without a name is kept, with an empty one.
        lamps.push_back({name ? name : L"", library->GetXLen(), library->GetYLen(), library->GetRGBType(),
                         library->GetControlAttribute()});
    }
    library->Release();
    return lamps;
}

}  // namespace tesmara
