#include "engine/memory.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tw::Memory {

void ReturnFreed() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void KeepLargeBlocksApart() {
#ifdef __GLIBC__
    // A fixed threshold also turns off the allocator's raising of it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace tw::Memory
