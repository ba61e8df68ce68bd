#include "engine/memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tw {
namespace {

// The address sanitizer's allocator stands in for glibc's, which this checks.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// Bytes held in blocks with pages of their own.
size_t OwnPageBytes() { return mallinfo2().hblkhd; }

// Kept where the compiler cannot see, so no allocation is left out.
void* volatile held = nullptr;

void* Take(size_t bytes) {
    held = std::malloc(bytes);
    if (held) std::memset(held, 1, bytes);
    return held;
}

// A freed 16 MiB block would raise the allocator's own limit past it; a page
// decoded after that must still get pages of its own, to go back whole.
TEST(MemoryLargeBlocksTest, LargeBlocksKeepPagesOfTheirOwnAfterOneIsFreed) {
    Memory::KeepLargeBlocksApart();
    Memory::ReturnFreed();  // no free room left at the heap's top
    void* first = Take(16u << 20);
    ASSERT_NE(first, nullptr);
    std::free(first);
    const size_t before = OwnPageBytes();
    void* page = Take(12u << 20);
    ASSERT_NE(page, nullptr);
    EXPECT_GE(OwnPageBytes(), before + (12u << 20));
    std::free(page);
    EXPECT_LT(OwnPageBytes(), before + (12u << 20)) << "handed back when freed";
}
#endif

}  // namespace
}  // namespace tw
