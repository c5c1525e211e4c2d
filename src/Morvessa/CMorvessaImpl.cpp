/*
 * Answers a query through one rule: the physical-screen id is served by a new reader object.
 */
#include "Morvessa/CMorvessaImpl.h"

#include "Morvessa/CParsePhysicsScreenData.h"

namespace morvessa {

bool CMorvessaImpl::QueryInterface(int iid, void** out)
{
    return AnswerQuery(iid, out,
                       ServeNew<IPhysicsScreenDataInterface, CParsePhysicsScreenData>(IID_PHYSICS_SCREEN_DATA));
}

}  // namespace morvessa
