/*
 * Keeps a map from key to slot beside a list of keys in order of use, each slot holding the
 * iterator of its own key in that list. The two must change together, and bytes_ with them, since
 * Trim looks up the list's last key in the map without checking that it is there.
 */
#include "engine/renderer_cache.h"

#include "engine/texture_versions.h"

namespace tw {

const RendererCache::Entry* RendererCache::Find(const std::string& key, uint64_t frame) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    Slot& slot = it->second;
    slot.lastUsed = frame;
    // Splicing moves the node without copying it, so slot.order stays valid.
    order_.splice(order_.begin(), order_, slot.order);
    return &slot.entry;
}

const RendererCache::Entry* RendererCache::Insert(const std::string& key, const Entry& entry, uint64_t frame) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Replaced: the old texture goes now, it was not drawn from this frame.
        bytes_ -= it->second.bytes;
        TextureVersions::Destroy(it->second.entry.texture);
        order_.erase(it->second.order);
        entries_.erase(it);
    }
    order_.push_front(key);
    // Widened before multiplying so large sizes cannot overflow int; 256 x 64 counts as 65536
    // bytes.
    Slot slot{entry, static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4, frame, order_.begin()};
    bytes_ += slot.bytes;
    return &entries_.emplace(key, slot).first->second.entry;
}

void RendererCache::Trim(uint64_t frame) {
    while (bytes_ > budget_ && !order_.empty()) {
        auto it = entries_.find(order_.back());
        // Can leave the cache over budget until a later frame.
        if (it->second.lastUsed == frame) break;  // the rest is newer still
        bytes_ -= it->second.bytes;
        TextureVersions::Destroy(it->second.entry.texture);
        entries_.erase(it);
        order_.pop_back();
    }
}

void RendererCache::Clear() {
    for (auto& [key, slot] : entries_) TextureVersions::Destroy(slot.entry.texture);
    entries_.clear();
    order_.clear();
    bytes_ = 0;
}

}  // namespace tw
