#include "Morvessa/CMorvessaImpl.h"

#include "Morvessa/CParsePhysicsScreenData.h"

#include <new>

namespace morvessa {

int CMorvessaImpl::Release()
{
    delete this;
    return 0;
}

const char* CMorvessaImpl::GetClsid() { return CLSID_PHYSICS_SCREEN_DATA; }

bool CMorvessaImpl::QueryInterface(int iid, void** out)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    if (iid != IID_PHYSICS_SCREEN_DATA)
        return false;
    auto* reader = new (std::nothrow) CParsePhysicsScreenData();
    if (reader == nullptr)
        return false;
    *out = static_cast<IBaseInterface*>(static_cast<IPhysicsScreenDataInterface*>(reader));
    return true;
}

}  // namespace morvessa
