#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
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

namespace tw {

namespace {

// Text textures not drawn for this many frames are let go.
constexpr uint64_t kTextTextureFrames = 120;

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

void Renderer::ClearCaches() {
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    texts_.clear();
    for (auto& [key, t] : greyPages_)
        if (t) SDL_DestroyTexture(t);
    greyPages_.clear();
}

SDL_Texture* Renderer::GreyPage(const SpriteAtlas& atlas, int page) {
    auto key = std::make_pair(&atlas, page);
    if (auto it = greyPages_.find(key); it != greyPages_.end()) return it->second;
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
                auto l = static_cast<Uint8>(std::lround(0.299f * r + 0.587f * g + 0.114f * b));
                row[x] = SDL_MapRGBA(grey->format, l, l, l, a);
            }
        }
        SDL_UnlockSurface(grey);
        texture = SDL_CreateTextureFromSurface(target_, grey);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(grey);
    }
    if (!texture) Log::Warning("Renderer: no grey copy of atlas '", atlas.Name(), "' page ", page, "; drawn in colour");
    greyPages_.emplace(key, texture);
    return texture;
}

void Renderer::Draw(Node& root, SDL_Renderer* target) {
    if (!target) return;
    if (target != target_) {
        ClearCaches();
        target_ = target;
        SDL_RendererInfo info{};
        softwareTarget_ = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // Rectangles may be cut on pixel columns only when units are pixels.
    float scaleX = 1, scaleY = 1;
    SDL_Rect viewport{};
    SDL_RenderGetScale(target, &scaleX, &scaleY);
    SDL_RenderGetViewport(target, &viewport);
    plainPixels_ = scaleX == 1 && scaleY == 1 && viewport.x == 0 && viewport.y == 0;
    ++frame_;
    stats_ = {};
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(target, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Warning("Renderer: target has no size: ", SDL_GetError());
        return;
    }
    screenHeight_ = h;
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
    Flush();
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);  // opaque fills turn it off
    EvictUnused();
    stats_.cachedTextures = static_cast<int>(texts_.size());
}

