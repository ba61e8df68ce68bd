/*
 * Lays out labels in a UI scene and checks the quads that the text and its underline put into the
 * mesh. PopulateMesh gives the bare glyphs, while Mesh() gives the finished mesh after the node's
 * modifiers have run, so the two can be compared and the underline read as the last quad. The
 * scene is laid out before a label's mesh is first read. Later tests count rebuilds and material
 * callbacks, and the last one reads pixels back from an SDL surface.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/text.h"
#include "engine/ui_mesh.h"
#include "support/ui_scene.h"
#include "ui/set_dirty.h"
#include "ui/underline.h"

namespace tw {
namespace {

using test::UiScene;

// Counts the builds of the mesh it sits on.
class BuildCounter : public CloneableComponent<BuildCounter>, public IMeshModifier {
public:
    // Goes up only on a real rebuild; a Mesh() call that finds nothing changed leaves it alone.
    int builds = 0;
    void ModifyMesh(UIMesh&) override { ++builds; }
};

struct Quad {
    Vector3 tl, tr, br, bl;
};

// Vertices come in runs of four, clockwise from the top left: quad 2 is vertices 8 to 11. q must
// be below QuadCount().
Quad QuadAt(const UIMesh& mesh, size_t q) {
    return {mesh.Vertex(q * 4).position, mesh.Vertex(q * 4 + 1).position, mesh.Vertex(q * 4 + 2).position,
            mesh.Vertex(q * 4 + 3).position};
}

class UnderlineTest : public ::testing::Test {
protected:
    UiScene ui{1080, 1920};

    // Returns a reference into the scene's tree, which the caller does not own. No layout runs
    // here, so a test can still change the font or add components first.
    Text& MakeText(const std::string& s, Vector2 size = {900, 300}, int fontSize = 60) {
        Node& n = UiScene::Box(*ui.canvasNode, "Label", {0, 0}, size);
        auto& t = n.AddComponent<Text>();
        t.font = test::TestFontPath();
        t.fontSize = fontSize;
        t.text = s;
        return t;
    }
};

TEST_F(UnderlineTest, GlyphQuadsFollowTheLaidOutLines) {
    struct Case {
        const char* text;
        Vector2 size;
        size_t quads;
        std::vector<size_t> lineStarts;  // quad index of each line's first glyph
    } cases[] = {
        {"AB", {900, 300}, 2, {0}},
        {"A B", {900, 300}, 2, {0}},  // a space draws nothing
        {"AAA BBB", {150, 400}, 6, {0, 3}},
        {"AA\nB", {900, 400}, 3, {0, 2}},
        {"", {900, 300}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& t = MakeText(c.text, c.size);
        ui.Layout();
        UIMesh mesh;
        t.PopulateMesh(mesh);
        // Stops the test on a mismatch, because the line loop below indexes quads by the expected
        // starts.
        ASSERT_EQ(mesh.QuadCount(), c.quads);
        for (size_t q = 0; q < mesh.QuadCount(); ++q) {
            Quad g = QuadAt(mesh, q);
            EXPECT_LT(g.tl.x, g.tr.x);
            EXPECT_EQ(g.tr.x, g.br.x);
            EXPECT_EQ(g.tl.x, g.bl.x);
            EXPECT_GT(g.tl.y, g.bl.y);
            EXPECT_EQ(g.tl.y, g.tr.y);
            EXPECT_EQ(g.bl.y, g.br.y);
            // Inside the text's rectangle, about its centre.
            EXPECT_GE(g.tl.x, -c.size.x / 2);
            EXPECT_LE(g.tr.x, c.size.x / 2);
            EXPECT_LE(g.tl.y, c.size.y / 2);
        }
        for (size_t line = 0; line < c.lineStarts.size(); ++line) {
            size_t first = c.lineStarts[line];
            // A line ends where the next one starts, the last at the mesh's end: {0, 3} with 6
            // quads gives 0 to 2 and 3 to 5. The x order is checked within a line only, as x jumps
            // back at a wrap.
            size_t end = line + 1 < c.lineStarts.size() ? c.lineStarts[line + 1] : mesh.QuadCount();
            for (size_t q = first + 1; q < end; ++q) EXPECT_GT(QuadAt(mesh, q).bl.x, QuadAt(mesh, q - 1).bl.x);
            if (line > 0) {
                EXPECT_LT(QuadAt(mesh, first).tl.y, QuadAt(mesh, first - 1).bl.y) << "line " << line;
            }
        }
        t.GetNode().Destroy();
        ui.Frame();
    }
}

TEST_F(UnderlineTest, TheLineRunsFromTheFirstGlyphToTheLastUnderTheirMeanBottom) {
    struct Case {
        const char* text;
        Vector2 size;
    } cases[] = {
        {"M", {900, 300}},          // one character: exactly its width
        {"Name", {900, 300}},
        {"ag", {900, 300}},         // the descender lowers the line by half
        {"AAA BBB", {150, 400}},    // wrapped: first line's left to last line's right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& t = MakeText(c.text, c.size);
        Underline& u = t.GetNode().AddComponent<Underline>();
        u.UnderlineColor = Color(1, 0, 0, 0.5f);
        u.LineOffset = 5;
        u.LineThickness = 8;
        ui.Layout();
        UIMesh glyphs;
        t.PopulateMesh(glyphs);
        const UIMesh& mesh = t.Mesh();
        ASSERT_EQ(t.GlyphQuadCount(), glyphs.QuadCount());
        ASSERT_EQ(mesh.QuadCount(), glyphs.QuadCount() + 1);
        const Quad first = QuadAt(glyphs, 0), last = QuadAt(glyphs, glyphs.QuadCount() - 1);
        // With bottoms at -10 and -30 the mean is -20, so an offset of 5 puts the top edge at -25
        // and a thickness of 8 the bottom edge at -33.
        const float y = (first.bl.y + last.br.y) / 2;
        const Quad line = QuadAt(mesh, mesh.QuadCount() - 1);
        EXPECT_FLOAT_EQ(line.tl.x, first.bl.x);
        EXPECT_FLOAT_EQ(line.tr.x, last.br.x);
        EXPECT_FLOAT_EQ(line.bl.x, first.bl.x);
        EXPECT_FLOAT_EQ(line.br.x, last.br.x);
        EXPECT_FLOAT_EQ(line.tl.y, y - 5);
        EXPECT_FLOAT_EQ(line.tr.y, y - 5);
        EXPECT_FLOAT_EQ(line.br.y, y - 13);
        EXPECT_FLOAT_EQ(line.bl.y, y - 13);
        const UIVertex& corner = mesh.Vertex(mesh.CurrentVertCount() - 1);
        // Half of 255 is 127.5, which rounds up to 128.
        EXPECT_EQ(corner.color, (Color32{255, 0, 0, 128}));
        EXPECT_FLOAT_EQ(corner.uv0.x, 0.5f);  // the middle of the "*" glyph
        EXPECT_FLOAT_EQ(corner.uv0.y, 0.5f);
        // Two from the end of the bare mesh is the last glyph's bottom right corner, whose normal
        // the line has to carry.
        EXPECT_EQ(corner.normal, glyphs.Vertex(glyphs.CurrentVertCount() - 2).normal);
        EXPECT_EQ(corner.position.z, 0);
        t.GetNode().Destroy();
        ui.Frame();
    }
}

// With level bottoms the mean would equal either one, and "ag" would also pass for a line placed
// by a single glyph.
TEST_F(UnderlineTest, TheDescenderCaseReallyDiffersFromTheFlatOne) {
    // Guards the case above: "g" must reach lower than "a".
    Text& t = MakeText("ag");
    ui.Layout();
    UIMesh glyphs;
    t.PopulateMesh(glyphs);
    ASSERT_EQ(glyphs.QuadCount(), 2u);
    EXPECT_LT(QuadAt(glyphs, 1).br.y, QuadAt(glyphs, 0).bl.y - 5);
}

TEST_F(UnderlineTest, NoLineWithoutCharactersOrWithoutAFont) {
    Text& empty = MakeText("   ");
    empty.GetNode().AddComponent<Underline>();
    ui.Layout();
    EXPECT_EQ(empty.Mesh().QuadCount(), 0u);

    // Has to be in place before the underline is added: the message is expected from AddComponent
    // itself, with no layout in between.
    Log::Capture log;
    Text& fontless = MakeText("Name");
    fontless.font = "fonts/none-such.ttf";
    Underline& u = fontless.GetNode().AddComponent<Underline>();
    EXPECT_TRUE(log.Contains("Text.font is null"));
    EXPECT_FALSE(u.Enabled());
    EXPECT_EQ(u.text, nullptr);
    fontless.font = test::TestFontPath();  // a font later still gets no line from it
    ui.Layout();
    const size_t quads = fontless.Mesh().QuadCount();
    EXPECT_EQ(quads, fontless.GlyphQuadCount());
    // Rules out an empty match of zero with zero.
    EXPECT_GT(quads, 0u);
}

TEST_F(UnderlineTest, TheMeshIsRebuiltWhenTheTextChangesAndEveryFrameWithSetDirty) {
    Text& t = MakeText("Short");
    t.GetNode().AddComponent<Underline>();
    BuildCounter& counter = t.GetNode().AddComponent<BuildCounter>();
    ui.Layout();
    const float shortEnd = QuadAt(t.Mesh(), t.Mesh().QuadCount() - 1).tr.x;
    for (int i = 0; i < 3; ++i) {
        ui.Frame();
        t.Mesh();
    }
    EXPECT_EQ(counter.builds, 1) << "nothing changed, nothing rebuilt";

    t.text = "Much longer";
    // No frame runs after the change: Mesh() rebuilds on the spot, and the second call in this
    // line reuses the result, so the count goes from 1 to 2.
    EXPECT_GT(QuadAt(t.Mesh(), t.Mesh().QuadCount() - 1).tr.x, shortEnd);
    EXPECT_EQ(counter.builds, 2);

    SetDirty& dirty = t.GetNode().AddComponent<SetDirty>();
    dirty.m_graphic = &t;
    // The text stays the same, yet three frames must take the count from 2 to 5.
    for (int i = 0; i < 3; ++i) {
        ui.Frame();
        t.Mesh();
    }
    EXPECT_EQ(counter.builds, 5);
}

TEST_F(UnderlineTest, AMaterialChangeAsksForTheGlyphAgainUntilTheUnderlineIsGone) {
    Text& t = MakeText("Name");
    ui.Layout();
    int asked = 0;
    t.RegisterDirtyMaterialCallback([&] { ++asked; });
    Underline& u = t.GetNode().AddComponent<Underline>();
    t.Mesh();
    t.fontStyle = Text::FontStyle::Normal;
    // The sum is a new string with equal contents, so the path has to be compared by value.
    t.font = test::TestFontPath() + "";  // same font: no change
    t.Mesh();
    EXPECT_EQ(asked, 0);
    BuildCounter& counter = t.GetNode().AddComponent<BuildCounter>();
    t.Mesh();
    const int builds = counter.builds;
    t.fontStyle = Text::FontStyle::Bold;
    t.Mesh();
    t.Mesh();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(counter.builds, builds + 1) << "one rebuild for one change";
    t.GetNode().RemoveComponent(u);
    // The test's own callback stays registered and still counts, without a Mesh() call.
    t.SetMaterialDirty();  // must not call into the removed underline
    EXPECT_EQ(asked, 2);
}

// The underline on screen: drawn under the cached text, and redrawn where
// the text now ends after it changed.
TEST(UnderlineDrawTest, TheLineIsDrawnAndFollowsTheText) {
    UiScene ui(108, 192);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(target, nullptr);
    // One pixel covers 10 node units, and rows grow downwards while y grows upwards: (0, 0) is
    // column 54, row 95, and (0, -100) is row 105. The pitch is in bytes, hence the division by 4
    // for 32-bit pixels. Nothing is clamped, so the point must lie on the surface.
    auto pixel = [&](float lx, float ly) {  // node units about the canvas centre
        int x = static_cast<int>(54 + lx / 10), row = static_cast<int>(192 - 1 - (96 + ly / 10));
        Uint32 v = static_cast<const Uint32*>(surface->pixels)[row * surface->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    {
        // The enclosing block ends this object's life before the SDL renderer it draws with is
        // destroyed.
        Renderer renderer;
        Node& n = UiScene::Box(*ui.canvasNode, "Label", {0, 0}, {1000, 400});
        Text& t = n.AddComponent<Text>();
        t.font = test::TestFontPath();
        t.fontSize = 200;
        // Keeps the left end in place, so shorter text moves the right end only.
        t.alignment = Alignment::MiddleLeft;
        t.text = "WWWW";
        Underline& u = n.AddComponent<Underline>();
        u.UnderlineColor = Color(1, 0, 0);
        u.LineThickness = 40;
        auto draw = [&] {
            ui.Layout();
            SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
            SDL_RenderClear(target);
            renderer.Draw(ui.scene.Root(), target);
            // SDL may batch its drawing, so the flush has to come before the surface's pixels are
            // read.
            SDL_RenderFlush(target);
        };
        draw();
        Quad line = QuadAt(t.Mesh(), t.Mesh().QuadCount() - 1);
        const float midY = (line.tl.y + line.bl.y) / 2;
        // Two pixels inside the right end, and kept as a number because line is overwritten later.
        const float farRight = line.tr.x - 20;
        SDL_Color c = pixel((line.tl.x + line.tr.x) / 2, midY);
        EXPECT_GT(c.r, 200);
        EXPECT_LT(c.g, 40);
        EXPECT_GT(pixel(farRight, midY).r, 200);

        t.text = "W";
        draw();
        line = QuadAt(t.Mesh(), t.Mesh().QuadCount() - 1);
        // The old sample point must now lie beyond the line, or the dark pixel checked next would
        // prove nothing.
        EXPECT_LT(line.tr.x, farRight);
        EXPECT_LT(pixel(farRight, midY).r, 40) << "the old line's end is gone";
        EXPECT_GT(pixel((line.tl.x + line.tr.x) / 2, midY).r, 200);
    }
    // The software renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace tw
