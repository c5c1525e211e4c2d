/*
 * Serves the lamp recordset: each accepted query loads the library and passes ownership of a new
 * object to the caller.
 */
#include "Nimrelle/CNimrelleImpl.h"

#include "Nimrelle/CLightManRecordsetImpl.h"
#include "Nimrelle/LampLibraryLoader.h"
#include "common/design/DesignPluginIds.h"

#include <new>

namespace nimrelle {

int CNimrelleImpl::Release()
{
    delete this;
    return 0;
}

const char* CNimrelleImpl::GetClsid() { return design_ids::kNimrelleClsid; }

bool CNimrelleImpl::QueryInterface(int iid, void** out)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    if (iid != design_ids::IID_LIGHT_MAN_RECORDSET)
        return false;
    // The out pointer is set only after loading and construction have succeeded, so it is still
    // null when memory runs out.
    try {
        const std::wstring path = m_libraryPath.empty() ? LampLibraryLoader::DefaultPath() : m_libraryPath;
        auto* lamps = new CLightManRecordsetImpl(LampLibraryLoader::Load(path));
        *out = static_cast<IBaseInterface*>(static_cast<ILightManRecordset*>(lamps));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace nimrelle
