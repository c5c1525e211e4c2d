/*
 * Returns the content to its unloaded state; resetting the lists drops only this holder's share.
 */
#include "Morvessa/PhysicsScreenContent.h"

namespace morvessa {

void PhysicsScreenContent::Reset()
{
    majorVersion = minorVersion = buildVersion = 0;
    lParam1 = lParam2 = 0;
    mcb = design::MCBRecord{};
    trailer.fill(0);
    boxDesigns.reset();
    lineBoards.reset();
}

}  // namespace morvessa
