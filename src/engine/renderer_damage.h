#pragma once
// The last frame a software target drew, kept so that the next one is drawn
// again only where it differs. Frames are drawn into a texture of the
// target's size and copied whole onto the target (after a present a
// window's back buffer holds nothing to build on). Each frame's final list
// of draws (fills, copies and runs of triangles, each with its texture and
// that texture's version, its clip, and everything it draws with) is
// compared with the last frame's in order: what appeared, vanished or
// changed is damage, its boxes old and new, gathered into a few disjoint
// rectangles. A pixel outside them meets the same draws in the same order
// over the same clear colour, so it already shows what this frame would.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tw {

class RendererDamage {
public:
    // One draw of the frame, as its caller will draw it again.
    struct Op {
        uint8_t kind = 0;  // the caller's
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;  // the texture's (TextureVersions)
        bool clipped = false;
        SDL_Rect clip{};
        SDL_Rect box{};  // every pixel it may touch, clip and target included
        // Drawn clipped to part of its box it draws those pixels as it does
        // drawn whole (a copy at its own size, a fill); a scaled copy or a
        // triangle samples from where its clipped part starts, so it is
        // redrawn whole or not at all.
        bool exactInPart = true;
        size_t first = 0;  // the caller's (where its vertices are)
        uint64_t hash = 0;
        size_t payloadAt = 0, payloadBytes = 0;
    };
    // Where to draw again: the whole target, or these disjoint rectangles
    // (none: nothing changed).
    struct Plan {
        bool whole = true;
        std::vector<SDL_Rect> rects;
    };
    // Past this share of the target the change is drawn whole.
    static constexpr double kWholeShare = 0.85;
    // At most this many rectangles; more are merged.
    static constexpr size_t kMaxRects = 6;

    RendererDamage() = default;
    ~RendererDamage();
    RendererDamage(const RendererDamage&) = delete;
    RendererDamage& operator=(const RendererDamage&) = delete;

    // Makes the kept frame's texture (width x height in the target's own
    // format) the render target and starts a new list. False, with nothing
    // changed, when there is no such texture to be had (nor on the first
    // call: it is made on the next).
    bool Begin(SDL_Renderer* target, int width, int height, Uint32 format, SDL_Color clear);
    // Whether the kept pixels are the last frame's, drawn the same way
    // (same size, format and clear colour, nothing since that spoils them).
    bool Trusted() const { return trusted_; }
    void Add(Op op, const void* payload, size_t bytes);
    const std::vector<Op>& Ops() const { return ops_; }
    const void* Payload(const Op& op) const { return payload_.data() + op.payloadAt; }
    // Where this frame's list differs from the last one's.
    Plan Compare() const;
    // The render target back to the target itself, the frame copied onto it
    // whole, and this frame's list kept as the last.
    void End(SDL_Renderer* target);
    // Nothing kept can be built on (its texture goes too): before the
    // SDL_Renderer goes, or when something drew on the kept frame.
    void Drop();
    size_t Bytes() const { return static_cast<size_t>(width_) * height_ * 4; }

private:
    bool Same(const Op& a, const std::vector<uint8_t>& payloadA, const Op& b, const std::vector<uint8_t>& payloadB) const;
    // Pairs of equal draws, old and new, in order in both lists; false when
    // the lists differ too much to pair up cheaply.
    bool Match(std::vector<bool>& oldMatched, std::vector<bool>& newMatched) const;

    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
    SDL_Color clear_{};
    bool kept_ = false;    // texture_ holds the last frame
    bool unavailable_ = false;  // no texture could be made: not tried again until Drop
    bool asked_ = false;        // Begin was called without a texture
    bool trusted_ = false;
    std::vector<Op> ops_, lastOps_;
    std::vector<uint8_t> payload_, lastPayload_;
};

}  // namespace tw
