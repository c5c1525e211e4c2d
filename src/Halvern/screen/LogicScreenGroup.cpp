#include "Halvern/screen/LogicScreenGroup.h"

#include "Halvern/link/ByteOrder.h"

uint32_t LogicScreenGroup::GroupValue() const
{
    return halvern::GetLe32(head.data());
}
