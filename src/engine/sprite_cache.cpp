/*
 * Keeps the list ordered by use: a lookup moves its entry to the front, and an insertion trims
 * from the back.
 */
#include "engine/sprite_cache.h"

namespace tw {

std::shared_ptr<const SpriteAtlas> SpriteCache::Find(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first != key) continue;
        entries_.splice(entries_.begin(), entries_, it);
        return entries_.front().second;
    }
    return nullptr;
}

std::shared_ptr<const SpriteAtlas> SpriteCache::FromBytes(const std::string& key, std::string_view bytes) {
    if (auto held = Find(key)) return held;
    std::shared_ptr<const SpriteAtlas> atlas = SpriteAtlas::FromImageBytes(key, bytes);
    if (!atlas) return nullptr;
    // Capacity is at least 1, so the trim below never drops the atlas just added.
    entries_.emplace_front(key, atlas);
    while (entries_.size() > capacity_) entries_.pop_back();
    return atlas;
}

}  // namespace tw
