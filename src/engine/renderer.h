#pragma once
// Draws the UI trees of a scene onto any SDL_Renderer (a window's, or a
// software one over a surface for screenshots). Nodes draw in tree order:
// images as sprites or coloured shapes, texts as baked pictures, each tinted
// by its colour and its canvas groups' alpha, with rotation, and clipped to
// their scroll rects. Consecutive draws that share a texture go to SDL as
// one batch: one geometry call on a GPU target; the frame's batches are
// handed over at its end. A software target (screenshots, windows without a
// GPU) fills every pixel of a triangle one at a time, blending, so there
// upright quads go as plain rectangle fills and copies (opaque ones without
// blending, at memory speed) and only the rest as triangles.
// What does not change from frame to frame is made once and kept in
// byte-bounded caches, under keys that hold everything their pixels depend
// on: each text with its shadow and outline baked into one picture in their
// colours (the text's alpha fades the picture as a whole), cut to what it
// shows; on a software target, a turned text as a pre-turned picture, and
// each sprite scaled to its drawn size and cut to its visible box, and a
// turned sprite that holds still (the same size and angle two frames
// running) as a pre-turned picture at its angle in tenths of a degree, so
// frames only copy. Also on a software target: a translucent plain fill
// over nothing but one opaque plain fill is blended ahead and drawn opaque;
// an opaque fill's band hidden under a later full-width one is not filled;
// nothing under a later opaque rectangle over the whole target is drawn;
// a popup's dimmer (a translucent fill over the whole target) is blended by
// one pass of the renderer's own over what lies beneath, many pixels at a
// time, and the dimmed picture kept and copied opaque while the dimmer
// stays the same two frames running; a cached sprite's opaque middle is
// copied without blending, and only the rest blended; and DrawFrame clears
// only what no large opaque rectangle covers. DrawFrame on a software target
// draws into a kept copy of the last frame, and there only where the frame's
// final list of draws differs from the last one's (RendererDamage): the
// frame's draws are listed first, compared, then drawn clipped to a few
// rectangles over the clear colour (a fill there leaving out what a later
// opaque rectangle covers), and the kept frame copied whole onto the target.
// It is drawn whole when most of it changed, when its size, format or clear
// colour changed, or when a draw reads the target back (the dimmer's pass).
// Every texture's version (TextureVersions) is part of a draw, so a texture
// whose pixels changed, or a new one at a destroyed one's address, is a
// change.
// Textures belong to the SDL_Renderer they were made on: destroy this
// object (or ClearCaches) before that renderer.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/image_mesh.h"
#include "engine/math.h"
#include "engine/renderer_cache.h"
#include "engine/renderer_damage.h"
#include "engine/renderer_pixels.h"

namespace tw {

class Node;
class Image;
class Text;
class SpriteAtlas;

class Renderer {
public:
    struct Stats {
        int drawCalls = 0;       // batches handed to SDL
        int triangles = 0;
        int textTextures = 0;    // glyph pictures rasterised this frame
        int bakedTextures = 0;   // cached textures made this frame (texts, sprites)
        int cachedTextures = 0;  // cached textures held
        int rects = 0;           // quads a software target drew as rectangles
        int preblended = 0;      // translucent fills drawn opaque, blended ahead
        int hidden = 0;          // quads not drawn, a later opaque rectangle over the whole target hides them
        bool dimmedCopy = false; // what lies under the popup's dimmer was copied from its kept picture
        bool dimmedPass = false; // the dimmer blended by the renderer's own pass, not SDL's fill
        int ownTurns = 0;        // turned sprites drawn by the renderer's own turn, not SDL's triangles
        int opaqueMiddles = 0;   // sprites whose opaque middle was copied, not blended
        int hollowMiddles = 0;   // sprites whose clear middle was left out
        int filledAround = 0;    // opaque fills drawn around what a later opaque rectangle covers
        bool cleared = false;    // DrawFrame cleared the target
        // DrawFrame into the kept last frame (keptFrame): drawn again whole
        // (it changed too much, or the kept one could not be built on), or
        // only in damageRects rectangles of damagedPixels in all (none:
        // unchanged).
        bool keptFrame = false;
        bool redrawnWhole = false;
        int damageRects = 0;
        long long damagedPixels = 0;
    };
    // Byte budgets of the caches (textures at 4 bytes a pixel) on a
    // 1080 x 1920 target: a bout's frame shows a few MiB of each; the rest
    // keeps what came lately. Other targets scale them by their pixels (the
    // same pictures, drawn larger or smaller), from a quarter to twice.
    static constexpr size_t kTextCacheBytes = 8u << 20;
    static constexpr size_t kSpriteCacheBytes = 24u << 20;
    // Grey copies of whole atlas pages (greyscale images drawn from a page).
    static constexpr size_t kGreyPageBytes = 16u << 20;

