/*
 * Serves the chip recordset: an accepted query loads the library file and hands over a new
 * recordset, while Release deletes the plug-in object.
 */
#include "Wovent/CWoventImpl.h"

#include "Wovent/CChipManRecordsetImpl.h"
#include "Wovent/ChipLibraryLoader.h"
#include "common/design/DesignPluginIds.h"

#include <new>

namespace wovent {

int CWoventImpl::Release()
{
    delete this;
    return 0;
}

const char* CWoventImpl::GetClsid() { return design_ids::kWoventClsid; }

bool CWoventImpl::QueryInterface(int iid, void** out)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    if (iid != design_ids::IID_CHIP_MAN_RECORDSET)
        return false;
    // Running out of memory while loading or allocating answers false with a null object. A
    // library that cannot be loaded still answers true, with an empty recordset.
    try {
        const std::wstring path = m_libraryPath.empty() ? ChipLibraryLoader::DefaultPath() : m_libraryPath;
        auto* chips = new CChipManRecordsetImpl(ChipLibraryLoader::Load(path));
        *out = static_cast<IBaseInterface*>(static_cast<IChipManRecordSet*>(chips));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace wovent
