/*
 * Records a frame's draws, pairs them with the previous frame's and works out which rectangles to
 * draw again. A frame runs as Begin, an Add per draw, Compare, then End; after a false Begin there
 * is no texture to draw into or to End. Add packs every payload into one byte buffer and gives the
 * op an offset and a hash, which Same uses when Match pairs the two lists. End swaps list and
 * buffer together, because the offsets mean nothing without their own buffer.
 */
#include "engine/renderer_damage.h"

#include <algorithm>
#include <cstring>

#include "engine/log.h"
#include "engine/texture_versions.h"

namespace tw {

namespace {

// Past this many edits between the lists the frame is drawn whole: pairing
// them up costs more than it saves.
constexpr int kMaxEdits = 256;

// Widened first: 65536 x 65536 would not fit an int.
long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Shared edges count as inside, so a box equal to the outer one is contained.
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Adds the box to disjoint rectangles, keeping them disjoint and few:
// overlapping ones (or ones whose union wastes nothing) become one, and
// past the limit the pair that grows least is merged.
void AddBox(std::vector<SDL_Rect>& rects, const SDL_Rect& box) {
    if (box.w <= 0 || box.h <= 0) return;
    rects.push_back(box);
    for (;;) {
        bool merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                const SDL_Rect u = Union(rects[i], rects[j]);
                // Two 10 x 10 boxes side by side have a union of 200, equal to their sum, so they
                // join without adding a pixel.
                if (SDL_HasIntersection(&rects[i], &rects[j]) || Area(u) <= Area(rects[i]) + Area(rects[j])) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        // The union may now touch a rectangle already passed over, so the search starts again.
        // Every round removes one rectangle, which ends the loop.
        if (merged) continue;
        if (rects.size() <= RendererDamage::kMaxRects) return;
        size_t bi = 0, bj = 1;
        // Works as "none yet", because pairs with zero or negative growth were already merged
        // above.
        long long least = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const long long growth = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (least < 0 || growth < least) {
                    least = growth;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

// FNV-1a, with the running value passed in so that several fields can be chained into one hash.
uint64_t Hash(const void* bytes, size_t size, uint64_t h) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

}  // namespace

RendererDamage::~RendererDamage() = default;

bool RendererDamage::Begin(SDL_Renderer* target, int width, int height, Uint32 format, SDL_Color clear) {
    // A resize goes through Drop, which clears asked_ as well, so this call returns false and the
    // next one makes the new texture.
    if (texture_ && (width != width_ || height != height_ || format != format_)) Drop();
    if (!texture_) {
        // Made the frame after it is first asked for: the first frame (a
        // screen opening, the heaviest) does not pay for it too.
        if (unavailable_ || !asked_) {
            asked_ = true;
            return false;
        }
        texture_ = SDL_CreateTexture(target, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!texture_) {
            unavailable_ = true;
            Log::Warning("Renderer: no texture to keep the last frame in (", SDL_GetError(), "); every frame drawn whole");
            return false;
        }
        width_ = width;
        height_ = height;
        format_ = format;
        kept_ = false;
    }
    if (SDL_SetRenderTarget(target, texture_) != 0) {
        Log::Warning("Renderer: cannot draw into the kept frame (", SDL_GetError(), "); every frame drawn whole");
        Drop();
        // Set after Drop, which would otherwise clear it and let the next frames try again.
        unavailable_ = true;
        return false;
    }
    // Pixels no draw covers show the clear colour, so a change of it alters places no box accounts
    // for.
    trusted_ = kept_ && clear.r == clear_.r && clear.g == clear_.g && clear.b == clear_.b && clear.a == clear_.a;
    clear_ = clear;
    ops_.clear();
    payload_.clear();
    return true;
}

void RendererDamage::Add(Op op, const void* payload, size_t bytes) {
    // An offset rather than a pointer, since the buffer may move as it grows.
    op.payloadAt = payload_.size();
    op.payloadBytes = bytes;
    if (bytes > 0) {
        const auto* p = static_cast<const uint8_t*>(payload);
        payload_.insert(payload_.end(), p, p + bytes);
    }
    uint64_t h = Hash(payload, bytes, 0xcbf29ce484222325ull);
    h = Hash(&op.texture, sizeof op.texture, h);
    h = Hash(&op.version, sizeof op.version, h);
    // The clip is left out of the hash, so Same has to compare it separately.
    op.hash = h ^ (static_cast<uint64_t>(op.kind) << 56);
    ops_.push_back(op);
}

bool RendererDamage::Same(const Op& a, const std::vector<uint8_t>& payloadA, const Op& b,
                          const std::vector<uint8_t>& payloadB) const {
    // The hash turns away most unequal draws cheaply; the byte comparison below still decides, so
    // a collision cannot pair two different draws.
    if (a.hash != b.hash || a.kind != b.kind || a.texture != b.texture || a.version != b.version ||
        a.clipped != b.clipped || a.payloadBytes != b.payloadBytes)
        return false;
    if (a.clipped && (a.clip.x != b.clip.x || a.clip.y != b.clip.y || a.clip.w != b.clip.w || a.clip.h != b.clip.h))
        return false;
    return a.payloadBytes == 0 ||
           std::memcmp(payloadA.data() + a.payloadAt, payloadB.data() + b.payloadAt, a.payloadBytes) == 0;
}

// Strips the equal draws at both ends, then searches for the fewest edits between them. Whatever
// stays false in oldMatched vanished, and in newMatched appeared; a draw that changed is unmatched
// in both.
bool RendererDamage::Match(std::vector<bool>& oldMatched, std::vector<bool>& newMatched) const {
    const size_t n = lastOps_.size(), m = ops_.size();
    oldMatched.assign(n, false);
    newMatched.assign(m, false);
    auto same = [&](size_t i, size_t j) { return Same(lastOps_[i], lastPayload_, ops_[j], payload_); };
    size_t head = 0;
    while (head < n && head < m && same(head, head)) oldMatched[head] = newMatched[head] = true, ++head;
    size_t endOld = n, endNew = m;
    // Stopping at head keeps a draw from being paired twice when one list is a shortened form of
    // the other.
    while (endOld > head && endNew > head && same(endOld - 1, endNew - 1)) {
        --endOld;
        --endNew;
        oldMatched[endOld] = newMatched[endNew] = true;
    }
    // Between the common ends, the shortest edit (Myers): the frontier's
    // furthest x on each diagonal k = x - y, kept per step to walk back.
    const int rows = static_cast<int>(endOld - head), cols = static_cast<int>(endNew - head);
    // Only additions or only removals remain. Old A B C against new A C leaves just B, unmatched.
    if (rows == 0 || cols == 0) return true;
    const int maxEdits = std::min(rows + cols, kMaxEdits);
    const int offset = maxEdits + 1;
    // Diagonals run from -maxEdits to maxEdits and each reads a neighbour on either side, so 4
    // edits need indices 0 to 10 around offset 5.
    std::vector<int> v(static_cast<size_t>(2 * maxEdits + 3), 0);
    std::vector<std::vector<int>> trace;
    // Picks the neighbour a step came from: true is diagonal k + 1, taking in a new draw with x
    // unchanged; false is k - 1, skipping an old draw. The walk back must choose by the same rule
    // to retrace the path.
    auto fromAbove = [&](const std::vector<int>& at, int d, int k) {
        return k == -d || (k != d && at[static_cast<size_t>(offset + k - 1)] < at[static_cast<size_t>(offset + k + 1)]);
    };
    for (int d = 0; d <= maxEdits; ++d) {
        // The frontier as it stood before step d, which is what the walk back needs to find where
        // that step started.
        trace.push_back(v);
        // Step d writes only diagonals of its own parity and reads those of the other, so v can be
        // updated in place.
        for (int k = -d; k <= d; k += 2) {
            int x = fromAbove(v, d, k) ? v[static_cast<size_t>(offset + k + 1)] : v[static_cast<size_t>(offset + k - 1)] + 1;
            int y = x - k;
            while (x < rows && y < cols && same(head + static_cast<size_t>(x), head + static_cast<size_t>(y))) ++x, ++y;
            v[static_cast<size_t>(offset + k)] = x;
            if (x < rows || y < cols) continue;
            // Walked back, each step's diagonal run is a run of equal draws.
            for (int back = d; back >= 0; --back) {
                const std::vector<int>& before = trace[static_cast<size_t>(back)];
                const int kk = x - y;
                int px = 0, py = 0;
                if (back > 0) {
                    const int pk = fromAbove(before, back, kk) ? kk + 1 : kk - 1;
                    px = before[static_cast<size_t>(offset + pk)];
                    py = px - pk;
                }
                while (x > px && y > py) {
                    --x;
                    --y;
                    oldMatched[head + static_cast<size_t>(x)] = newMatched[head + static_cast<size_t>(y)] = true;
                }
                x = px;
                y = py;
            }
            return true;
        }
    }
    return false;
}

RendererDamage::Plan RendererDamage::Compare() const {
    Plan plan;
    // A default plan is whole, so each early return here asks for a full redraw.
    if (!trusted_) return plan;
    std::vector<bool> oldMatched, newMatched;
    if (!Match(oldMatched, newMatched)) return plan;
    plan.whole = false;
    for (size_t i = 0; i < lastOps_.size(); ++i)
        if (!oldMatched[i]) AddBox(plan.rects, lastOps_[i].box);
    for (size_t j = 0; j < ops_.size(); ++j)
        if (!newMatched[j]) AddBox(plan.rects, ops_[j].box);
    // A draw that is exact only drawn whole lies wholly inside or outside.
    for (int round = 0;; ++round) {
        bool grown = false;
        for (const Op& op : ops_) {
            if (op.exactInPart) continue;
            for (const SDL_Rect& r : plan.rects)
                if (SDL_HasIntersection(&op.box, &r) && !Contains(r, op.box)) {
                    AddBox(plan.rects, op.box);
                    grown = true;
                    // AddBox may have reallocated or erased from the vector being iterated, so the
                    // loop must stop here.
                    break;
                }
        }
        if (!grown) break;
        if (round == 8) {
            plan = {};
            return plan;
        }
    }
    long long area = 0;
    for (const SDL_Rect& r : plan.rects) area += Area(r);
    // Measured after the growth above, as that can only add area. On a 1000 x 800 target 700000
    // damaged pixels are drawn whole and 600000 are not.
    if (static_cast<double>(area) > kWholeShare * static_cast<double>(width_) * height_) plan = {};
    return plan;
}

void RendererDamage::End(SDL_Renderer* target) {
    SDL_SetRenderTarget(target, nullptr);
    // Without blending the copy replaces the target's pixels, alpha included, instead of mixing
    // with what was there.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(target, texture_, nullptr, nullptr);
    // From here Ops() returns the older list, until the next Begin empties it and reuses its
    // storage.
    ops_.swap(lastOps_);
    payload_.swap(lastPayload_);
    kept_ = true;
}

void RendererDamage::Drop() {
    TextureVersions::Destroy(texture_);
    texture_ = nullptr;
    width_ = height_ = 0;
    // Clearing unavailable_ allows another attempt at a texture, and clearing asked_ puts that off
    // to the second Begin from now.
    kept_ = trusted_ = unavailable_ = asked_ = false;
    ops_.clear();
    lastOps_.clear();
    payload_.clear();
    lastPayload_.clear();
}

}  // namespace tw
