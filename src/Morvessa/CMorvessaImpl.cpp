#include "Morvessa/CMorvessaImpl.h"

#include "Morvessa/CParsePhysicsScreenData.h"

namespace morvessa {

bool CMorvessaImpl::QueryInterface(int iid, void** out)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    if (iid != IID_PHYSICS_SCREEN_DATA)
        return false;
    return HandOutNew<IPhysicsScreenDataInterface, CParsePhysicsScreenData>(out);
}

}  // namespace morvessa
