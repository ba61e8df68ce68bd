#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstring>
#include <numbers>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/component_roles.h"
#include "engine/device.h"
#include "engine/font_cache.h"
#include "engine/image.h"
#include "engine/image_mesh.h"
#include "engine/layout_rebuilder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scroll_rect.h"
#include "engine/sprite.h"
#include "engine/sprite_atlas.h"
#include "engine/text.h"
#include "engine/texture_versions.h"

namespace tw {

namespace {

// Glyph pictures not baked from for this many frames are let go: a baked
// text needs them again only when it changes (a fade of its outline bakes
// it anew every frame).
constexpr uint64_t kGlyphFrames = 30;

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Grey(Color c) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
    return out;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Disjoint rectangles less one more: each it cuts leaves up to four bands.
void SubtractRect(std::vector<SDL_Rect>& parts, const SDL_Rect& cut) {
    for (size_t i = parts.size(); i-- > 0;) {
        const SDL_Rect p = parts[i];
        SDL_Rect in{};
        if (!SDL_IntersectRect(&p, &cut, &in)) continue;
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
        if (in.y > p.y) parts.push_back({p.x, p.y, p.w, in.y - p.y});
        if (in.y + in.h < p.y + p.h) parts.push_back({p.x, in.y + in.h, p.w, p.y + p.h - in.y - in.h});
        if (in.x > p.x) parts.push_back({p.x, in.y, in.x - p.x, in.h});
        if (in.x + in.w < p.x + p.w) parts.push_back({in.x + in.w, in.y, p.x + p.w - in.x - in.w, in.h});
    }
}

// Marks a cached texture whose pixels are all opaque (its user data).
char kOpaque;

// SDL's own blend of a translucent fill over an opaque colour.
SDL_Color BlendOver(SDL_Color under, SDL_Color over) {
    auto mul = [](unsigned a, unsigned b) { return static_cast<unsigned>(a * b / 255); };
    auto channel = [&](Uint8 d, Uint8 src) {
        return static_cast<Uint8>(mul(src, over.a) + mul(255u - over.a, d));
    };
    return {channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b), 255};
}

// A software target's own pixel format: its window surface's; a surface
// drawn on without a window does not tell, and is taken to be ARGB.
Uint32 TargetFormatOf(SDL_Renderer* target) {
    SDL_Window* window = SDL_RenderGetWindow(target);
    const SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    return surface ? surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

// The format a software target's cached pictures are kept in: the target's
// own channel order, so SDL copies them with its fastest blit, but always
// with alpha. A window surface often has none (XRGB under X11), and a
// picture kept in it would lose its transparency.
Uint32 CacheFormatFor(Uint32 format) {
    switch (format) {
        case SDL_PIXELFORMAT_XBGR8888:
        case SDL_PIXELFORMAT_ABGR8888: return SDL_PIXELFORMAT_ABGR8888;
        case SDL_PIXELFORMAT_RGBX8888:
        case SDL_PIXELFORMAT_RGBA8888: return SDL_PIXELFORMAT_RGBA8888;
        case SDL_PIXELFORMAT_BGRX8888:
        case SDL_PIXELFORMAT_BGRA8888: return SDL_PIXELFORMAT_BGRA8888;
        default: return SDL_PIXELFORMAT_ARGB8888;
    }
}

// The pixels vertices reach, a pixel more each way (SDL rounds).
SDL_Rect VerticesBox(const SDL_Vertex* v, size_t count) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
            static_cast<int>(std::ceil(x1) - std::floor(x0)) + 2, static_cast<int>(std::ceil(y1) - std::floor(y0)) + 2};
}

// Whether a mesh is one quad showing its whole sprite (its corners' uvs 0 or 1).
bool SimpleQuad(const std::vector<ImageMesh::Vertex>& mesh) {
    return std::all_of(mesh.begin(), mesh.end(), [](const ImageMesh::Vertex& v) {
        return (v.uv.x == 0 || v.uv.x == 1) && (v.uv.y == 0 || v.uv.y == 1);
    });
}

// Cache keys: readable text, built in one scratch string without allocating.
void Append(std::string& key, long long v) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    key.append(buffer, end);
    key.push_back('|');
}
void Append(std::string& key, const std::string& text) {
    key.append(text);
    key.push_back('|');
}
void Append(std::string& key, SDL_Color c) {
    Append(key, static_cast<long long>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a);
}

// A node's rectangle about its own pivot, in its own units.
Rect LocalRect(const RectTransform& t) {
    Vector2 size = t.RectSize();
    return {-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
}

}  // namespace

Renderer::Affine Renderer::Affine::Then(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
            a * m.e + c * m.f + e, b * m.e + d * m.f + f};
}

Renderer::~Renderer() { ClearCaches(); }

size_t Renderer::CacheBytes() const {
    return texts_.Bytes() + sprites_.Bytes() + greyPages_.Bytes() + glyphBytes_ +
           static_cast<size_t>(dimmed_.width) * dimmed_.height * 4 + damage_.Bytes();
}

void Renderer::ClearCaches() {
    DropDimmed();
    damage_.Drop();
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
    scratchWidth_ = scratchHeight_ = 0;
    seen_.clear();
    lastDimmer_ = nullptr;
    glyphs_.clear();
    glyphBytes_ = 0;
    texts_.Clear();
    sprites_.Clear();
    greyPages_.Clear();
}

SDL_Texture* Renderer::GreyPage(const SpriteAtlas& atlas, int page) {
    key_.clear();
    Append(key_, static_cast<long long>(atlas.Serial()));
    Append(key_, static_cast<long long>(atlas.PixelVersion()));
    Append(key_, page);
    if (const RendererCache::Entry* hit = greyPages_.Find(key_, frame_)) return hit->texture;
    SDL_Texture* texture = nullptr;
    const SDL_Surface* source = atlas.PageSurface(page);
    SDL_Surface* grey = source ? SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(source), SDL_PIXELFORMAT_RGBA32, 0)
                               : nullptr;
    if (grey) {
        SDL_LockSurface(grey);
        for (int y = 0; y < grey->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(grey->pixels) + y * grey->pitch);
            for (int x = 0; x < grey->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x], grey->format, &r, &g, &b, &a);
                const Uint8 l = RendererPixels::Luminance(r, g, b);
                row[x] = SDL_MapRGBA(grey->format, l, l, l, a);
            }
        }
        SDL_UnlockSurface(grey);
        texture = SDL_CreateTextureFromSurface(target_, grey);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(grey);
    }
    RendererCache::Entry entry;
    entry.texture = texture;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &entry.width, &entry.height);
    else Log::Warning("Renderer: no grey copy of atlas '", atlas.Name(), "' page ", page, "; drawn in colour");
    return greyPages_.Insert(key_, entry, frame_)->texture;
}

void Renderer::ScaleBudgets(int width, int height) {
    const double share = std::clamp(static_cast<double>(width) * height / (1080.0 * 1920.0), 0.25, 2.0);
    texts_.SetBudget(static_cast<size_t>(static_cast<double>(kTextCacheBytes) * share));
    sprites_.SetBudget(static_cast<size_t>(static_cast<double>(kSpriteCacheBytes) * share));
}

void Renderer::DrawFrame(Node& root, SDL_Renderer* target, Color clear) {
    clearPending_ = true;
    clearColor_ = ToSdl(clear);
    framing_ = true;
    Draw(root, target);
    framing_ = false;
    ClearIfPending();  // when Draw stopped before drawing
}

void Renderer::ClearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    // Only what no large opaque rectangle of the frame covers: whatever
    // lies under one is drawn over anyway. Small ones are left out; they
    // would cut the clear into many pieces for little.
    const int w = targetWidth_, h = screenHeight_;
    std::vector<PixelBox>& covers = covers_;
    covers.clear();
    const long long large = static_cast<long long>(w) * h / 256;
    for (size_t b = 0; b < batches_.size(); ++b) {
        const Batch& batch = batches_[b];
        if (batch.clipped) continue;
        const bool opaqueTexture = batch.texture && SDL_GetTextureUserData(batch.texture) == &kOpaque;
        if (batch.texture && !opaqueTexture) continue;
        for (size_t i = batch.firstPiece; i < batch.endPiece; ++i) {
            const std::optional<RectDraw>& r = rects_[i];
            if (!r || r->color.a != 255) continue;
            PixelBox box = FillBox(r->dst);
            box.x0 = std::max(box.x0, 0);
            box.y0 = std::max(box.y0, 0);
            box.x1 = std::min(box.x1, w);
            box.y1 = std::min(box.y1, h);
            if (static_cast<long long>(box.x1 - box.x0) * (box.y1 - box.y0) >= large) covers.push_back(box);
        }
    }
    std::vector<SDL_Rect>& uncovered = uncovered_;
    uncovered.clear();
    // Scaled or offset, rectangles are not pixels: all of it then.
    if (covers.empty() || !plainPixels_) {
        uncovered.push_back({0, 0, w, h});
    } else {
        // Bands between the covers' top and bottom edges; in each, the
        // spans no cover crosses whole.
        std::vector<int> ys{0, h};
        for (const PixelBox& c : covers) {
            ys.push_back(c.y0);
            ys.push_back(c.y1);
        }
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
        std::vector<std::pair<int, int>> spans;
        for (size_t k = 0; k + 1 < ys.size(); ++k) {
            const int y0 = ys[k], y1 = ys[k + 1];
            if (y0 < 0 || y1 > h || y1 <= y0) continue;
            spans.clear();
            for (const PixelBox& c : covers)
                if (c.y0 <= y0 && c.y1 >= y1) spans.push_back({c.x0, c.x1});
            std::sort(spans.begin(), spans.end());
            int x = 0;
            auto open = [&](int from, int to) {
                if (to <= from) return;
                // Grown from the band above when it is the same span.
                for (SDL_Rect& r : uncovered)
                    if (r.x == from && r.w == to - from && r.y + r.h == y0) {
                        r.h += y1 - y0;
                        return;
                    }
                uncovered.push_back({from, y0, to - from, y1 - y0});
            };
            for (auto [from, to] : spans) {
                open(x, from);
                x = std::max(x, to);
            }
            open(x, w);
        }
    }
    if (uncovered.empty()) return;
    ApplyClip(false, {});
    SDL_SetRenderDrawColor(target_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    stats_.cleared = true;
    if (uncovered.size() == 1 && uncovered[0].w == w && uncovered[0].h == h) {
        SDL_RenderClear(target_);
        return;
    }
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& r : uncovered)
        FillRect({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)});
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

