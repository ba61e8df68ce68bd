/*
 * Turns an image and a rectangle into a plain triangle list with no shared vertices. Shapes are
 * worked out in uv and At derives each position from its uv, so a partial fill cuts the sprite off
 * instead of squeezing it. Simple images and full radial fills are one quad; a partial radial fill
 * is a fan around the centre.
 */
#include "engine/image_mesh.h"

#include <cmath>
#include <numbers>

namespace tw {

namespace {

using Vertex = ImageMesh::Vertex;

Vertex At(const Rect& r, Vector2 uv) { return {{r.x + r.width * uv.x, r.y + r.height * uv.y}, uv}; }

void Quad(std::vector<Vertex>& out, const Rect& r, Vector2 uv0, Vector2 uv1) {
    // The corners run round the quad from uv0, and both triangles share the diagonal from a to c.
    Vertex a = At(r, uv0), b = At(r, {uv1.x, uv0.y}), c = At(r, uv1), d = At(r, {uv0.x, uv1.y});
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from the centre at this angle leaves the unit square
// [-1, 1]^2, as uv.
Vector2 EdgeAt(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    // Dividing by the larger component pushes the point out to the square's edge: 45 degrees gives
    // uv (1, 1). Sine and cosine are never both zero, so neither is m.
    float m = std::max(std::fabs(c), std::fabs(s));
    return {0.5f + 0.5f * c / m, 0.5f + 0.5f * s / m};
}

void Radial(std::vector<Vertex>& out, const Rect& r, float amount, int origin, bool clockwise) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // Bottom, right, top, left, in the usual counter-clockwise angles.
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    // The second remainder brings negative origins into range: -1 % 4 is -1, and (-1 + 4) % 4 is
    // 3.
    float start = starts[((origin % 4) + 4) % 4];
    float dir = clockwise ? -1.f : 1.f;
    float sweep = amount * 2 * kPi;
    // The outline: the start edge point, every corner the sweep passes (the
    // sweep starts at an edge's middle, so corners come every quarter turn
    // from 45 degrees on), the end point.
    std::vector<Vector2> rim{EdgeAt(start)};
    // An amount of 0.5 sweeps 180 degrees, adding corners at 45 and 135 and so making three
    // triangles. The small margin skips a corner that coincides with the end point, which would
    // add a triangle without area.
    for (float along = kPi / 4; along < sweep - 1e-5f; along += kPi / 2) rim.push_back(EdgeAt(start + dir * along));
    rim.push_back(EdgeAt(start + dir * sweep));
    Vertex centre = At(r, {0.5f, 0.5f});
    for (size_t i = 0; i + 1 < rim.size(); ++i) out.insert(out.end(), {centre, At(r, rim[i]), At(r, rim[i + 1])});
}

}  // namespace

std::vector<ImageMesh::Vertex> ImageMesh::Build(const Image& image, const Rect& rect) {
    std::vector<Vertex> out;
    Build(image, rect, out);
    return out;
}

void ImageMesh::Build(const Image& image, const Rect& rect, std::vector<Vertex>& out) {
    // Cleared ahead of the early returns, so an empty fill leaves no triangles from the previous
    // call.
    out.clear();
    if (image.type == Image::Type::Simple) {
        Quad(out, rect, {0, 0}, {1, 1});
        return;
    }
    float amount = Mathf::Clamp01(image.fillAmount);
    if (amount <= 0) return;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            if (image.fillOrigin == Image::Right)
                Quad(out, rect, {1 - amount, 0}, {1, 1});
            else
                Quad(out, rect, {0, 0}, {amount, 1});
            break;
        case Image::FillMethod::Vertical:
            if (image.fillOrigin == Image::Top)
                Quad(out, rect, {0, 1 - amount}, {1, 1});
            else
                Quad(out, rect, {0, 0}, {1, amount});
            break;
        case Image::FillMethod::Radial360:
            // A full turn as a fan would take five triangles to cover what one quad covers with
            // two.
            if (amount >= 1)
                Quad(out, rect, {0, 0}, {1, 1});
            else
                Radial(out, rect, amount, image.fillOrigin, image.fillClockwise);
            break;
    }
}

float ImageMesh::Area(const std::vector<Vertex>& t) {
    float area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector2 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
        // Half the cross product of two edges; the absolute value is needed because radial fills
        // wind either way.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

}  // namespace tw
