/*
 * Tests text handling in two layers. The layout tests call TextLayout::Build with FakeWidth, so
 * their line breaks and run positions can be worked out by counting characters and need no font.
 * The component tests use a fixture that puts a Text on a boxed node in a UI scene and measures
 * with font files; those that depend on the node's rectangle run a layout pass before they read
 * sizes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content_size_fitter.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/text_layout.h"
#include "support/ui_scene.h"

namespace tw {
namespace {

using test::UiScene;

// Every character 10 wide, bold ones 15: line breaking without a font.
float FakeWidth(std::string_view s, bool bold) { return static_cast<float>(s.size()) * (bold ? 15.f : 10.f); }

// Joins the runs of each line, so expectations can be written as plain strings; run positions and
// boldness are dropped. An empty line gives an empty string, while a layout without lines gives an
// empty vector.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (auto& line : layout.lines) {
        std::string text;
        for (auto& run : line.runs) text += run.text;
        out.push_back(text);
    }
    return out;
}

TEST(TextLayout, BreaksAtNewlinesAndWrapsAtSpaces) {
    struct Case {
        const char* text;
        float wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 75, {"one two", "three"}},
        {"one two three", 30, {"one", "two", "three"}},
        {"a\nb c\n\nd", 0, {"a", "b c", "", "d"}},
        {"unbreakable", 30, {"unbreakable"}},  // a long word keeps its line
        {"  lead", 0, {"  lead"}},
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        // A wrap of 0 means no limit. At 75, "one two" takes 70 and fits, while adding " three"
        // would take 130, so the line breaks and the space at the break disappears. At 30, "one"
        // fills the width exactly and still fits.
        TextLayout l = TextLayout::Build(c.text, {true, false, c.wrap}, FakeWidth);
        EXPECT_EQ(LineTexts(l), c.lines) << '"' << c.text << "\" wrapped at " << c.wrap;
    }
}

TEST(TextLayout, BoldMarkupMakesRunsAndStrayTagsStayText) {
    TextLayout l = TextLayout::Build("x <b>BOLD</b> y", {true, false, 0}, FakeWidth);
    ASSERT_EQ(l.lines.size(), 1u);
    const auto& runs = l.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "x ");
    EXPECT_EQ(runs[1].text, "BOLD");
    EXPECT_TRUE(runs[1].bold);
    // The x values add up the runs before: "x " is 2 * 10 = 20, "BOLD" is 4 * 15 = 60 and ends at
    // 80, and " y" brings the total to 100.
    EXPECT_FLOAT_EQ(runs[1].x, 20);
    EXPECT_FLOAT_EQ(runs[2].x, 80);
    EXPECT_FLOAT_EQ(l.Width(), 100);

    EXPECT_EQ(LineTexts(TextLayout::Build("a<b>b", {false, false, 0}, FakeWidth)), std::vector<std::string>{"a<b>b"});
    // A lone '<' is kept as text, but an unmatched closing tag leaves nothing behind, and the
    // space before it goes too.
    EXPECT_EQ(LineTexts(TextLayout::Build("1 < 2 </b>", {true, false, 0}, FakeWidth)),
              std::vector<std::string>{"1 < 2"});
    // A bold tag that is never closed holds to the end of the text.
    EXPECT_TRUE(TextLayout::Build("<b>x", {true, false, 0}, FakeWidth).lines[0].runs[0].bold);
}

class TextTest : public ::testing::Test {
protected:
    UiScene ui{1080, 1920};
    Text& MakeText(const std::string& s, Vector2 size, int fontSize = 40) {
        Node& n = UiScene::Box(*ui.canvasNode, "Label", {0, 0}, size);
        auto& t = n.AddComponent<Text>();
        t.font = test::TestFontPath();
        t.text = s;
        t.fontSize = fontSize;
        return t;
    }
};

TEST_F(TextTest, PreferredWidthGrowsWithTheStringAndTheSize) {
    Text& t = MakeText("GOLD", {100, 100});
    float w4 = t.PreferredWidth();
    t.text = "GOLD GOLD";
    float w9 = t.PreferredWidth();
    EXPECT_GT(w4, 40);
    // Nine characters hold the first word twice plus a space, hence more than double.
    EXPECT_GT(w9, 2 * w4);
    t.fontSize = 80;
    EXPECT_NEAR(t.PreferredWidth(), 2 * w9, w9 * 0.1);
    // Markup takes no room; without rich text the tags show as letters.
    t.fontSize = 40;
    t.text = "GOLD";
    float plain = t.PreferredWidth();
    t.text = "<b>GOLD</b>";
    EXPECT_GE(t.PreferredWidth(), plain);
    // Measuring the seven tag characters as letters would push the width past this bound, as the
    // check without rich text shows.
    EXPECT_LT(t.PreferredWidth(), plain * 1.5f);
    t.richText = false;
    EXPECT_GT(t.PreferredWidth(), plain * 2);
}

TEST_F(TextTest, BoldMarkupWidensARegularFont) {
    // The game's own font is bold already; a regular face shows the style.
    const std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::ifstream(regular)) GTEST_SKIP() << "no regular DejaVu face installed";
    Text& t = MakeText("GOLD", {100, 100});
    t.font = regular;
    float plain = t.PreferredWidth();
    t.text = "<b>GOLD</b>";
    EXPECT_GT(t.PreferredWidth(), plain);
    t.text = "GOLD";
    t.fontStyle = Text::FontStyle::Bold;
    EXPECT_GT(t.PreferredWidth(), plain);
}

TEST_F(TextTest, BestFitShrinksLongTextsToTheirRectangle) {
    Text& t = MakeText("SHORT", {600, 100});
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 10;
    t.resizeTextMaxSize = 80;
    ui.Layout();
    int shortSize = t.FontSizeUsed();
    t.text = "A MUCH LONGER CAPTION THAT WILL NOT FIT";
    // No layout pass runs between the new text and this call, so the size has to follow the
    // current text by itself.
    int longSize = t.FontSizeUsed();
    EXPECT_EQ(shortSize, 80);
    EXPECT_LT(longSize, shortSize);
    EXPECT_GE(longSize, 10);
    // The chosen size fits and one step larger does not.
    const TextLayout& l = t.Layout();
    EXPECT_LE(l.Width(), 600);
    EXPECT_LE(t.BlockHeight(l, longSize), 100);
    // With best fit off the component uses fontSize as given, which lets the test try the next
    // size up. That size is still within the allowed maximum, because longSize was found to be
    // below 80.
    t.resizeTextForBestFit = false;
    t.fontSize = longSize + 1;
    bool biggerFits = t.BlockHeight(t.Layout(), longSize + 1) <= 100 && t.Layout().Width() <= 600;
    EXPECT_FALSE(biggerFits);
}

TEST_F(TextTest, FitterTakesTheTextsPreferredSizeAndWrapsWhenNarrow) {
    Text& t = MakeText("PLAY AGAIN", {10, 10});
    auto& fitter = t.GetNode().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    ui.Layout();
    Vector2 size = t.Transform().RectSize();
    EXPECT_NEAR(size.x, t.PreferredWidth(), 1e-3);
    EXPECT_NEAR(size.y, t.LineHeight(40), 1e-3);
    EXPECT_EQ(t.Layout().lines.size(), 1u);

    // Wrapped in a narrow box the height grows by lines.
    fitter.horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    // Unconstrained leaves the width to sizeDelta. At 60 % of the full width the caption no longer
    // fits on one line and breaks at its single space.
    t.Transform().sizeDelta.x = size.x * 0.6f;
    ui.Layout();
    EXPECT_EQ(t.Layout().lines.size(), 2u);
    // The first line counts with its full height and the second adds one line advance.
    EXPECT_NEAR(t.Transform().RectSize().y, t.LineHeight(40) + t.LineAdvance(40), 1e-3);
}

TEST_F(TextTest, DefaultFontComesFromThePackagedAssets) {
    Text& t = MakeText("OK", {100, 100});
    t.font = FontCache::kDefaultFont;
    EXPECT_GT(t.PreferredWidth(), 20);
}

TEST_F(TextTest, MissingFontIsLoggedOnceAndMeasuresNothing) {
    Log::Capture cap;
    Text& t = MakeText("HELLO", {100, 100});
    t.font = "fonts/NoSuchFont.ttf";
    EXPECT_EQ(t.PreferredWidth(), 0);
    // A different text, so a width remembered for the first one cannot answer the second call.
    t.text = "OTHER";
    EXPECT_EQ(t.PreferredWidth(), 0);
    EXPECT_TRUE(cap.Contains("NoSuchFont.ttf"));
    size_t first = cap.Text().find("NoSuchFont");
    // The search starts 20 characters after the first mention of the name, past the first report,
    // so a match here would be a second one.
    EXPECT_EQ(cap.Text().find("cannot open", first + 20), std::string::npos) << "reported once";
}

}  // namespace
}  // namespace tw
