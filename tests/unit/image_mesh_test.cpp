/*
 * Checks the triangles ImageMesh::Build makes for partly filled images and the rectangle an Image
 * draws in when it keeps its sprite's aspect. Each fill in the table goes through the same checks:
 * total area, a point that must be covered, a point that must not be, and uv values that follow
 * the position. The second test uses Image alone and builds no mesh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/image.h"
#include "engine/image_mesh.h"
#include "engine/sprite.h"

namespace tw {
namespace {

// Takes the vertices three at a time and looks at which side of each edge the point lies on. Mixed
// signs mean outside, so either winding works, and a point exactly on an edge counts as covered.
bool Covers(const std::vector<ImageMesh::Vertex>& tris, Vector2 p) {
    // Written as i + 2 < size so that an empty list ends the loop at once; size - 2 would wrap
    // around.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
        auto side = [](Vector2 p1, Vector2 p2, Vector2 q) { return (p2.x - p1.x) * (q.y - p1.y) - (p2.y - p1.y) * (q.x - p1.x); };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(ImageMesh, FillsCoverTheirShareFromTheirOrigin) {
    const Rect rect{0, 0, 200, 100};
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;         // share of the rectangle
        Vector2 inside, outside;
    } cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, Image::Left, true, 0.25f, 0.25f, {10, 50}, {190, 50}},
        {"horizontal from the right", Image::FillMethod::Horizontal, Image::Right, true, 0.25f, 0.25f, {190, 50}, {10, 50}},
        {"vertical from the bottom", Image::FillMethod::Vertical, Image::Bottom, true, 0.4f, 0.4f, {100, 10}, {100, 90}},
        {"vertical from the top", Image::FillMethod::Vertical, Image::Top, true, 0.4f, 0.4f, {100, 90}, {100, 10}},
        // A clockwise quarter from the top covers the upper-right quadrant.
        {"radial quarter from the top", Image::FillMethod::Radial360, Image::RadialTop, true, 0.25f, 0.25f, {150, 75}, {50, 75}},
        {"radial quarter anticlockwise", Image::FillMethod::Radial360, Image::RadialTop, false, 0.25f, 0.25f, {50, 75}, {150, 75}},
        {"radial half from the bottom", Image::FillMethod::Radial360, Image::RadialBottom, true, 0.5f, 0.5f, {20, 50}, {180, 50}},
        {"radial three quarters from the left", Image::FillMethod::Radial360, Image::RadialLeft, true, 0.75f, 0.75f, {150, 25}, {50, 25}},
        {"radial full", Image::FillMethod::Radial360, Image::RadialBottom, true, 1, 1, {1, 1}, {-1, -1}},
        {"radial nothing", Image::FillMethod::Radial360, Image::RadialBottom, true, 0, 0, {-1, -1}, {100, 50}},
    };
    for (const Case& c : cases) {
        Image image;
        image.type = Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        auto tris = ImageMesh::Build(image, rect);
        // A quarter fill must come to 0.25 * 200 * 100 = 5000. Area alone would also accept a fill
        // from the wrong edge, which is why the two points are checked as well.
        EXPECT_NEAR(ImageMesh::Area(tris), c.area * 200 * 100, 1) << c.name;
        // An empty fill covers no point, so its inside value is only a filler.
        if (c.area > 0) {
            EXPECT_TRUE(Covers(tris, c.inside)) << c.name;
        }
        EXPECT_FALSE(Covers(tris, c.outside)) << c.name;
        // uv follows the position across the rectangle.
        for (auto& v : tris) {
            // A fill cuts the picture off and does not squeeze it: a vertex at x = 50 keeps u =
            // 0.25 whatever the amount.
            EXPECT_NEAR(v.uv.x, v.position.x / 200, 1e-5) << c.name;
            EXPECT_NEAR(v.uv.y, v.position.y / 100, 1e-5) << c.name;
        }
    }
}

TEST(ImageMesh, PreserveAspectKeepsTheSpriteShapeAlignedByThePivot) {
    Sprite wide{"wide", nullptr, 0, {0, 0, 100, 50}};
    Image image;
    Rect r{0, 0, 300, 100};
    EXPECT_EQ(image.DrawnRect(r, {0.5f, 0.5f}), r) << "no sprite, no aspect to keep";
    image.sprite = &wide;
    EXPECT_EQ(image.DrawnRect(r, {0.5f, 0.5f}), r) << "off, the sprite stretches";
    image.preserveAspect = true;
    // The sprite is 2:1, so height 100 limits the width to 200. Of the 100 left over, a pivot of
    // 0.5 puts 50 on the left and a pivot of 0 puts none there.
    EXPECT_EQ(image.DrawnRect(r, {0.5f, 0.5f}), (Rect{50, 0, 200, 100}));
    EXPECT_EQ(image.DrawnRect(r, {0, 0}), (Rect{0, 0, 200, 100}));
    // Here the width is the limit: 100 wide gives 50 high, and a pivot of 1 puts all 250 of the
    // spare height below the sprite.
    EXPECT_EQ(image.DrawnRect({0, 0, 100, 300}, {1, 1}), (Rect{0, 250, 100, 50}));
    // Axis 0 is the width and axis 1 the height, both taken from the sprite's rectangle.
    EXPECT_FLOAT_EQ(image.PreferredSize(0), 100);
    EXPECT_FLOAT_EQ(image.PreferredSize(1), 50);
}

}  // namespace
}  // namespace tw
