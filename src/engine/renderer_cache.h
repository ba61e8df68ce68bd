#pragma once
// Textures the renderer makes once and draws many times (texts with their
// effects baked, pre-rotated labels, sprites at their drawn size), looked up
// by a key that names everything their pixels depend on, so a change of any
// of it is a new entry. Bounded by a byte budget: the least recently used
// entries go first, but only between frames (Trim), so nothing a frame has
// queued is destroyed under it.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

namespace tw {

class RendererCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;    // the texture's size in pixels
        int offsetX = 0, offsetY = 0; // where it sits in what it was cut from (trimmed sprites)
        int sourceWidth = 0, sourceHeight = 0;  // the picture it was made from (turned texts)
        bool opaque = false;          // every pixel has full alpha
        SDL_Rect inner{};             // a box of it every pixel of which has full alpha (may be empty)
        SDL_Rect hollow{};            // a box of it every pixel of which is clear (may be empty)
    };

    explicit RendererCache(size_t budgetBytes) : budget_(budgetBytes) {}
    ~RendererCache() { Clear(); }
    RendererCache(const RendererCache&) = delete;
    RendererCache& operator=(const RendererCache&) = delete;

    // The entry of that key, marked as used this frame; nullptr when absent.
    const Entry* Find(const std::string& key, uint64_t frame);
    // Takes the texture over (destroyed on eviction).
    const Entry* Insert(const std::string& key, const Entry& entry, uint64_t frame);
    // Evicts the least recently used entries not used in this frame until
    // the cache is within its budget.
    void Trim(uint64_t frame);
    void Clear();

    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }
    size_t Budget() const { return budget_; }
    // A new budget, held from the next Trim.
    void SetBudget(size_t bytes) { budget_ = bytes; }

private:
    struct Slot {
        Entry entry;
        size_t bytes = 0;
        uint64_t lastUsed = 0;
        std::list<std::string>::iterator order;
    };
    size_t budget_;
    size_t bytes_ = 0;
    std::list<std::string> order_;  // most recently used first
    std::unordered_map<std::string, Slot> entries_;
};

}  // namespace tw
