#pragma once
// Draws the UI trees of a scene onto any SDL_Renderer (a window's, or a
// software one over a surface for screenshots). Nodes draw in tree order:
// images as sprites or coloured shapes, texts from cached glyph textures,
// each tinted by its colour and its canvas groups' alpha, with rotation,
// and clipped to their scroll rects. Consecutive draws that share a texture
// go to SDL as one batch: one geometry call on a GPU target. A software
// target (screenshots, windows without a GPU) fills every pixel of a
// triangle one at a time, blending, so there upright quads go as plain
// rectangle fills and copies (opaque fills without blending, at memory
// speed) and only the rest as triangles. Textures belong to the
// SDL_Renderer they were made on: destroy this object (or ClearCaches)
// before that renderer.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/image_mesh.h"
#include "engine/math.h"

namespace tw {

class Node;
class Image;
class Text;
class SpriteAtlas;

class Renderer {
public:
    struct Stats {
        int drawCalls = 0;     // batches handed to SDL
        int triangles = 0;
        int textTextures = 0;  // made this frame
        int cachedTextures = 0;
        int rects = 0;         // quads a software target drew as rectangles
    };

    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Lays every canvas out for the target's size, then draws. Does not
    // clear the target nor present it.
    void Draw(Node& root, SDL_Renderer* target);
    const Stats& LastStats() const { return stats_; }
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
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, bool, std::string>;  // font, pixel size, bold, text
    // One AddVertices call of the batch: its vertices' range.
    struct Piece {
        size_t first = 0, count = 0;
    };

    void Visit(Node& node, Context ctx, std::vector<const Node*>& clipNodes);
    void DrawImage(const Image& image, const Context& ctx);
    void DrawText(const Text& text, const Context& ctx);
    void AddQuad(SDL_Texture* texture, const Context& ctx, const Rect& local, Color color, SDL_FRect uv);
    // Room for count more vertices in the batch for this texture and clip.
    SDL_Vertex* AddVertices(SDL_Texture* texture, const Context& ctx, size_t count);
    void Flush();
    void DrawGeometry(size_t first, size_t count);
    // A piece that is an upright, evenly coloured quad, as a rectangle.
    struct RectDraw {
        SDL_FRect dst{};
        SDL_Rect src{};
        SDL_Color color{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };
    std::optional<RectDraw> AsRect(const Piece& piece) const;
    void DrawRect(const RectDraw& rect);
    void FillRect(const SDL_FRect& dst);
    SDL_Vertex Vertex(const Context& ctx, Vector2 local, SDL_Color color, SDL_FPoint uv) const;
    const TextTexture* TextureFor(const std::string& font, int pixelSize, bool bold, const std::string& text);
    void EvictUnused();
    // A grey copy of an atlas page, made once per renderer.
    SDL_Texture* GreyPage(const SpriteAtlas& atlas, int page);

    SDL_Renderer* target_ = nullptr;
    int screenHeight_ = 0;
    uint64_t frame_ = 0;
    Stats stats_;
    bool softwareTarget_ = false;
    bool plainPixels_ = false;  // no render scale nor viewport offset
    std::map<TextKey, TextTexture, std::less<>> texts_;
    std::map<std::pair<const SpriteAtlas*, int>, SDL_Texture*> greyPages_;

    // The batch being gathered.
    SDL_Texture* batchTexture_ = nullptr;
    bool batchClipped_ = false;
    SDL_Rect batchClip_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<Piece> pieces_;
    std::vector<const Node*> clipNodes_;
    std::vector<ImageMesh::Vertex> mesh_;
    bool appliedClipped_ = false;
    SDL_Rect appliedClip_{};
};

}  // namespace tw
