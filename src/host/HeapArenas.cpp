#include "host/HeapArenas.h"

#include <cstdlib>
#include <malloc.h>

namespace host {

bool CapHeapArenas()
{
    if (std::getenv("MALLOC_ARENA_MAX"))
        return true;  // the operator's choice, already taken by the allocator
    return mallopt(M_ARENA_MAX, kHeapArenas) == 1;
}

}  // namespace host
