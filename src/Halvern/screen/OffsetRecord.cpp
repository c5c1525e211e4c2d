#include "Halvern/screen/OffsetRecord.h"

bool IsSameOffsets(const OffsetRecord& record, uint16_t a, uint16_t b, uint16_t c, uint16_t d)
{
    return record.offsets[0] == a && record.offsets[1] == d && record.offsets[2] == b && record.offsets[3] == c;
}