void Renderer::NoteDrawn() {
    const size_t first = lastAdded_;
    if (!softwareTarget_ || first >= vertices_.size()) return;
    float x0 = vertices_[first].position.x, x1 = x0, y0 = vertices_[first].position.y, y1 = y0;
    for (size_t i = first + 1; i < vertices_.size(); ++i) {
        x0 = std::min(x0, vertices_[i].position.x);
        x1 = std::max(x1, vertices_[i].position.x);
        y0 = std::min(y0, vertices_[i].position.y);
        y1 = std::max(y1, vertices_[i].position.y);
    }
    // A pixel more each way than the vertices reach: SDL rounds.
    drawn_.push_back({static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                      static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1, false, {}});
}

Renderer::PixelBox Renderer::FillBox(const SDL_FRect& r) {
    // The pixels SDL fills: it truncates each of x, y, w and h.
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    return {x, y, x + std::max(static_cast<int>(r.w), 1), y + std::max(static_cast<int>(r.h), 1), false, {}};
}

const Renderer::PixelBox* Renderer::Beneath(const PixelBox& box) const {
    // The latest draw beneath decides: an opaque fill or picture that holds
    // the whole box; anything else beneath, or nothing, leaves the fill to
    // blend on the target.
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
        const PixelBox& d = *it;
        if (d.x1 <= box.x0 || box.x1 <= d.x0 || d.y1 <= box.y0 || box.y1 <= d.y0) continue;
        if (!(d.opaquePlain || d.picture) || box.x0 < d.x0 || box.x1 > d.x1 || box.y0 < d.y0 || box.y1 > d.y1)
            return nullptr;
        return &d;
    }
    return nullptr;
}

const RendererCache::Entry* Renderer::BlendedPicture(const PixelBox& under, const PixelBox& box, SDL_Color c) {
    const Sprite& sprite = *under.picture;
    SpriteKey(sprite, under.grey);
    Append(key_, under.pictureWidth);
    Append(key_, under.pictureHeight);
    Append(key_, box.x0 - under.x0);
    Append(key_, box.y0 - under.y0);
    Append(key_, box.x1 - box.x0);
    Append(key_, box.y1 - box.y0);
    Append(key_, c);
    key_.push_back('b');
    if (const RendererCache::Entry* hit = sprites_.Find(key_, frame_)) return hit;
    const SDL_Surface* page = sprite.atlas->PageSurface(sprite.page);
    SurfacePtr whole = page ? RendererPixels::Scale(*page, sprite.rect, under.pictureWidth, under.pictureHeight, under.grey)
                            : nullptr;
    if (!whole) return nullptr;
    SurfacePtr part = RendererPixels::Crop(*whole, {box.x0 - under.x0, box.y0 - under.y0, box.x1 - box.x0, box.y1 - box.y0});
    if (!part) return nullptr;
    for (int y = 0; y < part->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(part->pixels) + y * part->pitch);
        for (int x = 0; x < part->w; ++x) {
            SDL_Color p;
            SDL_GetRGBA(row[x], part->format, &p.r, &p.g, &p.b, &p.a);
            p = BlendOver(p, c);
            row[x] = SDL_MapRGBA(part->format, p.r, p.g, p.b, 255);
        }
    }
    RendererCache::Entry entry;
    entry.texture = CachedTexture(*part);
    if (!entry.texture) return nullptr;
    SDL_SetTextureUserData(entry.texture, &kOpaque);
    entry.width = part->w;
    entry.height = part->h;
    entry.opaque = true;
    ++stats_.bakedTextures;
    return sprites_.Insert(key_, entry, frame_);
}

void Renderer::Draw(Node& root, SDL_Renderer* target) {
    if (!target) return;
    if (target != target_) {
        ClearCaches();
        target_ = target;
        SDL_RendererInfo info{};
        softwareTarget_ = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        targetFormat_ = softwareTarget_ ? TargetFormatOf(target) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
        cacheFormat_ = softwareTarget_ ? CacheFormatFor(targetFormat_) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    }
    // Rectangles may be cut on pixel columns only when units are pixels.
    float scaleX = 1, scaleY = 1;
    SDL_Rect viewport{};
    SDL_RenderGetScale(target, &scaleX, &scaleY);
    SDL_RenderGetViewport(target, &viewport);
    plainPixels_ = scaleX == 1 && scaleY == 1 && viewport.x == 0 && viewport.y == 0;
    ++frame_;
    stats_ = {};
    drawn_.clear();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(target, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Warning("Renderer: target has no size: ", SDL_GetError());
        return;
    }
    if (screenBudgets_ && (w != targetWidth_ || h != screenHeight_)) ScaleBudgets(w, h);
    screenHeight_ = h;
    targetWidth_ = w;
    Vector2 screen{static_cast<float>(w), static_cast<float>(h)};
    // What is drawn is what the pointer hits: the target is the drawing area.
    if (Canvas::ScreenSize() != screen) Device::SetScreenSize(w, h);

    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(target, nullptr);
    appliedClipped_ = false;
    clipNodes_.clear();
    Context ctx;
    ctx.scale = 0;  // nothing draws until a canvas says how
    Visit(root, ctx, clipNodes_);
    Submit();
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);  // opaque fills turn it off
    EvictUnused();
    texts_.Trim(frame_);
    sprites_.Trim(frame_);
    greyPages_.Trim(frame_);
    SpriteAtlas::TrimPages();
    stats_.cachedTextures = static_cast<int>(texts_.Count() + sprites_.Count());
}

void Renderer::Visit(Node& node, Context ctx, std::vector<const Node*>& clipNodes) {
    if (!node.ActiveSelf()) return;
    using R = ComponentRoles;
    RectTransform& t = node.Transform();
    const uint32_t roles = node.Roles();
    if (Canvas* canvas = R::FirstEnabled<Canvas>(node, R::kCanvas)) {
        LayoutRebuilder::Rebuild(node);
        ctx.scale = canvas->ScaleFactor();
        Vector2 size = canvas->Size();
        ctx.toCanvas = {1, 0, 0, 1, size.x * t.pivot.x, size.y * t.pivot.y};
    } else if (ctx.scale > 0 && node.Parent()) {
        // The parent's units to this node's: to its pivot, turned, scaled.
        Rect local = t.LocalRectIn(LocalRect(node.Parent()->Transform()));
        Vector2 pivot{local.x + local.width * t.pivot.x, local.y + local.height * t.pivot.y};
        float cs = 1, sn = 0;
        if (t.localRotationZ != 0) {
            float rad = t.localRotationZ * std::numbers::pi_v<float> / 180;
            cs = std::cos(rad);
            sn = std::sin(rad);
        }
        float sx = t.localScale.x, sy = t.localScale.y;
        ctx.toCanvas = ctx.toCanvas.Then({cs * sx, sn * sx, -sn * sy, cs * sy, pivot.x, pivot.y});
        const Affine& m = ctx.toCanvas;
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;  // scaled to nothing
    }
    if (roles & (R::kCanvasGroup | R::kScrollRect)) {
        for (auto& c : node.Components()) {
            if (!c->Enabled()) continue;
            if (c->Roles() & R::kCanvasGroup) ctx.alpha *= static_cast<const CanvasGroup*>(c.get())->alpha;
            if (c->Roles() & R::kScrollRect)
                if (Node* v = static_cast<const ScrollRect*>(c.get())->ClipNode()) clipNodes.push_back(v);
        }
    }
    if (ctx.alpha <= 0) return;
    if (ctx.scale > 0) {
        if (roles & (R::kImage | R::kText)) {
            for (auto& c : node.Components()) {
                if (!c->Enabled()) continue;
                if (c->Roles() & R::kImage)
                    DrawImage(*static_cast<const Image*>(c.get()), ctx);
                else if (c->Roles() & R::kText)
                    DrawText(*static_cast<const Text*>(c.get()), ctx);
            }
        }
        if (!clipNodes.empty() && std::find(clipNodes.begin(), clipNodes.end(), &node) != clipNodes.end()) {
            const Rect& r = t.worldRect;
            float x0 = std::min(r.x, r.xMax()) * ctx.scale, x1 = std::max(r.x, r.xMax()) * ctx.scale;
            float y0 = screenHeight_ - std::max(r.y, r.yMax()) * ctx.scale;
            float y1 = screenHeight_ - std::min(r.y, r.yMax()) * ctx.scale;
            SDL_Rect own{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                         static_cast<int>(std::ceil(x1) - std::floor(x0)), static_cast<int>(std::ceil(y1) - std::floor(y0))};
            ctx.clip = ctx.clipped ? Intersect(ctx.clip, own) : own;
            ctx.clipped = true;
        }
    }
    for (auto& child : node.Children()) Visit(*child, ctx, clipNodes);
}

SDL_Vertex Renderer::Vertex(const Context& ctx, Vector2 local, SDL_Color color, SDL_FPoint uv) const {
    Vector2 p = ctx.toCanvas.Apply(local);
    return {{p.x * ctx.scale, screenHeight_ - p.y * ctx.scale}, color, uv};
}

