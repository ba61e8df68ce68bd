#include "engine/memory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tw::Memory {

void ReturnFreed() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace tw::Memory