void Renderer::Visit(Node& node, Context ctx, std::vector<const Node*>& clipNodes) {
    if (!node.ActiveSelf()) return;
    using R = ComponentRoles;
    RectTransform& t = node.Transform();
    const uint32_t roles = node.Roles();
    if (Canvas* canvas = R::FirstEnabled<Canvas>(node, R::kCanvas)) {
        LayoutRebuilder::ForceRebuild(node);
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
    // The sprite's part of its atlas page, in texture coordinates.
    SDL_Texture* texture = nullptr;
    SDL_FRect uv{0, 0, 1, 1};
    const Sprite* sprite = image.sprite;
    if (sprite && sprite->atlas) {
        const SDL_Surface* page = sprite->atlas->PageSurface(sprite->page);
        if (image.greyscale) texture = GreyPage(*sprite->atlas, sprite->page);
        if (!texture) texture = sprite->atlas->Texture(target_, sprite->page);
        if (texture && page && page->w > 0 && page->h > 0)
            uv = {static_cast<float>(sprite->rect.x) / page->w, static_cast<float>(sprite->rect.y) / page->h,
                  static_cast<float>(sprite->rect.w) / page->w, static_cast<float>(sprite->rect.h) / page->h};
        else
            texture = nullptr;
    }
    SDL_Vertex* out = AddVertices(texture, ctx, mesh_.size());
    for (const auto& v : mesh_)
        *out++ = Vertex(ctx, v.position, c, {uv.x + v.uv.x * uv.w, uv.y + (1 - v.uv.y) * uv.h});
}

void Renderer::DrawText(const Text& text, const Context& ctx) {
    Color color = text.TintedColor();
    color.a *= ctx.alpha;
    if (color.a <= 0) return;
    const TextLayout& layout = text.Layout();
    if (layout.lines.empty()) return;
    int size = text.FontSizeUsed();
    // Glyphs are made at the screen's size (not the node's scale, so a
    // pulsing label keeps its textures) and drawn at their own size.
    int pixelSize = static_cast<int>(std::lround(size * ctx.scale));
    if (pixelSize < 1) return;
    Rect box = LocalRect(text.Transform());
    float blockHeight = text.BlockHeight(layout, size);
    float advance = text.LineAdvance(size);
    float top = box.yMax() - (box.height - blockHeight) * AlignmentFromTop(text.alignment);

    auto pass = [&](Vector2 offset, Color passColor) {
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            const TextLine& line = layout.lines[i];
            float lineTop = top - advance * static_cast<float>(i);
            float lineX = box.x + (box.width - line.width) * AlignmentX(text.alignment);
            for (const TextRun& run : line.runs) {
                const TextTexture* tex = TextureFor(text.font, pixelSize, run.bold, run.text);
                if (!tex) continue;
                float w = tex->width / ctx.scale, h = tex->height / ctx.scale;
                Rect quad{lineX + run.x + offset.x, lineTop - h + offset.y, w, h};
                AddQuad(tex->texture, ctx, quad, passColor, {0, 0, 1, 1});
            }
        }
    };
    // Effects take the text's own alpha too, so fading the text fades them.
    auto effectColor = [&](Color e) { return e.WithAlpha(e.a * color.a); };
    if (text.shadow.enabled) pass(text.shadow.distance, effectColor(text.shadow.color));
    if (text.outline.enabled) {
        Vector2 d = text.outline.distance;
        for (Vector2 o : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
            pass(o, effectColor(text.outline.color));
    }
    pass({0, 0}, color);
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
    vertices_.resize(first + count);
    if (softwareTarget_) pieces_.push_back({first, count});
    return vertices_.data() + first;
}

void Renderer::Flush() {
    if (vertices_.empty()) return;
    bool sameClip = appliedClipped_ == batchClipped_ && (!batchClipped_ || SameRect(appliedClip_, batchClip_));
    if (!sameClip) {
        SDL_RenderSetClipRect(target_, batchClipped_ ? &batchClip_ : nullptr);
        appliedClipped_ = batchClipped_;
        appliedClip_ = batchClip_;
    }
    if (softwareTarget_) {
        // Rectangles where the pieces allow, triangles in between, in order.
        size_t drawn = 0;
        for (const Piece& piece : pieces_) {
            std::optional<RectDraw> rect = AsRect(piece);
            if (!rect) continue;
            if (piece.first > drawn) DrawGeometry(drawn, piece.first - drawn);
            DrawRect(*rect);
            drawn = piece.first + piece.count;
        }
        if (vertices_.size() > drawn) DrawGeometry(drawn, vertices_.size() - drawn);
    } else {
        DrawGeometry(0, vertices_.size());
    }
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(vertices_.size() / 3);
    vertices_.clear();
    pieces_.clear();
}

void Renderer::DrawGeometry(size_t first, size_t count) {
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
    // SDL fills the middle of each row with streaming stores and its ends
    // with ordinary ones; where an end shares a cache line with streamed
    // pixels every row stalls (a 3x slower fill, measured). Cut at 16-pixel
    // columns the ends stand apart. The cuts keep SDL's own pixel rounding
    // (truncation, at least one pixel), so the same pixels are filled.
    const int x0 = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    const int w = std::max(static_cast<int>(dst.w), 1), h = std::max(static_cast<int>(dst.h), 1);
    constexpr int kColumns = 16;
    const int x1 = x0 + w;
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
    int flip = SDL_FLIP_NONE;
    if ((p2.x - p0.x) * (t2.x - t0.x) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((p2.y - p0.y) * (t2.y - t0.y) < 0) flip |= SDL_FLIP_VERTICAL;
    r.flip = static_cast<SDL_RendererFlip>(flip);
    return r;
}

void Renderer::DrawRect(const RectDraw& r) {
    if (r.dst.w <= 0 || r.dst.h <= 0) return;
    ++stats_.rects;
    const SDL_Color c = r.color;
    if (!batchTexture_) {
        // Opaque: blending would give the same pixels, many times slower.
        SDL_SetRenderDrawBlendMode(target_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
        FillRect(r.dst);
        return;
    }
    SDL_SetTextureColorMod(batchTexture_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(batchTexture_, c.a);
    if (r.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(target_, batchTexture_, &r.src, &r.dst);
    else
        SDL_RenderCopyExF(target_, batchTexture_, &r.src, &r.dst, 0, nullptr, r.flip);
    // Left as found: geometry ignores these, but other users of the texture may not.
    SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture_, 255);
}

const Renderer::TextTexture* Renderer::TextureFor(const std::string& font, int pixelSize, bool bold,
                                                  const std::string& text) {
    if (text.empty()) return nullptr;
    // Looked up by reference: a key of copies would allocate every draw.
    if (auto it = texts_.find(std::forward_as_tuple(font, pixelSize, bold, text)); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = FontCache::Get(font, pixelSize, bold);
    if (!f) return nullptr;
    // White glyphs, tinted per draw: one texture serves every colour and fade.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(target_, surface);
    TextTexture entry{texture, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning("Renderer: cannot make a text texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++stats_.textTextures;
    return &texts_.emplace(TextKey{font, pixelSize, bold, text}, entry).first->second;
}

void Renderer::EvictUnused() {
    if (frame_ % 30 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextTextureFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tw
