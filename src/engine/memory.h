#pragma once
// Hands memory freed in bulk (evicted atlas pages) back to the system: large
// pictures freed between others' allocations leave holes the heap keeps.
namespace tw::Memory {

void ReturnFreed();

// Once, before anything large is allocated: every block of a megabyte or
// more (decoded pages, pictures, textures) gets pages of its own, handed
// back whole when freed. Left to itself the allocator raises that limit
// after the first large block is freed, and later pages land in the heap,
// where freed ones leave holes a session's memory grows by.
void KeepLargeBlocksApart();

// The process's resident memory in bytes (0 where it cannot be read).
unsigned long long ResidentBytes();

}  // namespace tw::Memory
