#pragma once
// Hands memory freed in bulk (evicted pages and pictures) back to the
// system. Large pictures freed between others' allocations leave holes the
// heap keeps; without this a long session's resident memory only grows.
namespace tw::Memory {

void ReturnFreed();

}  // namespace tw::Memory
