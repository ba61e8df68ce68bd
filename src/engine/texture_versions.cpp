/*
 * Stamps texture pointers from one running counter, so a caller can compare a stored number with
 * the current one.
 */
#include "engine/texture_versions.h"

#include <array>
#include <cstddef>

namespace tw::TextureVersions {

namespace {

constexpr int kSlotBits = 12;

struct Table {
    std::array<uint64_t, size_t{1} << kSlotBits> slots{};
    uint64_t next = 0;
};

Table& Versions() {
    static Table table;
    return table;
}

size_t SlotOf(const SDL_Texture* texture) {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(texture));
    // Multiplying spreads the pointer's bits upward and the shift keeps the top 12, so the index
    // stays within 0 to 4095, the table's size.
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
}

}  // namespace

uint64_t Of(const SDL_Texture* texture) { return texture ? Versions().slots[SlotOf(texture)] : 0; }

void Changed(const SDL_Texture* texture) {
    if (!texture) return;
    Table& table = Versions();
    table.slots[SlotOf(texture)] = ++table.next;
}

void Destroy(SDL_Texture* texture) {
    if (!texture) return;
    Changed(texture);
    SDL_DestroyTexture(texture);
}

}  // namespace tw::TextureVersions
