/*
 * Resets the numbers, strings and buffer of one box's verify record.
 */
#include "Halvern/carddata/BoxVerifyRecord.h"

void BoxVerifyRecord::Clear()
{
    head.fill(0);
    text1.clear();
    text2.clear();
    values.fill(0);
    value = 0;
    buffer.clear();
    // Clearing alone would keep the capacity.
    buffer.shrink_to_fit();
    length = 0;
}
