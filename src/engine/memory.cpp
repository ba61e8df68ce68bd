#include "engine/memory.h"

#include <cstdio>
#include <cstdlib>  // defines __GLIBC__ where it applies

#include <unistd.h>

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

unsigned long long ResidentBytes() {
    // The second field of statm: resident pages.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long long size = 0, resident = 0;
    const bool read = std::fscanf(statm, "%llu %llu", &size, &resident) == 2;
    std::fclose(statm);
    const long page = sysconf(_SC_PAGESIZE);
    return read && page > 0 ? resident * static_cast<unsigned long long>(page) : 0;
}

}  // namespace tw::Memory