    // The software target's shortcuts, each of which draws the same pixels
    // as going without it (tests compare them).
    struct Shortcuts {
        bool skipCovered = true;  // what a later full-target opaque rectangle hides
        bool dimOnce = true;      // what lies under a popup's dimmer
        bool turnedSprites = true;  // a steady turned sprite as a pre-turned picture (bilinear, not SDL's triangles)
        bool opaqueMiddles = true;  // a sprite's opaque middle copied, not blended, and its clear middle left out
        bool damage = true;         // DrawFrame draws again only what changed since the last frame
    };
    static constexpr Shortcuts kNoShortcuts{false, false, false, false, false};

    Renderer() = default;
    explicit Renderer(Shortcuts shortcuts) : shortcuts_(shortcuts) {}
    // With other cache budgets (tests).
    Renderer(size_t textCacheBytes, size_t spriteCacheBytes, size_t greyPageBytes = kGreyPageBytes)
        : screenBudgets_(false), texts_(textCacheBytes), sprites_(spriteCacheBytes), greyPages_(greyPageBytes) {}
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Lays every canvas out for the target's size, then draws. Does not
    // clear the target nor present it.
    void Draw(Node& root, SDL_Renderer* target);
    // Draw, with the target cleared to the colour where the frame's opaque
    // rectangles leave it showing.
    void DrawFrame(Node& root, SDL_Renderer* target, Color clear);
    const Stats& LastStats() const { return stats_; }
    // Memory the caches hold: their textures and the glyph pictures.
    struct CacheUse {
        size_t texts = 0, sprites = 0, glyphs = 0, greyPages = 0;
    };
    CacheUse CacheUsage() const { return {texts_.Bytes(), sprites_.Bytes(), glyphBytes_, greyPages_.Bytes()}; }
    size_t CacheBytes() const;
    void ClearCaches();

private:
    struct Affine {
        // x' = a x + c y + e, y' = b x + d y + f
        float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
        Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
        Affine Then(const Affine& inner) const;
    };
    struct Context {
        float scale = 1;  // pixels per canvas unit
        float alpha = 1;
        Affine toCanvas;  // node-local units (origin at its pivot) -> canvas units
        bool clipped = false;
        SDL_Rect clip{};
    };
    // Where this frame has drawn so far, in target pixels (software targets).
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the end
        bool opaquePlain = false;            // an opaque plain fill, unclipped
        SDL_Color color{};
        // An opaque sprite copied whole and untinted, unclipped, with its
        // picture's size: a fill over it can be blended into a copy.
        const Sprite* picture = nullptr;
        bool grey = false;
        int pictureWidth = 0, pictureHeight = 0;
    };
    // A run's white glyphs, kept as pixels to bake texts from.
    struct Glyphs {
        SurfacePtr surface;
        uint64_t lastUsed = 0;
    };
    using GlyphKey = std::tuple<std::string, int, bool, std::string>;  // font, pixel size, bold, text
    // One AddVertices call of the batch: its vertices' range.
    struct Piece {
        size_t first = 0, count = 0;
        const void* source = nullptr;  // the image of a plain fill
        SDL_Rect inner{};              // the opaque part of its cached picture, in texels
        SDL_Rect hollow{};             // the clear part of its cached picture, in texels
        // A turned sprite's quad on a software target, drawn by the
        // renderer's own turn from this page rather than SDL's triangles.
        const SDL_Surface* turnedPage = nullptr;
        SDL_Rect turnedRect{};  // the sprite's part of the page
    };
    // What lay under the last frames' popup dimmer, dimmed, as one opaque picture.
    struct Dimmed {
        const void* source = nullptr;
        SDL_Color color{};
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    void Visit(Node& node, Context ctx, std::vector<const Node*>& clipNodes);
    void DrawImage(const Image& image, const Context& ctx);
    void DrawText(const Text& text, const Context& ctx);
    // The quads a mesh modifier added to the text's glyphs, drawn uncached
    // over the text's cached picture.
    void DrawAddedQuads(const Text& text, const Context& ctx);
    // A sprite drawn upright from its cached copy at its drawn size; false
    // when the transform or target does not allow it.
    bool DrawCachedSprite(const Image& image, const Context& ctx, SDL_Color color);
    const RendererCache::Entry* SpriteAt(const Sprite& sprite, bool grey, int width, int height);
    // A turned sprite drawn upright from its cached pre-turned picture; false
    // when the transform or target does not allow it, or it is still moving.
    bool DrawTurnedSprite(const Image& image, const Context& ctx, SDL_Color color);
    // The sprite's cache key (without size or angle) in key_.
    void SpriteKey(const Sprite& sprite, bool grey);
    // An upright quad given in target pixels.
    void AddScreenQuad(SDL_Texture* texture, const Context& ctx, const SDL_FRect& dst, SDL_Color color, SDL_FRect uv);
    // What the caches and the background need to know of each draw.
    // Notes the box of the vertices added last.
    void NoteDrawn();
    static PixelBox FillBox(const SDL_FRect& rect);
    // The one opaque plain fill or opaque picture a translucent fill over
    // box lies on, if any.
    const PixelBox* Beneath(const PixelBox& box) const;
    // The part box of the picture under it with the colour blended over.
    const RendererCache::Entry* BlendedPicture(const PixelBox& under, const PixelBox& box, SDL_Color c);
    void ClearIfPending();
    void ApplyClip(bool clipped, const SDL_Rect& clip);
    void AddQuad(SDL_Texture* texture, const Context& ctx, const Rect& local, Color color, SDL_FRect uv);
    // Room for count more vertices in the batch for this texture and clip.
    SDL_Vertex* AddVertices(SDL_Texture* texture, const Context& ctx, size_t count);
    // Ends the batch being gathered; Submit draws the frame's batches.
    void Flush();
    void Submit();
    void DrawGeometry(size_t first, size_t count);
    // A piece that is an upright, evenly coloured quad, as a rectangle.
    struct RectDraw {
        SDL_FRect dst{};
        SDL_Rect src{};
        SDL_Color color{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };
    std::optional<RectDraw> AsRect(const Piece& piece) const;
    // inner: the opaque part of the texture, copied without blending when
    // the copy is at its own size, opaque and unflipped; hollow: its clear
    // part, not drawn at all when the copy is at its own size and unflipped.
    void DrawRect(const RectDraw& rect, const SDL_Rect& inner = {}, const SDL_Rect& hollow = {});
    void HideCoveredFills(size_t firstPiece, size_t endPiece);
    // The rectangle every pixel of which the draw paints opaque, if any.
    std::optional<SDL_Rect> OpaqueCover(const RectDraw& r, SDL_Texture* texture, bool clipped, const SDL_Rect& clip) const;
    // The frame's pieces that paint a rectangle opaque, in pieceCovers_.
    void FindPieceCovers();
    // A fill drawn without what the covers after index (in covers, by index)
    // paint over; recorded whole.
    void FillAbout(RectDraw r, const std::vector<std::pair<size_t, SDL_Rect>>& covers, size_t index, bool clipped,
                   const SDL_Rect& clip);
    // The last piece over the whole target that is opaque (hiding all before
    // it), and the last translucent plain fill over it after that (a popup's
    // dimmer); the piece count when there is none.
    void FindWholeTargetPieces(size_t& cover, size_t& dimmer) const;
    bool WholeTarget(const RectDraw& r) const;
    // The popup's dimmer drawn over the target, and what it makes kept as the
    // dimmed picture of what lies under it (with SDL's own blending only
    // once it holds still).
    void DrawDimmer(const Piece& dimmer, const RectDraw& rect, bool steady);
    void DropDimmed();
    // A turned sprite's piece drawn from its page into the target's pixels
    // it covers; false when that cannot be done (drawn as triangles then).
    bool DrawTurnedPiece(const Piece& piece);
    // The dimmed picture (or any opaque one of the target's size) copied over the whole target.
    void CopyWhole(SDL_Texture* texture);
    // Whether this frame is drawn into the kept last frame, and how: the
    // draws straight away, or listed first and drawn where they changed.
    void StartDamage(bool readsBack);
    // Records a draw of the frame's final list (the batch's texture and
    // clip); true when it is to be drawn later, from the list.
    bool Recorded(uint8_t kind, SDL_Texture* texture, const void* payload, size_t bytes, size_t first,
                  SDL_Rect box, bool exactInPart);
    bool RecordedRect(const RectDraw& rect, const SDL_Rect& inner, const SDL_Rect& hollow);
    bool RecordedTriangles(size_t first, size_t count);
    bool RecordedTurn(size_t piece);
    // What reads the target back (the dimmer's own pass) noted in the list.
    void RecordReadBack();
    // The listed draws drawn where the plan says, and the frame copied onto the target.
    void FinishDamage();
    void DrawListed(size_t index, bool clipped, const SDL_Rect& clip);
    // The listed draws that paint every pixel of a rectangle opaque, in listedCovers_.
    void FindListedCovers();
    // Whether one of them covers the area.
    bool CoveredWhole(const SDL_Rect& area) const;
    void FillRect(const SDL_FRect& dst);
    SDL_Vertex Vertex(const Context& ctx, Vector2 local, SDL_Color color, SDL_FPoint uv) const;
    // The text's placed runs and effects (placed_, effects_) baked into one picture.
    SurfacePtr ComposeText(const std::string& font, int pixelSize, SDL_Color fill, int marginLeft, int marginTop);
    // The picture as a texture in the cache under key_ (an entry without a
    // texture when there is no picture, so it is not tried every frame).
    // cut: where the picture was cut from the whole (Trimmed); source: what
    // a turned picture was turned from.
    const RendererCache::Entry* Keep(RendererCache& cache, SurfacePtr picture, const SDL_Rect& cut,
                                     const SDL_Surface* source);
    // The picture cut to its visible box (null when nothing shows).
    static SurfacePtr Trimmed(SurfacePtr picture, SDL_Rect& box);
    // A texture of a cached picture, in the format with alpha the target
    // blends fastest.
    SDL_Texture* CachedTexture(SDL_Surface& picture);
    const SDL_Surface* GlyphsFor(const std::string& font, int pixelSize, bool bold, const std::string& text);
    void EvictUnused();
    // A grey copy of an atlas page, kept under its own budget like the
    // other caches.
    SDL_Texture* GreyPage(const SpriteAtlas& atlas, int page);

