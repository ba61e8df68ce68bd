#pragma once
// Hands memory freed in bulk (evicted atlas pages) back to the system: large
// pictures freed between others' allocations leave holes the heap keeps.
namespace tw::Memory {

void ReturnFreed();

}  // namespace tw::Memory