void Renderer::DrawImage(const Image& image, const Context& ctx) {
    Color color = image.TintedColor();
    color.a *= ctx.alpha;
    if (color.a <= 0) return;
    if (image.greyscale) color = Grey(color);
    const RectTransform& t = image.Transform();
    Rect drawn = image.DrawnRect(LocalRect(t), t.pivot);
    ImageMesh::Build(image, drawn, mesh_);
    if (mesh_.empty()) return;
    SDL_Color c = ToSdl(color);
    const Sprite* sprite = image.sprite;
    if (sprite && sprite->atlas && (DrawCachedSprite(image, ctx, c) || DrawTurnedSprite(image, ctx, c))) return;
    // The sprite's part of its atlas page, in texture coordinates.
    SDL_Texture* texture = nullptr;
    SDL_FRect uv{0, 0, 1, 1};
    if (sprite && sprite->atlas) {
        const SDL_Point page = sprite->atlas->PageSize(sprite->page);
        if (image.greyscale) texture = GreyPage(*sprite->atlas, sprite->page);
        if (!texture) texture = sprite->atlas->Texture(target_, sprite->page);
        if (texture && page.x > 0 && page.y > 0)
            uv = {static_cast<float>(sprite->rect.x) / page.x, static_cast<float>(sprite->rect.y) / page.y,
                  static_cast<float>(sprite->rect.w) / page.x, static_cast<float>(sprite->rect.h) / page.y};
        else
            texture = nullptr;
    }
    const bool upright = ctx.toCanvas.b == 0 && ctx.toCanvas.c == 0;
    if (!texture && softwareTarget_ && upright && mesh_.size() == 6) {
        // A plain upright fill. Translucent over nothing but an opaque
        // plain fill it is blended ahead and drawn opaque.
        const SDL_Vertex p0 = Vertex(ctx, mesh_[0].position, c, {}), p2 = Vertex(ctx, mesh_[2].position, c, {});
        PixelBox box = FillBox({std::min(p0.position.x, p2.position.x), std::min(p0.position.y, p2.position.y),
                                std::fabs(p2.position.x - p0.position.x), std::fabs(p2.position.y - p0.position.y)});
        // Only its part on the target is drawn: a fill reaching past the
        // target's sides (the bout's wide floor) lies on what is beneath that part.
        PixelBox shown = box;
        shown.x0 = std::max(shown.x0, 0);
        shown.y0 = std::max(shown.y0, 0);
        shown.x1 = std::min(shown.x1, targetWidth_);
        shown.y1 = std::min(shown.y1, screenHeight_);
        const bool onTarget = shown.x0 < shown.x1 && shown.y0 < shown.y1;
        if (const PixelBox* under = c.a < 255 && onTarget ? Beneath(shown) : nullptr) {
            ++stats_.preblended;
            if (under->picture) {
                if (const RendererCache::Entry* blended = BlendedPicture(*under, shown, c)) {
                    const SDL_FRect at{static_cast<float>(shown.x0), static_cast<float>(shown.y0),
                                       static_cast<float>(shown.x1 - shown.x0), static_cast<float>(shown.y1 - shown.y0)};
                    AddScreenQuad(blended->texture, ctx, at, {255, 255, 255, 255}, {0, 0, 1, 1});
                    drawn_.push_back({shown.x0, shown.y0, shown.x1, shown.y1, false, {}});
                    return;
                }
                --stats_.preblended;
            } else {
                c = BlendOver(under->color, c);
            }
        }
        SDL_Vertex* out = AddVertices(texture, ctx, mesh_.size());
        for (const auto& v : mesh_) *out++ = Vertex(ctx, v.position, c, {});
        pieces_.back().source = &image;
        box.opaquePlain = c.a == 255 && !ctx.clipped;
        box.color = c;
        drawn_.push_back(box);
        return;
    }
    SDL_Vertex* out = AddVertices(texture, ctx, mesh_.size());
    for (const auto& v : mesh_)
        *out++ = Vertex(ctx, v.position, c, {uv.x + v.uv.x * uv.w, uv.y + (1 - v.uv.y) * uv.h});
    // A turned (or sheared) sprite quad that moves: SDL's triangles blend
    // a pixel at a time through a scratch surface; the renderer's own turn
    // samples the page as they do, several times faster.
    if (texture && softwareTarget_ && plainPixels_ && shortcuts_.turnedSprites && !image.greyscale &&
        mesh_.size() == 6 && !upright && SimpleQuad(mesh_)) {
        pieces_.back().turnedPage = sprite->atlas->PageSurface(sprite->page);
        pieces_.back().turnedRect = sprite->rect;
    }
    NoteDrawn();
}

bool Renderer::DrawCachedSprite(const Image& image, const Context& ctx, SDL_Color c) {
    // Upright quads on a software target in plain pixels; the rest (turned,
    // radial fills) samples the atlas page as triangles.
    const Affine& m = ctx.toCanvas;
    if (!softwareTarget_ || !plainPixels_ || m.b != 0 || m.c != 0 || mesh_.size() != 6) return false;
    const RectTransform& t = image.Transform();
    const Rect drawn = image.DrawnRect(LocalRect(t), t.pivot);
    const SDL_Vertex a = Vertex(ctx, {drawn.x, drawn.yMax()}, c, {}), b = Vertex(ctx, {drawn.xMax(), drawn.y}, c, {});
    const bool flipX = b.position.x < a.position.x, flipY = b.position.y < a.position.y;
    const float fx = std::min(a.position.x, b.position.x), fy = std::min(a.position.y, b.position.y);
    // Where and how large SDL would put the copy: it truncates each.
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    const int width = static_cast<int>(std::fabs(b.position.x - a.position.x));
    const int height = static_cast<int>(std::fabs(b.position.y - a.position.y));
    if (width <= 0 || height <= 0) return true;
    // Clipped away whole (a cell scrolled out of view): nothing to make or draw.
    if (const SDL_Rect box{x, y, width, height}; ctx.clipped && !SDL_HasIntersection(&box, &ctx.clip)) return true;
    // Larger than half the budget (a full screen fits): drawn from the page.
    if (static_cast<size_t>(width) * height * 4 > sprites_.Budget() / 2) return false;
    // Tinted, SDL blends a copy several times slower: once the tint holds,
    // the picture is baked in it.
    const SDL_Color asked = c;
    SDL_Color tint{255, 255, 255, 255};
    if (shortcuts_.tintedSprites && (c.r != 255 || c.g != 255 || c.b != 255) &&
        HoldsStill(image, static_cast<size_t>(c.r) << 16 ^ static_cast<size_t>(c.g) << 8 ^ c.b ^
                              static_cast<size_t>(width) << 24 ^ static_cast<size_t>(height) << 44)) {
        tint = {c.r, c.g, c.b, 255};
        c = {255, 255, 255, c.a};
        ++stats_.tintedPictures;
    }
    const RendererCache::Entry* entry = SpriteAt(*image.sprite, image.greyscale, width, height, tint);
    if (!entry || !entry->texture) return true;  // nothing visible
    // The filled part, in the full picture's pixels (y down).
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (const auto& v : mesh_) {
        u0 = std::min(u0, v.uv.x);
        u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y);
        v1 = std::max(v1, v.uv.y);
    }
    int px0 = static_cast<int>(std::lround(u0 * width)), px1 = static_cast<int>(std::lround(u1 * width));
    int py0 = static_cast<int>(std::lround((1 - v1) * height)), py1 = static_cast<int>(std::lround((1 - v0) * height));
    // Cut to the visible box.
    px0 = std::max(px0, entry->offsetX);
    px1 = std::min(px1, entry->offsetX + entry->width);
    py0 = std::max(py0, entry->offsetY);
    py1 = std::min(py1, entry->offsetY + entry->height);
    if (px1 <= px0 || py1 <= py0) return true;
    const float dx = static_cast<float>(x + (flipX ? width - px1 : px0));
    const float dy = static_cast<float>(y + (flipY ? height - py1 : py0));
    const float w = static_cast<float>(px1 - px0), h = static_cast<float>(py1 - py0);
    const float tw = static_cast<float>(entry->width), th = static_cast<float>(entry->height);
    SDL_FRect uv{(px0 - entry->offsetX) / tw, (py0 - entry->offsetY) / th, w / tw, h / th};
    if (flipX) {
        uv.x += uv.w;
        uv.w = -uv.w;
    }
    if (flipY) {
        uv.y += uv.h;
        uv.h = -uv.h;
    }
    AddScreenQuad(entry->texture, ctx, {dx, dy, w, h}, c, uv);
    pieces_.back().inner = entry->inner;
    pieces_.back().hollow = entry->hollow;
    NoteDrawn();
    // Copied whole, opaque and untinted: what lies on it may be blended ahead.
    const bool whole = px0 == 0 && py0 == 0 && px1 == width && py1 == height && !flipX && !flipY;
    if (whole && entry->opaque && !ctx.clipped && asked.r == 255 && asked.g == 255 && asked.b == 255 && asked.a == 255) {
        PixelBox& box = drawn_.back();
        box = {x, y, x + width, y + height, false, {}, image.sprite, image.greyscale, width, height};
    }
    return true;
}

