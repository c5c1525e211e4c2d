/*
 * Answers queries for the clock player with a newly made one, and deletes the plug-in object
 * itself on Release.
 */
#include "Wintrel/WintrelImpl.h"

#include "Wintrel/DateTimePlayImpl.h"
#include "common/WintrelIds.h"

#include <new>

namespace wintrel {

int CWintrelImpl::Release()
{
    delete this;
    return 0;
}

const char* CWintrelImpl::GetClsid() { return CLSID_DATE_TIME_PLAY; }

bool CWintrelImpl::QueryInterface(int iid, void** out)
{
    if (!out)
        return false;
    *out = nullptr;
    if (iid != IID_DATE_TIME_PLAY)
        return false;
    // The pointer leaves as an IBaseInterface, the type a caller must cast it back to.
    IDateTimePlayInterface* player = new (std::nothrow) CDateTimePlayImpl(Host());
    if (!player)
        return false;
    *out = static_cast<IBaseInterface*>(player);
    return true;
}

}  // namespace wintrel
