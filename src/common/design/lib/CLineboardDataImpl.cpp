/*
 * Opens the current line board's nested lists as recordsets and copies its words into an array for
 * the caller.
 */
#include "common/design/lib/CLineboardDataImpl.h"

#include "common/design/lib/ArrayCopies.h"
#include "common/design/lib/CLogicScreenDataImpl.h"
#include "common/design/lib/CPhysicsScreenVlaidPixelImpl.h"

namespace design {

ILogicScreenDataInterface* CLineboardDataImpl::GetLogicScreenList()
{
    return MakeRecordset<CLogicScreenDataImpl>(Child(Current().lstLogicScreens));
}

IPhysicsScreenValidPixelInterface* CLineboardDataImpl::GetValidPixelList()
{
    return MakeRecordset<CPhysicsScreenVlaidPixelImpl>(Child(Current().lstValidPixels));
}

uint16_t* CLineboardDataImpl::GetWords()
{
    // Uses the same count the caller sees, so a count of 0 always goes with null.
    if (GetWordCount() == 0)
        return nullptr;
    return CopyWords(Current().lstWords);
}

}  // namespace design