    // The texts' and sprites' budgets follow the target's size.
    void ScaleBudgets(int width, int height);

    Shortcuts shortcuts_;
    bool screenBudgets_ = true;
    SDL_Renderer* target_ = nullptr;
    int screenHeight_ = 0;
    uint64_t frame_ = 0;
    Stats stats_;
    bool softwareTarget_ = false;
    Uint32 cacheFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    bool plainPixels_ = false;  // no render scale nor viewport offset
    std::map<GlyphKey, Glyphs, std::less<>> glyphs_;
    size_t glyphBytes_ = 0;
    RendererCache texts_{kTextCacheBytes};
    RendererCache sprites_{kSpriteCacheBytes};
    std::string key_;  // scratch for cache keys
    // Scratch for the text being drawn: its runs and effects in pixels.
    struct PlacedRun {
        const std::string* text;
        bool bold;
        int x, y;
    };
    struct PlacedEffect {
        int x, y;
        SDL_Color color;
    };
    std::vector<PlacedRun> placed_;
    std::vector<PlacedEffect> effects_;
    std::vector<const SDL_Surface*> glyphsOfRuns_;
    RendererCache greyPages_{kGreyPageBytes};  // by atlas serial, pixel version and page
    // Each turned image's last picture key and the frame it was seen: a
    // picture is made once the key holds for a second frame.
    struct TurnSeen {
        size_t key = 0;
        uint64_t frame = 0;
    };
    std::map<const Image*, TurnSeen> turns_;

