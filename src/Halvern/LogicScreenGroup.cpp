/*
 * Reads the first four bytes of head as a little-endian number.
 */
#include "Halvern/LogicScreenGroup.h"

#include "Halvern/ByteOrder.h"

uint32_t LogicScreenGroup::GroupValue() const
{
    return halvern::GetLe32(head.data());
}