SDL_Texture* Renderer::CachedTexture(SDL_Surface& picture) {
    // In the target's own format a software target blends with its fastest copy.
    SDL_Texture* texture = nullptr;
    if (cacheFormat_ != SDL_PIXELFORMAT_UNKNOWN && picture.format->format != cacheFormat_) {
        SurfacePtr converted(SDL_ConvertSurfaceFormat(&picture, cacheFormat_, 0));
        if (converted) texture = SDL_CreateTextureFromSurface(target_, converted.get());
    }
    if (!texture) texture = SDL_CreateTextureFromSurface(target_, &picture);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void Renderer::SpriteKey(const Sprite& sprite, bool grey) {
    key_.clear();
    Append(key_, static_cast<long long>(sprite.atlas->Serial()));
    Append(key_, static_cast<long long>(sprite.atlas->PixelVersion()));  // video frames
    Append(key_, sprite.page);
    Append(key_, sprite.rect.x);
    Append(key_, sprite.rect.y);
    Append(key_, sprite.rect.w);
    Append(key_, sprite.rect.h);
    Append(key_, grey ? 1 : 0);
}

bool Renderer::DrawTurnedSprite(const Image& image, const Context& ctx, SDL_Color c) {
    const Affine& m = ctx.toCanvas;
    if (!softwareTarget_ || !plainPixels_ || !shortcuts_.turnedSprites || mesh_.size() != 6) return false;
    if (!SimpleQuad(mesh_)) return false;  // a fill shows part
    // Texel -> target pixel (y down): a turn of a scale along the sprite's own axes.
    const float j[4] = {m.a, -m.c, -m.b, m.d};
    const float sx = std::hypot(j[0], j[2]), sy = std::hypot(j[1], j[3]);
    if (sx <= 0 || sy <= 0 || std::fabs(j[0] * j[1] + j[2] * j[3]) > 1e-3f * sx * sy || j[0] * j[3] - j[1] * j[2] <= 0)
        return false;
    const RectTransform& t = image.Transform();
    const Rect drawn = image.DrawnRect(LocalRect(t), t.pivot);
    const int width = static_cast<int>(std::lround(std::fabs(drawn.width) * sx * ctx.scale));
    const int height = static_cast<int>(std::lround(std::fabs(drawn.height) * sy * ctx.scale));
    if (width <= 0 || height <= 0) return true;
    // Its turned canvas (up to the diagonal square) within an eighth of the budget.
    const size_t side = static_cast<size_t>(width + height) + 2;
    if (side * side * 4 > sprites_.Budget() / 8) return false;
    const long long tenths = std::lround(std::atan2(j[2], j[0]) * 1800 / std::numbers::pi_v<float>);
    SpriteKey(*image.sprite, image.greyscale);
    Append(key_, width);
    Append(key_, height);
    Append(key_, tenths);
    key_.push_back('t');
    const RendererCache::Entry* entry = sprites_.Find(key_, frame_);
    if (!entry) {
        // Made only once it holds still: a spinning or growing one would
        // make a picture every frame.
        if (!HoldsStill(image, std::hash<std::string>{}(key_))) return false;
        const SDL_Surface* page = image.sprite->atlas->PageSurface(image.sprite->page);
        SurfacePtr upright = page ? RendererPixels::Scale(*page, image.sprite->rect, width, height, image.greyscale) : nullptr;
        if (!upright) return false;
        const float rad = static_cast<float>(tenths) * std::numbers::pi_v<float> / 1800;
        const float r[4] = {std::cos(rad), -std::sin(rad), std::sin(rad), std::cos(rad)};
        const SDL_Rect whole{0, 0, width, height};
        entry = Keep(sprites_, RendererPixels::Transform(*upright, r), whole, upright.get());
        if (!entry) return false;
    }
    if (!entry->texture) return true;
    // About the drawn rectangle's centre.
    const SDL_FPoint at = Vertex(ctx, {drawn.x + drawn.width / 2, drawn.y + drawn.height / 2}, {}, {}).position;
    const float tw = static_cast<float>(entry->width), th = static_cast<float>(entry->height);
    AddScreenQuad(entry->texture, ctx, {std::round(at.x - tw / 2), std::round(at.y - th / 2), tw, th}, c, {0, 0, 1, 1});
    NoteDrawn();
    return true;
}

bool Renderer::HoldsStill(const Image& image, size_t key) {
    KeySeen& seen = seen_[&image];
    const bool still = seen.key == key && seen.frame + 1 == frame_;
    seen = {key, frame_};
    return still;
}

const RendererCache::Entry* Renderer::SpriteAt(const Sprite& sprite, bool grey, int width, int height, SDL_Color tint) {
    SpriteKey(sprite, grey);
    Append(key_, width);
    Append(key_, height);
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    if (tinted) Append(key_, static_cast<long long>(tint.r) << 16 | tint.g << 8 | tint.b);
    if (const RendererCache::Entry* hit = sprites_.Find(key_, frame_)) return hit;
    const SDL_Surface* page = sprite.atlas->PageSurface(sprite.page);
    if (!page) return nullptr;
    SurfacePtr scaled = RendererPixels::Scale(*page, sprite.rect, width, height, grey);
    if (!scaled) return nullptr;
    if (tinted) RendererPixels::Tint(*scaled, tint);
    bool opaque = false;
    const SDL_Rect box = RendererPixels::VisibleBox(*scaled, opaque);
    RendererCache::Entry entry;
    entry.offsetX = box.x;
    entry.offsetY = box.y;
    entry.opaque = opaque;
    if (box.w > 0 && box.h > 0) {
        SurfacePtr cut = RendererPixels::Crop(*scaled, box, cacheFormat_);
        entry.texture = cut ? CachedTexture(*cut) : nullptr;
        if (!entry.texture) {
            Log::Warning("Renderer: cannot cache sprite '", sprite.name, "': ", SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        if (opaque) SDL_SetTextureUserData(entry.texture, &kOpaque);
        else if (shortcuts_.opaqueMiddles) {
            entry.inner = RendererPixels::OpaqueInterior(*cut);
            if (entry.inner.w == 0) entry.hollow = RendererPixels::ClearInterior(*cut);
        }
        entry.width = box.w;
        entry.height = box.h;
    }
    ++stats_.bakedTextures;
    return sprites_.Insert(key_, entry, frame_);
}

void Renderer::AddScreenQuad(SDL_Texture* texture, const Context& ctx, const SDL_FRect& d, SDL_Color c, SDL_FRect uv) {
    SDL_Vertex* out = AddVertices(texture, ctx, 6);
    const SDL_Vertex tl{{d.x, d.y}, c, {uv.x, uv.y}};
    const SDL_Vertex tr{{d.x + d.w, d.y}, c, {uv.x + uv.w, uv.y}};
    const SDL_Vertex br{{d.x + d.w, d.y + d.h}, c, {uv.x + uv.w, uv.y + uv.h}};
    const SDL_Vertex bl{{d.x, d.y + d.h}, c, {uv.x, uv.y + uv.h}};
    out[0] = tl;
    out[1] = tr;
    out[2] = br;
    out[3] = tl;
    out[4] = br;
    out[5] = bl;
}

void Renderer::DrawText(const Text& text, const Context& ctx) {
    Color color = text.TintedColor();
    color.a *= ctx.alpha;
    if (color.a <= 0) return;
    const TextLayout& layout = text.Layout();
    if (layout.lines.empty()) return;
    int size = text.FontSizeUsed();
    // Glyphs are made at the screen's size (not the node's scale, so a
    // pulsing label keeps its texture) and drawn at their own size.
    int pixelSize = static_cast<int>(std::lround(size * ctx.scale));
    if (pixelSize < 1) return;
    const float scale = ctx.scale;
    float advance = text.LineAdvance(size);
    float top = text.BlockTop(layout, size);
    auto lineX = [&](const TextLine& line) { return text.LineLeft(line); };
    float left = lineX(layout.lines.front());
    for (const TextLine& line : layout.lines) left = std::min(left, lineX(line));
    // The runs and effects in pixels (y down) from the block's corner, with
    // their own colours; the text's alpha fades the baked picture as a whole.
    placed_.clear();
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        const int y = static_cast<int>(std::lround(advance * static_cast<float>(i) * scale));
        for (const TextRun& run : line.runs)
            if (!run.text.empty())
                placed_.push_back({&run.text, run.bold, static_cast<int>(std::lround((lineX(line) + run.x - left) * scale)), y});
    }
    effects_.clear();
    auto offset = [&](float units) { return static_cast<int>(std::lround(units * scale)); };
    if (text.shadow.enabled)
        effects_.push_back({offset(text.shadow.distance.x), offset(-text.shadow.distance.y), ToSdl(text.shadow.color)});
    if (text.outline.enabled) {
        const int dx = offset(text.outline.distance.x), dy = offset(-text.outline.distance.y);
        const SDL_Color oc = ToSdl(text.outline.color);
        for (auto [sx, sy] : {std::pair{1, 1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{-1, -1}})
            effects_.push_back({dx * sx, dy * sy, oc});
    }
    std::erase_if(effects_, [](const PlacedEffect& e) { return e.color.a == 0; });
    int marginLeft = 0, marginTop = 0;
    for (const PlacedEffect& e : effects_) {
        marginLeft = std::max(marginLeft, -e.x);
        marginTop = std::max(marginTop, -e.y);
    }
    const SDL_Color fill = ToSdl(color.WithAlpha(1));

    // Everything the picture depends on.
    key_.clear();
    Append(key_, text.font);
    Append(key_, pixelSize);
    for (const PlacedRun& run : placed_) {
        Append(key_, run.x);
        Append(key_, run.y);
        Append(key_, run.bold ? 1 : 0);
        Append(key_, *run.text);
    }
    Append(key_, fill);
    for (const PlacedEffect& e : effects_) {
        Append(key_, e.x);
        Append(key_, e.y);
        Append(key_, e.color);
    }

    const Color fade = Color::White().WithAlpha(color.a);
    const Affine& m = ctx.toCanvas;
    const bool upright = m.b == 0 && m.c == 0;
    // Texel -> target pixel (y down), and its scale when it is a plain turn.
    const float j[4] = {m.a, -m.c, -m.b, m.d};
    const float sx = std::hypot(j[0], j[2]), sy = std::hypot(j[1], j[3]);
    const bool turn = !upright && softwareTarget_ && sx > 0 && std::fabs(sx - sy) <= 1e-3f * sx &&
                      std::fabs(j[0] * j[1] + j[2] * j[3]) <= 1e-3f * sx * sy && j[0] * j[3] - j[1] * j[2] > 0;
    if (turn) {
        // Turned in tenths of a degree: a label's tilt is fixed, and a
        // spinning one makes a picture per step.
        const long long tenths = std::lround(std::atan2(j[2], j[0]) * 1800 / std::numbers::pi_v<float>);
        Append(key_, tenths);
        key_.push_back('r');
        const RendererCache::Entry* turned = texts_.Find(key_, frame_);
        if (!turned) {
            const float rad = static_cast<float>(tenths) * std::numbers::pi_v<float> / 1800;
            const float r[4] = {std::cos(rad), -std::sin(rad), std::sin(rad), std::cos(rad)};
            SDL_Rect cut;
            SurfacePtr upright = Trimmed(ComposeText(text.font, pixelSize, fill, marginLeft, marginTop), cut);
            turned = Keep(texts_, upright ? RendererPixels::Transform(*upright, r) : nullptr, cut, upright.get());
        }
        if (!turned || !turned->texture) return;
        // About the centre of the upright picture's visible part.
        const float w = static_cast<float>(turned->sourceWidth) / scale, h = static_cast<float>(turned->sourceHeight) / scale;
        const Vector2 centre{left + static_cast<float>(turned->offsetX - marginLeft) / scale + w / 2,
                             top - static_cast<float>(turned->offsetY - marginTop) / scale - h / 2};
        const SDL_FPoint at = Vertex(ctx, centre, {}, {}).position;
        const float tw = static_cast<float>(turned->width) * sx, th = static_cast<float>(turned->height) * sx;
        AddScreenQuad(turned->texture, ctx, {at.x - tw / 2, at.y - th / 2, tw, th}, ToSdl(fade), {0, 0, 1, 1});
        NoteDrawn();
        DrawAddedQuads(text, ctx);
        return;
    }
    const RendererCache::Entry* baked = texts_.Find(key_, frame_);
    if (!baked) {
        SDL_Rect cut;
        SurfacePtr picture = Trimmed(ComposeText(text.font, pixelSize, fill, marginLeft, marginTop), cut);
        baked = Keep(texts_, std::move(picture), cut, nullptr);
    }
    if (!baked || !baked->texture) return;
    // The picture's place in the node's units.
    const float w = static_cast<float>(baked->width) / scale, h = static_cast<float>(baked->height) / scale;
    const Rect quad{left + static_cast<float>(baked->offsetX - marginLeft) / scale,
                    top - static_cast<float>(baked->offsetY - marginTop) / scale - h, w, h};
    AddQuad(baked->texture, ctx, quad, fade, {0, 0, 1, 1});
    NoteDrawn();
    DrawAddedQuads(text, ctx);
}

void Renderer::DrawAddedQuads(const Text& text, const Context& ctx) {
    if (!(text.GetNode().Roles() & ComponentRoles::kMeshModifier)) return;
    const UIMesh& mesh = text.Mesh();
    if (mesh.QuadCount() <= text.GlyphQuadCount()) return;
    // The quads a modifier added point at a solid texel of the glyphs (the
    // centre of one), so they draw as flat colour.
    for (size_t q = text.GlyphQuadCount(); q < mesh.QuadCount(); ++q) {
        SDL_Vertex* out = AddVertices(nullptr, ctx, 6);
        for (size_t i : {0, 1, 2, 2, 3, 0}) {
            const UIVertex& v = mesh.Vertex(q * 4 + i);
            const SDL_Color c{v.color.r, v.color.g, v.color.b,
                              static_cast<uint8_t>(std::lround(static_cast<float>(v.color.a) * ctx.alpha))};
            *out++ = Vertex(ctx, {v.position.x, v.position.y}, c, {});
        }
    }
    NoteDrawn();
}

SurfacePtr Renderer::ComposeText(const std::string& font, int pixelSize, SDL_Color fill, int marginLeft,
                                 int marginTop) {
    int right = 0, bottom = 0;
    glyphsOfRuns_.clear();
    for (const PlacedRun& run : placed_) {
        const SDL_Surface* g = GlyphsFor(font, pixelSize, run.bold, *run.text);
        glyphsOfRuns_.push_back(g);
        if (!g) continue;
        right = std::max(right, run.x + g->w);
        bottom = std::max(bottom, run.y + g->h);
    }
    if (right == 0 || bottom == 0) return nullptr;
    int marginRight = 0, marginBottom = 0;
    for (const PlacedEffect& e : effects_) {
        marginRight = std::max(marginRight, e.x);
        marginBottom = std::max(marginBottom, e.y);
    }
    // As the passes used to draw: the shadow, each outline copy, the glyphs.
    std::vector<RendererPixels::Layer> layers;
    auto pass = [&](int dx, int dy, SDL_Color c) {
        for (size_t i = 0; i < placed_.size(); ++i)
            if (glyphsOfRuns_[i]) layers.push_back({glyphsOfRuns_[i], placed_[i].x + marginLeft + dx, placed_[i].y + marginTop + dy, c});
    };
    for (const PlacedEffect& e : effects_) pass(e.x, e.y, e.color);
    pass(0, 0, fill);
    return RendererPixels::Compose(right + marginLeft + marginRight, bottom + marginTop + marginBottom, layers);
}

SurfacePtr Renderer::Trimmed(SurfacePtr picture, SDL_Rect& box) {
    box = {0, 0, 0, 0};
    if (!picture) return picture;
    bool opaque = false;
    box = RendererPixels::VisibleBox(*picture, opaque);
    if (box.w <= 0 || box.h <= 0) return nullptr;
    if (box.w == picture->w && box.h == picture->h) return picture;
    return RendererPixels::Crop(*picture, box);
}

const RendererCache::Entry* Renderer::Keep(RendererCache& cache, SurfacePtr picture, const SDL_Rect& cut,
                                           const SDL_Surface* source) {
    RendererCache::Entry entry;
    entry.offsetX = cut.x;
    entry.offsetY = cut.y;
    if (picture) {
        entry.texture = CachedTexture(*picture);
        if (!entry.texture) {
            Log::Warning("Renderer: cannot make a cached texture: ", SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = picture->w;
        entry.height = picture->h;
        entry.sourceWidth = source ? source->w : cut.w;
        entry.sourceHeight = source ? source->h : cut.h;
    }
    ++stats_.bakedTextures;
    return cache.Insert(key_, entry, frame_);
}

void Renderer::AddQuad(SDL_Texture* texture, const Context& ctx, const Rect& q, Color color, SDL_FRect uv) {
    SDL_Color c = ToSdl(color);
    SDL_Vertex tl = Vertex(ctx, {q.x, q.yMax()}, c, {uv.x, uv.y});
    SDL_Vertex tr = Vertex(ctx, {q.xMax(), q.yMax()}, c, {uv.x + uv.w, uv.y});
    SDL_Vertex br = Vertex(ctx, {q.xMax(), q.y}, c, {uv.x + uv.w, uv.y + uv.h});
    SDL_Vertex bl = Vertex(ctx, {q.x, q.y}, c, {uv.x, uv.y + uv.h});
    SDL_Vertex* out = AddVertices(texture, ctx, 6);
    out[0] = tl;
    out[1] = tr;
    out[2] = br;
    out[3] = tl;
    out[4] = br;
    out[5] = bl;
}

SDL_Vertex* Renderer::AddVertices(SDL_Texture* texture, const Context& ctx, size_t count) {
    bool sameClip = batchClipped_ == ctx.clipped && (!ctx.clipped || SameRect(batchClip_, ctx.clip));
    if (texture != batchTexture_ || !sameClip) {
        Flush();
        batchTexture_ = texture;
        batchClipped_ = ctx.clipped;
        batchClip_ = ctx.clip;
    }
    size_t first = vertices_.size();
    lastAdded_ = first;
    vertices_.resize(first + count);
    if (softwareTarget_) pieces_.push_back({first, count});
    return vertices_.data() + first;
}

void Renderer::ApplyClip(bool clipped, const SDL_Rect& clip) {
    bool sameClip = appliedClipped_ == clipped && (!clipped || SameRect(appliedClip_, clip));
    if (sameClip) return;
    SDL_RenderSetClipRect(target_, clipped ? &clip : nullptr);
    appliedClipped_ = clipped;
    appliedClip_ = clip;
}

void Renderer::Flush() {
    if (vertices_.size() == batchFirstVertex_) return;
    batches_.push_back({batchTexture_, batchClipped_, batchClip_, batchFirstVertex_, vertices_.size(), batchFirstPiece_,
                        pieces_.size()});
    batchFirstVertex_ = vertices_.size();
    batchFirstPiece_ = pieces_.size();
}

void Renderer::Submit() {
    Flush();
    // The frame's upright quads as rectangles first: the clear needs to
    // know what they cover.
    rects_.clear();
    for (const Batch& batch : batches_) {
        batchTexture_ = batch.texture;
        for (size_t i = batch.firstPiece; i < batch.endPiece; ++i) rects_.push_back(AsRect(pieces_[i]));
    }
    if (softwareTarget_ && plainPixels_ && shortcuts_.skipCovered) FindPieceCovers();
    // Pieces before firstShown are hidden under a later one.
    size_t firstShown = 0, cover = pieces_.size(), dimmer = pieces_.size();
    bool copyDimmed = false, steadyDimmer = false;
    if (softwareTarget_ && plainPixels_) FindWholeTargetPieces(cover, dimmer);
    if (shortcuts_.skipCovered && cover < pieces_.size()) firstShown = cover;
    const void* dimmerSource = nullptr;
    SDL_Color dimmerColor{};
    if (dimmer < pieces_.size()) {
        dimmerSource = pieces_[dimmer].source;
        dimmerColor = rects_[dimmer]->color;
        const auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
        // Fading in, it changes every frame: kept once it holds still.
        steadyDimmer = dimmerSource && dimmerSource == lastDimmer_ && same(dimmerColor, lastDimmerColor_);
        copyDimmed = steadyDimmer && dimmed_.source && dimmed_.source == dimmerSource && same(dimmed_.color, dimmerColor) &&
                     dimmed_.width == targetWidth_ && dimmed_.height == screenHeight_;
        if (copyDimmed) {
            firstShown = dimmer;
            clearPending_ = false;  // the copy covers it all
        }
    }
    if (dimmer == pieces_.size()) DropDimmed();
    lastDimmer_ = dimmerSource;
    lastDimmerColor_ = dimmerColor;
    stats_.dimmedCopy = copyDimmed;
    // The dimmer's own pass reads back what is drawn under it.
    StartDamage(dimmer < pieces_.size() && !copyDimmed);
    if (damageMode_ != DamageMode::Listed) ClearIfPending();
    for (const Batch& batch : batches_) {
        if (batch.endPiece <= firstShown && softwareTarget_) {
            stats_.hidden += static_cast<int>(batch.endPiece - batch.firstPiece);
            continue;
        }
        batchTexture_ = batch.texture;
        ApplyClip(batch.clipped, batch.clip);
        if (softwareTarget_) {
            // Rectangles where the pieces allow, triangles in between, in order.
            if (!batch.texture) HideCoveredFills(batch.firstPiece, batch.endPiece);
            const size_t first = std::max(batch.firstPiece, firstShown);
            stats_.hidden += static_cast<int>(first - batch.firstPiece);
            size_t drawn = first > batch.firstPiece ? pieces_[first].first : batch.firstVertex;
            for (size_t i = first; i < batch.endPiece; ++i) {
                const Piece& piece = pieces_[i];
                if (!rects_[i] && !piece.turnedPage) continue;
                if (piece.first > drawn) DrawGeometry(drawn, piece.first - drawn);
                drawn = piece.first + piece.count;
                if (!rects_[i]) {
                    if (!RecordedTurn(i) && !DrawTurnedPiece(piece)) DrawGeometry(piece.first, piece.count);
                    continue;
                }
                if (i == dimmer && copyDimmed) CopyWhole(dimmed_.texture);
                else if (i == dimmer) DrawDimmer(piece, *rects_[i], steadyDimmer);
                else if (!batch.texture) FillAbout(*rects_[i], pieceCovers_, i, batch.clipped, batch.clip);
                else DrawRect(*rects_[i], piece.inner, piece.hollow);
            }
            if (batch.endVertex > drawn) DrawGeometry(drawn, batch.endVertex - drawn);
        } else {
            DrawGeometry(batch.firstVertex, batch.endVertex - batch.firstVertex);
        }
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>((batch.endVertex - batch.firstVertex) / 3);
    }
    FinishDamage();
    batches_.clear();
    vertices_.clear();
    pieces_.clear();
    batchFirstVertex_ = batchFirstPiece_ = 0;
    batchTexture_ = nullptr;
    batchClipped_ = false;
}

bool Renderer::WholeTarget(const RectDraw& r) const {
    const PixelBox box = FillBox(r.dst);
    return box.x0 <= 0 && box.y0 <= 0 && box.x1 >= targetWidth_ && box.y1 >= screenHeight_;
}

void Renderer::FindWholeTargetPieces(size_t& cover, size_t& dimmer) const {
    cover = dimmer = pieces_.size();
    for (auto batch = batches_.rbegin(); batch != batches_.rend() && cover == pieces_.size(); ++batch) {
        if (batch->clipped) continue;
        const bool opaqueTexture = batch->texture && SDL_GetTextureUserData(batch->texture) == &kOpaque;
        if (batch->texture && !opaqueTexture) continue;
        for (size_t i = batch->endPiece; i-- > batch->firstPiece;) {
            const std::optional<RectDraw>& r = rects_[i];
            if (!r || r->color.a == 0 || !WholeTarget(*r)) continue;
            if (r->color.a == 255) {
                cover = i;
                break;
            }
            if (!batch->texture && dimmer == pieces_.size() && shortcuts_.dimOnce) dimmer = i;
        }
    }
}

void Renderer::DrawDimmer(const Piece& dimmer, const RectDraw& rect, bool steady) {
    RecordReadBack();
    // One pass of our own blends the fill over what is drawn so far where it
    // gives SDL's own pixels (SDL blends a fill a pixel at a time); its
    // result is the picture kept for the frames the dimmer holds still.
    const bool ownPass = RendererPixels::BlendFillMatchesSdl(cacheFormat_);
    if (!ownPass) {
        DrawRect(rect);
        if (!steady) return;
    }
    if (!dimmed_.texture || dimmed_.width != targetWidth_ || dimmed_.height != screenHeight_) {
        DropDimmed();
        dimmed_.texture =
            SDL_CreateTexture(target_, cacheFormat_, SDL_TEXTUREACCESS_STREAMING, targetWidth_, screenHeight_);
        if (dimmed_.texture) {
            SDL_SetTextureBlendMode(dimmed_.texture, SDL_BLENDMODE_NONE);
            dimmed_.width = targetWidth_;
            dimmed_.height = screenHeight_;
        }
    }
    dimmed_.source = nullptr;  // holds nothing until it is made
    void* pixels = nullptr;
    int pitch = 0;
    SDL_PixelFormat* format = SDL_AllocFormat(cacheFormat_);
    const bool made = dimmed_.texture && format && SDL_LockTexture(dimmed_.texture, nullptr, &pixels, &pitch) == 0 &&
                      SDL_RenderReadPixels(target_, nullptr, cacheFormat_, pixels, pitch) == 0;
    if (made && ownPass) RendererPixels::BlendFill(pixels, pitch, targetWidth_, screenHeight_, *format, rect.color);
    if (pixels) SDL_UnlockTexture(dimmed_.texture);
    TextureVersions::Changed(dimmed_.texture);
    if (format) SDL_FreeFormat(format);
    if (!made) {
        Log::Warning("Renderer: cannot keep what lies under a dimmer: ", SDL_GetError());
        DropDimmed();
        if (ownPass) DrawRect(rect);
        return;
    }
    if (ownPass) {
        SDL_RenderCopy(target_, dimmed_.texture, nullptr, nullptr);
        stats_.dimmedPass = true;
    }
    dimmed_.source = dimmer.source;
    dimmed_.color = rect.color;
}

bool Renderer::DrawTurnedPiece(const Piece& piece) {
    if (!piece.turnedPage || piece.count != 6) return false;
    const SDL_Surface& page = *piece.turnedPage;
    const SDL_Vertex* v = vertices_.data() + piece.first;
    // Target pixel -> page texel, from the first triangle's corners.
    const float x0 = v[0].position.x, y0 = v[0].position.y;
    const float ax = v[1].position.x - x0, ay = v[1].position.y - y0, bx = v[2].position.x - x0, by = v[2].position.y - y0;
    const float det = ax * by - ay * bx;
    if (std::fabs(det) < 1e-3f) return false;
    const float w = static_cast<float>(page.w), h = static_cast<float>(page.h);
    const float du1 = (v[1].tex_coord.x - v[0].tex_coord.x) * w, du2 = (v[2].tex_coord.x - v[0].tex_coord.x) * w;
    const float dv1 = (v[1].tex_coord.y - v[0].tex_coord.y) * h, dv2 = (v[2].tex_coord.y - v[0].tex_coord.y) * h;
    // (x, y) = p0 + s a + t b  ->  texel = t0 + s d1 + t d2.
    const float sx = by / det, sy = -bx / det, tx = -ay / det, ty = ax / det;
    float map[6] = {du1 * sx + du2 * tx, du1 * sy + du2 * ty, 0, dv1 * sx + dv2 * tx, dv1 * sy + dv2 * ty, 0};
    map[2] = v[0].tex_coord.x * w - map[0] * x0 - map[1] * y0;
    map[5] = v[0].tex_coord.y * h - map[3] * x0 - map[4] * y0;
    // The quad must be that one map's (a parallelogram of the sprite), and evenly tinted.
    float left = x0, right = x0, top = y0, bottom = y0;
    for (int i = 0; i < 6; ++i) {
        const SDL_FPoint p = v[i].position;
        const float u = map[0] * p.x + map[1] * p.y + map[2], t = map[3] * p.x + map[4] * p.y + map[5];
        if (std::fabs(u - v[i].tex_coord.x * w) > 0.05f || std::fabs(t - v[i].tex_coord.y * h) > 0.05f) return false;
        const SDL_Color& c = v[i].color;
        if (c.r != v[0].color.r || c.g != v[0].color.g || c.b != v[0].color.b || c.a != v[0].color.a) return false;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    SDL_Rect box{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), 0, 0};
    box.w = static_cast<int>(std::ceil(right)) - box.x;
    box.h = static_cast<int>(std::ceil(bottom)) - box.y;
    const SDL_Rect whole{0, 0, targetWidth_, screenHeight_};
    if (!SDL_IntersectRect(&box, &whole, &box)) return true;
    if (appliedClipped_ && !SDL_IntersectRect(&box, &appliedClip_, &box)) return true;
    if (!scratch_ || scratchWidth_ < box.w || scratchHeight_ < box.h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchWidth_ = std::max(scratchWidth_, box.w);
        scratchHeight_ = std::max(scratchHeight_, box.h);
        scratch_ = SDL_CreateTexture(target_, cacheFormat_, SDL_TEXTUREACCESS_STREAMING, scratchWidth_, scratchHeight_);
        if (!scratch_) {
            scratchWidth_ = scratchHeight_ = 0;
            return false;
        }
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect part{0, 0, box.w, box.h};
    void* pixels = nullptr;
    int pitch = 0;
    SDL_PixelFormat* format = SDL_AllocFormat(cacheFormat_);
    const bool read = format && SDL_LockTexture(scratch_, &part, &pixels, &pitch) == 0 &&
                      SDL_RenderReadPixels(target_, &box, cacheFormat_, pixels, pitch) == 0;
    if (read) RendererPixels::BlendTurned(pixels, pitch, *format, box, page, piece.turnedRect, map, v[0].color);
    if (pixels) SDL_UnlockTexture(scratch_);
    if (format) SDL_FreeFormat(format);
    if (!read) return false;
    SDL_RenderCopy(target_, scratch_, &part, &box);
    ++stats_.ownTurns;
    return true;
}

void Renderer::DropDimmed() {
    TextureVersions::Destroy(dimmed_.texture);
    dimmed_ = {};
}

namespace {
// The kinds of the frame's listed draws.
constexpr uint8_t kRectDraw = 0, kTrianglesDraw = 1, kWholeCopy = 2, kTurnedPiece = 3, kReadBack = 4;
}  // namespace

void Renderer::CopyWhole(SDL_Texture* texture) {
    if (Recorded(kWholeCopy, texture, nullptr, 0, 0, {0, 0, targetWidth_, screenHeight_}, true)) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(target_, texture, nullptr, nullptr);
}

void Renderer::StartDamage(bool readsBack) {
    damageMode_ = DamageMode::Off;
    if (!shortcuts_.damage || !softwareTarget_ || !plainPixels_ || !framing_ || SDL_GetRenderTarget(target_)) return;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(target_, &viewport);
    if (viewport.w != targetWidth_ || viewport.h != screenHeight_) return;
    if (!damage_.Begin(target_, targetWidth_, screenHeight_, targetFormat_, clearColor_)) return;
    appliedClipped_ = false;  // a new render target starts unclipped
    // Reading the target back mid-frame (the dimmed picture) needs every
    // pixel of this frame drawn in order.
    damageMode_ = damage_.Trusted() && !readsBack ? DamageMode::Listed : DamageMode::Whole;
    stats_.keptFrame = true;
    stats_.redrawnWhole = damageMode_ == DamageMode::Whole;
}

bool Renderer::Recorded(uint8_t kind, SDL_Texture* texture, const void* payload, size_t bytes, size_t first,
                        SDL_Rect box, bool exactInPart) {
    if (damageMode_ == DamageMode::Off || replaying_) return false;
    RendererDamage::Op op;
    op.kind = kind;
    op.texture = texture;
    op.version = TextureVersions::Of(texture);
    op.clipped = appliedClipped_;
    op.clip = appliedClip_;
    box = Intersect(box, {0, 0, targetWidth_, screenHeight_});
    if (op.clipped) box = Intersect(box, op.clip);
    op.box = box;
    op.exactInPart = exactInPart;
    op.first = first;
    damage_.Add(op, payload, bytes);
    return damageMode_ == DamageMode::Listed;
}

bool Renderer::RecordedRect(const RectDraw& r, const SDL_Rect& inner, const SDL_Rect& hollow) {
    if (damageMode_ == DamageMode::Off || replaying_) return false;
    static_assert(sizeof(RectDraw) == sizeof(SDL_FRect) + sizeof(SDL_Rect) + sizeof(SDL_Color) + sizeof(SDL_RendererFlip),
                  "compared as bytes: no padding");
    // A fill as it stands, not cut about what later covers it: that is
    // compared in its own right, and drawn again the fill is cut about
    // whatever covers it then.
    Uint8 payload[sizeof(RectDraw) + 2 * sizeof(SDL_Rect)];
    std::memcpy(payload, &r, sizeof r);
    std::memcpy(payload + sizeof r, &inner, sizeof inner);
    std::memcpy(payload + sizeof r + sizeof inner, &hollow, sizeof hollow);
    SDL_Rect box;
    bool exact = true;
    if (!batchTexture_) {
        const PixelBox b = FillBox(r.dst);
        box = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    } else {
        // A pixel more each way than the copy reaches: SDL rounds. Scaled
        // or flipped, its clipped part samples differently.
        const int x0 = static_cast<int>(std::floor(r.dst.x)) - 1, y0 = static_cast<int>(std::floor(r.dst.y)) - 1;
        const int x1 = static_cast<int>(std::ceil(r.dst.x + r.dst.w)) + 1, y1 = static_cast<int>(std::ceil(r.dst.y + r.dst.h)) + 1;
        box = {x0, y0, x1 - x0, y1 - y0};
        exact = r.flip == SDL_FLIP_NONE && r.dst.w == static_cast<float>(r.src.w) && r.dst.h == static_cast<float>(r.src.h);
    }
    return Recorded(kRectDraw, batchTexture_, payload, sizeof payload, 0, box, exact);
}

bool Renderer::RecordedTriangles(size_t first, size_t count) {
    if (damageMode_ == DamageMode::Off || replaying_ || count == 0) return false;
    const SDL_Vertex* v = vertices_.data() + first;
    return Recorded(kTrianglesDraw, batchTexture_, v, count * sizeof(SDL_Vertex), first, VerticesBox(v, count), false);
}

void Renderer::FindListedCovers() {
    listedCovers_.clear();
    const std::vector<RendererDamage::Op>& ops = damage_.Ops();
    const SDL_Rect target{0, 0, targetWidth_, screenHeight_};
    for (size_t i = 0; i < ops.size(); ++i) {
        const RendererDamage::Op& op = ops[i];
        if (op.kind == kWholeCopy) {
            listedCovers_.push_back({i, target});
            continue;
        }
        if (op.kind != kRectDraw) continue;
        RectDraw r;
        std::memcpy(&r, damage_.Payload(op), sizeof r);
        if (const std::optional<SDL_Rect> cover = OpaqueCover(r, op.texture, op.clipped, op.clip))
            listedCovers_.push_back({i, *cover});
    }
}

std::optional<SDL_Rect> Renderer::OpaqueCover(const RectDraw& r, SDL_Texture* texture, bool clipped,
                                              const SDL_Rect& clip) const {
    if (r.color.a != 255 || r.dst.w < 1 || r.dst.h < 1) return std::nullopt;
    if (texture && SDL_GetTextureUserData(texture) != &kOpaque) return std::nullopt;
    PixelBox b = FillBox(r.dst);
    // A copy: a pixel in from each side against SDL's rounding.
    if (texture) b = {b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1};
    SDL_Rect cover = Intersect({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}, {0, 0, targetWidth_, screenHeight_});
    if (clipped) cover = Intersect(cover, clip);
    if (cover.w <= 0 || cover.h <= 0) return std::nullopt;
    return cover;
}

void Renderer::FindPieceCovers() {
    pieceCovers_.clear();
    for (const Batch& batch : batches_)
        for (size_t i = batch.firstPiece; i < batch.endPiece; ++i)
            if (rects_[i])
                if (const std::optional<SDL_Rect> cover = OpaqueCover(*rects_[i], batch.texture, batch.clipped, batch.clip))
                    pieceCovers_.push_back({i, *cover});
}

void Renderer::FillAbout(RectDraw r, const std::vector<std::pair<size_t, SDL_Rect>>& covers, size_t index, bool clipped,
                         const SDL_Rect& clip) {
    if (r.dst.w < 1 || r.dst.h < 1 || r.color.a != 255) {
        DrawRect(r);
        return;
    }
    if (RecordedRect(r, {}, {})) return;
    // A fill need not fill what a later opaque rectangle covers (a page's
    // frame under its page, the background under both): whatever lies
    // between the two, the later one hides as well.
    const PixelBox b = FillBox(r.dst);
    fillParts_.assign(1, Intersect({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}, clipped ? clip : SDL_Rect{0, 0, targetWidth_, screenHeight_}));
    const SDL_Rect whole = fillParts_[0];
    for (const auto& [at, cover] : covers) {
        if (at <= index || fillParts_.empty() || fillParts_.size() > kMaxFillParts) continue;
        SubtractRect(fillParts_, cover);
    }
    const bool wasReplaying = replaying_;
    replaying_ = true;  // recorded whole above
    if (fillParts_.size() <= kMaxFillParts && !(fillParts_.size() == 1 && SameRect(fillParts_[0], whole))) {
        for (const SDL_Rect& part : fillParts_) {
            if (part.w <= 0 || part.h <= 0) continue;
            r.dst = {static_cast<float>(part.x), static_cast<float>(part.y), static_cast<float>(part.w),
                     static_cast<float>(part.h)};
            DrawRect(r);
        }
        ++stats_.filledAround;
    } else {
        DrawRect(r);
    }
    replaying_ = wasReplaying;
}

bool Renderer::RecordedTurn(size_t piece) {
    if (damageMode_ == DamageMode::Off || replaying_) return false;
    // Drawn from a page's pixels, which have no version: never taken for
    // the last frame's, so always drawn again (a turning sprite moves anyway).
    const Piece& p = pieces_[piece];
    return Recorded(kTurnedPiece, nullptr, &frame_, sizeof frame_, piece, VerticesBox(vertices_.data() + p.first, p.count), false);
}

void Renderer::RecordReadBack() {
    // Never the same as the last frame's: the next frame is drawn whole.
    Recorded(kReadBack, nullptr, &frame_, sizeof frame_, 0, {0, 0, targetWidth_, screenHeight_}, false);
}

bool Renderer::CoveredWhole(const SDL_Rect& area) const {
    const auto holds = [&](const auto& cover) {
        const SDL_Rect& c = cover.second;
        return c.x <= area.x && c.y <= area.y && c.x + c.w >= area.x + area.w && c.y + c.h >= area.y + area.h;
    };
    return std::any_of(listedCovers_.begin(), listedCovers_.end(), holds);
}

void Renderer::DrawListed(size_t index, bool clipped, const SDL_Rect& clip) {
    const RendererDamage::Op& op = damage_.Ops()[index];
    ApplyClip(clipped, clip);
    batchTexture_ = op.texture;
    if (op.kind == kRectDraw) {
        RectDraw r;
        SDL_Rect inner, hollow;
        const auto* payload = static_cast<const Uint8*>(damage_.Payload(op));
        std::memcpy(&r, payload, sizeof r);
        std::memcpy(&inner, payload + sizeof r, sizeof inner);
        std::memcpy(&hollow, payload + sizeof r + sizeof inner, sizeof hollow);
        if (!op.texture) {
            FillAbout(r, listedCovers_, index, clipped, clip);
            return;
        }
        DrawRect(r, inner, hollow);
    } else if (op.kind == kTrianglesDraw) {
        DrawGeometry(op.first, op.payloadBytes / sizeof(SDL_Vertex));
    } else if (op.kind == kTurnedPiece) {
        const Piece& piece = pieces_[op.first];
        if (!DrawTurnedPiece(piece)) DrawGeometry(piece.first, piece.count);
    } else if (op.kind == kWholeCopy) {
        CopyWhole(op.texture);
    }
}

void Renderer::FinishDamage() {
    if (damageMode_ == DamageMode::Off) return;
    if (damageMode_ == DamageMode::Listed) {
        const RendererDamage::Plan plan = damage_.Compare();
        FindListedCovers();
        replaying_ = true;
        if (plan.whole) {
            stats_.redrawnWhole = true;
            ClearIfPending();
            for (size_t i = 0; i < damage_.Ops().size(); ++i) DrawListed(i, damage_.Ops()[i].clipped, damage_.Ops()[i].clip);
        } else {
            // Each rectangle as the whole frame would draw it: from the clear
            // colour, every draw that reaches it, clipped to it.
            for (const SDL_Rect& area : plan.rects) {
                stats_.damagedPixels += static_cast<long long>(area.w) * area.h;
                if (clearPending_ && !CoveredWhole(area)) {
                    ApplyClip(true, area);
                    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
                    SDL_SetRenderDrawColor(target_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
                    FillRect({static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                              static_cast<float>(area.h)});
                    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
                    stats_.cleared = true;
                }
                for (size_t i = 0; i < damage_.Ops().size(); ++i) {
                    const RendererDamage::Op& op = damage_.Ops()[i];
                    if (!SDL_HasIntersection(&op.box, &area)) continue;
                    const SDL_Rect clip = op.clipped ? Intersect(op.clip, area) : area;
                    if (clip.w > 0 && clip.h > 0) DrawListed(i, true, clip);
                }
            }
            stats_.damageRects = static_cast<int>(plan.rects.size());
            clearPending_ = false;
        }
        replaying_ = false;
    }
    if (stats_.redrawnWhole) stats_.damagedPixels = static_cast<long long>(targetWidth_) * screenHeight_;
    damageMode_ = DamageMode::Off;
    damage_.End(target_);
    appliedClipped_ = false;  // back on the target, unclipped as the frame began
}

void Renderer::HideCoveredFills(size_t firstPiece, size_t endPiece) {
    // An opaque fill drawn later over a whole band of an earlier opaque
    // fill's width, at its top or bottom, hides that band: the earlier one
    // need not fill it (a background under an opaque floor). Whatever lies
    // between the two is hidden by the later one as well.
    for (size_t i = firstPiece; i < endPiece; ++i) {
        if (!rects_[i] || rects_[i]->color.a != 255) continue;
        PixelBox box = FillBox(rects_[i]->dst);
        const PixelBox whole = box;
        for (size_t j = i + 1; j < endPiece; ++j) {
            if (!rects_[j] || rects_[j]->color.a != 255) continue;
            const PixelBox over = FillBox(rects_[j]->dst);
            if (over.x0 > box.x0 || over.x1 < box.x1) continue;
            if (over.y0 <= box.y0 && over.y1 > box.y0) box.y0 = over.y1;
            else if (over.y1 >= box.y1 && over.y0 < box.y1) box.y1 = over.y0;
            if (box.y1 <= box.y0) break;
        }
        if (box.y1 <= box.y0) {
            rects_[i]->dst.w = 0;  // drawn as nothing
        } else if (box.y0 != whole.y0 || box.y1 != whole.y1) {
            rects_[i]->dst = {static_cast<float>(box.x0), static_cast<float>(box.y0), static_cast<float>(box.x1 - box.x0),
                              static_cast<float>(box.y1 - box.y0)};
        }
    }
}

void Renderer::DrawGeometry(size_t first, size_t count) {
    if (RecordedTriangles(first, count)) return;
    if (softwareTarget_ && !batchTexture_) {
        // Opaque triangles need no blending; with it the software renderer
        // goes through a scratch surface per triangle.
        bool opaque = std::all_of(vertices_.begin() + static_cast<std::ptrdiff_t>(first),
                                  vertices_.begin() + static_cast<std::ptrdiff_t>(first + count),
                                  [](const SDL_Vertex& v) { return v.color.a == 255; });
        SDL_SetRenderDrawBlendMode(target_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (SDL_RenderGeometry(target_, batchTexture_, vertices_.data() + first, static_cast<int>(count), nullptr, 0) != 0)
        Log::Warning("Renderer: drawing failed: ", SDL_GetError());
}

void Renderer::FillRect(const SDL_FRect& dst) {
    // SDL fills the middle of each row of 16 pixels or more with streaming
    // stores and its ends with ordinary ones; where an end shares a cache
    // line with streamed pixels every row stalls (a 3x slower fill,
    // measured). Cut at 16-pixel columns the ends stand apart; a narrow
    // rectangle, where the ends are most of it (and rows are not all
    // aligned alike), goes in pieces of 15 pixels, which SDL stores plainly.
    // The cuts keep SDL's own pixel rounding (truncation, at least one
    // pixel), so the same pixels are filled.
    int x0 = static_cast<int>(dst.x);
    const int y = static_cast<int>(dst.y);
    int w = std::max(static_cast<int>(dst.w), 1);
    const int h = std::max(static_cast<int>(dst.h), 1);
    constexpr int kColumns = 16;
    constexpr int kNarrow = 128, kPlainRun = 15;
    int x1 = x0 + w;
    if (plainPixels_ && (x0 < 0 || x1 > targetWidth_)) {
        // Cut to the target's sides as SDL would (a floor wider than the
        // screen), so the cuts below apply.
        x0 = std::max(x0, 0);
        x1 = std::min(x1, targetWidth_);
        if (x1 <= x0) return;
        w = x1 - x0;
    }
    if (plainPixels_ && x0 >= 0 && w < kNarrow) {
        SDL_Rect pieces[kNarrow / kPlainRun + 1];
        int n = 0;
        for (int x = x0; x < x1; x += kPlainRun) pieces[n++] = {x, y, std::min(kPlainRun, x1 - x), h};
        SDL_RenderFillRects(target_, pieces, n);
        return;
    }
    const int a = (x0 + kColumns - 1) / kColumns * kColumns, b = x1 / kColumns * kColumns;
    if (!plainPixels_ || x0 < 0 || b - a < kColumns || (a == x0 && b == x1)) {
        SDL_RenderFillRectF(target_, &dst);
        return;
    }
    SDL_Rect parts[3];
    int n = 0;
    if (a > x0) parts[n++] = {x0, y, a - x0, h};
    parts[n++] = {a, y, b - a, h};
    if (x1 > b) parts[n++] = {b, y, x1 - b, h};
    SDL_RenderFillRects(target_, parts, n);
}

std::optional<Renderer::RectDraw> Renderer::AsRect(const Piece& piece) const {
    // Two triangles as AddQuad and the image meshes lay them out: corners
    // 0 1 2 and 0 2 5, with 0 and 2 opposite.
    if (piece.count != 6) return std::nullopt;
    const SDL_Vertex* v = vertices_.data() + piece.first;
    auto sameColour = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    auto same = [&](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
               a.tex_coord.y == b.tex_coord.y && sameColour(a.color, b.color);
    };
    if (!same(v[0], v[3]) || !same(v[2], v[4])) return std::nullopt;
    const SDL_FPoint p0 = v[0].position, p2 = v[2].position;
    if (v[1].position.x != p2.x || v[1].position.y != p0.y || v[5].position.x != p0.x || v[5].position.y != p2.y)
        return std::nullopt;
    if (!sameColour(v[0].color, v[1].color) || !sameColour(v[0].color, v[2].color) ||
        !sameColour(v[0].color, v[5].color))
        return std::nullopt;
    RectDraw r;
    r.color = v[0].color;
    r.dst = {std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::fabs(p2.x - p0.x), std::fabs(p2.y - p0.y)};
    if (!batchTexture_) return r;
    const SDL_FPoint t0 = v[0].tex_coord, t2 = v[2].tex_coord;
    if (v[1].tex_coord.x != t2.x || v[1].tex_coord.y != t0.y || v[5].tex_coord.x != t0.x || v[5].tex_coord.y != t2.y)
        return std::nullopt;
    int w = 0, h = 0;
    if (SDL_QueryTexture(batchTexture_, nullptr, nullptr, &w, &h) != 0) return std::nullopt;
    auto px = [](float at, int size) { return static_cast<int>(std::lround(at * static_cast<float>(size))); };
    int x0 = px(std::min(t0.x, t2.x), w), x1 = px(std::max(t0.x, t2.x), w);
    int y0 = px(std::min(t0.y, t2.y), h), y1 = px(std::max(t0.y, t2.y), h);
    // Less than a texel across: the triangles sample it better.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    r.src = {x0, y0, x1 - x0, y1 - y0};
    // A copy at its own size to within rounding is made a plain copy: SDL
    // truncates the size, and a pixel short would scale the whole picture.
    if (std::fabs(r.dst.w - static_cast<float>(r.src.w)) < 0.01f) r.dst.w = static_cast<float>(r.src.w);
    if (std::fabs(r.dst.h - static_cast<float>(r.src.h)) < 0.01f) r.dst.h = static_cast<float>(r.src.h);
    int flip = SDL_FLIP_NONE;
    if ((p2.x - p0.x) * (t2.x - t0.x) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((p2.y - p0.y) * (t2.y - t0.y) < 0) flip |= SDL_FLIP_VERTICAL;
    r.flip = static_cast<SDL_RendererFlip>(flip);
    return r;
}

void Renderer::DrawRect(const RectDraw& r, const SDL_Rect& inner, const SDL_Rect& hollow) {
    if (r.dst.w <= 0 || r.dst.h <= 0) return;
    if (RecordedRect(r, inner, hollow)) return;
    ++stats_.rects;
    const SDL_Color c = r.color;
    SDL_Rect middle{};
    const bool ownSize = r.flip == SDL_FLIP_NONE && static_cast<float>(r.src.w) == r.dst.w &&
                         static_cast<float>(r.src.h) == r.dst.h;
    // The four bands about a part of the texture, in whole pixels where SDL
    // would put them; the part itself drawn by middlePart (if at all).
    const auto aroundPart = [&](const SDL_Rect& part, auto&& middlePart) {
        const int dx = static_cast<int>(r.dst.x) - r.src.x, dy = static_cast<int>(r.dst.y) - r.src.y;
        auto copyPart = [&](SDL_Rect from) {
            if (from.w <= 0 || from.h <= 0) return;
            const SDL_Rect to{from.x + dx, from.y + dy, from.w, from.h};
            SDL_RenderCopy(target_, batchTexture_, &from, &to);
        };
        const SDL_Rect& s = r.src;
        copyPart({s.x, s.y, s.w, part.y - s.y});
        copyPart({s.x, part.y + part.h, s.w, s.y + s.h - part.y - part.h});
        copyPart({s.x, part.y, part.x - s.x, part.h});
        copyPart({part.x + part.w, part.y, s.x + s.w - part.x - part.w, part.h});
        middlePart(copyPart);
    };
    if (!batchTexture_) {
        // Opaque: blending would give the same pixels, many times slower.
        SDL_SetRenderDrawBlendMode(target_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
        FillRect(r.dst);
        return;
    }
    SDL_SetTextureColorMod(batchTexture_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(batchTexture_, c.a);
    // An opaque picture drawn opaque is copied, not blended.
    const bool copy = c.a == 255 && SDL_GetTextureUserData(batchTexture_) == &kOpaque;
    const auto large = [&](const SDL_Rect& part) { return part.w * part.h >= r.src.w * r.src.h / 4; };
    bool banded = false;
    if (!copy && c.a == 255 && ownSize && inner.w > 0 && SDL_IntersectRect(&inner, &r.src, &middle) && large(middle)) {
        // Its opaque middle copied, the four bands about it blended.
        aroundPart(middle, [&](auto&& copyPart) {
            SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_NONE);
            copyPart(middle);
            SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
        });
        ++stats_.opaqueMiddles;
        banded = true;
    } else if (!copy && ownSize && hollow.w > 0 && SDL_IntersectRect(&hollow, &r.src, &middle) && large(middle)) {
        // A frame: only the bands about its clear middle are blended.
        aroundPart(middle, [](auto&&) {});
        ++stats_.hollowMiddles;
        banded = true;
    }
    if (banded) {
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
        return;
    }
    if (copy) SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_NONE);
    if (r.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(target_, batchTexture_, &r.src, &r.dst);
    else
        SDL_RenderCopyExF(target_, batchTexture_, &r.src, &r.dst, 0, nullptr, r.flip);
    // Left as found: geometry ignores these, but other users of the texture may not.
    SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture_, 255);
    if (copy) SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
}

const SDL_Surface* Renderer::GlyphsFor(const std::string& font, int pixelSize, bool bold, const std::string& text) {
    if (text.empty()) return nullptr;
    // Looked up by reference: a key of copies would allocate every call.
    if (auto it = glyphs_.find(std::forward_as_tuple(font, pixelSize, bold, text)); it != glyphs_.end()) {
        it->second.lastUsed = frame_;
        return it->second.surface.get();
    }
    TTF_Font* f = FontCache::Get(font, pixelSize, bold);
    if (!f) return nullptr;
    // White glyphs: their alpha is the coverage each colour is drawn with.
    SurfacePtr surface(TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255}));
    if (!surface) return nullptr;
    ++stats_.textTextures;
    glyphBytes_ += static_cast<size_t>(surface->pitch) * surface->h;
    return glyphs_.emplace(GlyphKey{font, pixelSize, bold, text}, Glyphs{std::move(surface), frame_})
        .first->second.surface.get();
}

void Renderer::EvictUnused() {
    if (frame_ % 10 != 0) return;
    std::erase_if(seen_, [&](const auto& seen) { return seen.second.frame + 1 < frame_; });
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        if (frame_ - it->second.lastUsed > kGlyphFrames) {
            glyphBytes_ -= static_cast<size_t>(it->second.surface->pitch) * it->second.surface->h;
            it = glyphs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tw
