/*
 * Puts an entry back to the values of its member initializers.
 */
#include "Halvern/files/ReceiverTypeEntry.h"

void ReceiverTypeEntry::Reset()
{
    version = 0;
    type = 0;
    name = L"Unknown";
    beta = 0;
}