    // This frame's clear and background.
    bool clearPending_ = false;
    SDL_Color clearColor_{};
    std::vector<PixelBox> covers_;
    std::vector<SDL_Rect> uncovered_;
    std::vector<PixelBox> drawn_;
    int targetWidth_ = 0;
    Dimmed dimmed_;
    // Scratch for drawing into the target's own pixels: a part of it read,
    // drawn into and copied back.
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0, scratchHeight_ = 0;
    // The last frame's dimmer, if any: a dimmer is kept once it stays a frame.
    const void* lastDimmer_ = nullptr;
    SDL_Color lastDimmerColor_{};

    // The frame's batches, drawn at its end; and the one being gathered.
    struct Batch {
        SDL_Texture* texture;
        bool clipped;
        SDL_Rect clip;
        size_t firstVertex, endVertex, firstPiece, endPiece;
    };
    std::vector<Batch> batches_;
    size_t batchFirstVertex_ = 0, batchFirstPiece_ = 0;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchClipped_ = false;
    SDL_Rect batchClip_{};
    std::vector<SDL_Vertex> vertices_;
    size_t lastAdded_ = 0;  // where the last AddVertices began
    std::vector<Piece> pieces_;
    std::vector<std::optional<RectDraw>> rects_;
    std::vector<std::pair<size_t, SDL_Rect>> pieceCovers_;  // by the index of their piece
    std::vector<const Node*> clipNodes_;
    std::vector<ImageMesh::Vertex> mesh_;
    bool appliedClipped_ = false;
    SDL_Rect appliedClip_{};

    // The kept last frame (software targets, DrawFrame).
    enum class DamageMode : uint8_t { Off, Whole, Listed };
    RendererDamage damage_;
    DamageMode damageMode_ = DamageMode::Off;
    bool replaying_ = false;  // drawing from the list: nothing more recorded
    bool framing_ = false;    // within DrawFrame
    Uint32 targetFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    std::vector<std::pair<size_t, SDL_Rect>> listedCovers_;  // by the index of their draw
    // A listed fill is cut into at most this many parts about what later covers it.
    static constexpr size_t kMaxFillParts = 8;
    std::vector<SDL_Rect> fillParts_;
};

}  // namespace tw
