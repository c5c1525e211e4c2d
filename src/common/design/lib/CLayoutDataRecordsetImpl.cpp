/*
 * Opens the current layout entry's LEDs as a recordset already placed on the first LED.
 */
#include "common/design/lib/CLayoutDataRecordsetImpl.h"

#include "common/design/lib/CLEDDataRecordsetImpl.h"

#include <new>

namespace design {

ILEDDataRecordset* CLayoutDataRecordsetImpl::GetLEDList()
{
    const LEDRun& leds = Current().lstLEDs;
    if (leds.empty())
        return nullptr;
    // Null also means that memory ran out.
    auto* recordset = new (std::nothrow) CLEDDataRecordsetImpl(leds.Owner(), leds.Span());
    if (recordset != nullptr)
        recordset->MoveFirst();
    return recordset;
}

}  // namespace design
