/*
 * Returns the card status to its defaults except for three kept values.
 */
#include "Halvern/LogicScreenBoxRecord.h"

void LogicScreenBoxRecord::ResetCardStatus()
{
    CardStatus fresh;
    fresh.detectCount = status.detectCount;
    fresh.cardIndex = status.cardIndex;
    fresh.value40 = status.value40;
    status = fresh;
}
