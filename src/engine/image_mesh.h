#pragma once
// The triangles that draw an image: the whole rectangle, or the filled part
// of it. Positions are in the rectangle's units; uv runs 0..1 over the
// sprite (v upwards), so the renderer maps them onto the atlas.
#include <vector>

#include "engine/image.h"
#include "engine/math.h"

namespace tw {

class ImageMesh {
public:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
    };
    // Three vertices a triangle; empty when nothing is filled.
    static std::vector<Vertex> Build(const Image& image, const Rect& rect);
    // The same into a list kept by the caller (cleared first), so drawing
    // every frame allocates nothing.
    static void Build(const Image& image, const Rect& rect, std::vector<Vertex>& out);

    // Area covered by the triangles (tests and fill checks).
    static float Area(const std::vector<Vertex>& triangles);
};

}  // namespace tw
