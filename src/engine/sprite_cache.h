#pragma once
// Sprites made from image bytes (downloaded icons), kept by key so a second
// use decodes nothing. The cache holds at most its capacity; the least
// recently used atlas is dropped first, while whoever still draws it keeps
// its own share.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/sprite_atlas.h"

namespace tw {

class SpriteCache {
public:
    explicit SpriteCache(size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

    // The one-sprite atlas of key, decoded from bytes unless it is held;
    // nullptr (logged) when the bytes are no image.
    std::shared_ptr<const SpriteAtlas> FromBytes(const std::string& key, std::string_view bytes);
    // The held atlas of key, or nullptr.
    std::shared_ptr<const SpriteAtlas> Find(std::string_view key);

    size_t Size() const { return entries_.size(); }
    size_t Capacity() const { return capacity_; }
    void Clear() { entries_.clear(); }

private:
    size_t capacity_;
    // Most recently used first.
    std::list<std::pair<std::string, std::shared_ptr<const SpriteAtlas>>> entries_;
};

}  // namespace tw
