/*
 * Maps a transfer status word to a number of further tries.
 */
#include "Halvern/link/TransferStatus.h"

int DecodeTransferStatus(uint32_t status)
{
    if ((status & kTransferUsbFailed) != 0 || (status & kTransferDone) == 0)
        return 0;
    // The lowest set bit decides: 0x2000000C has bits 2 and 3 set and gives 3.
    for (int bit = 0; bit < 4; ++bit) {
        if ((status & (1u << bit)) != 0)
            return bit + 1;
    }
    return 0;
}
