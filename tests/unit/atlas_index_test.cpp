/*
 * Checks the text form of an atlas index, a header with version and page count followed by one
 * line for each sprite with its name, page and rect. Format and Parse are first run against each
 * other, then Parse alone meets texts it must take and texts it must refuse with a message that
 * names the line. Whether the rects lie inside their pages is a separate step, FitsPages, because
 * the text does not hold the page sizes and the caller has to supply them.
 */
#include "engine/atlas_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

TEST(AtlasIndex, FormatReadsBackAsTheSameIndex) {
    AtlasIndex index;
    index.pageCount = 2;
    // The entries reach for the edges of the format: names with digits, dots and dashes, a rect of
    // one pixel, and one at x 65534 whose right edge is 65535.
    index.entries = {{"enemy00_01", 0, {2, 2, 512, 512}}, {"b", 1, {0, 0, 1, 1}}, {"x.y-z", 1, {65534, 3, 1, 9}}};
    std::string error;
    const auto back = AtlasIndex::Parse(index.Format(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pageCount, 2);
    // Stops the test on a mismatch, since the loop reads both lists by one index. The order of the
    // entries has to survive as well.
    ASSERT_EQ(back->entries.size(), index.entries.size());
    for (size_t i = 0; i < index.entries.size(); ++i) {
        const auto& a = index.entries[i];
        const auto& b = back->entries[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.page, b.page);
        EXPECT_TRUE(SDL_RectEquals(&a.rect, &b.rect)) << a.name;
    }
    // Pins the exact header, 19 characters with its newline. The round trip alone would still pass
    // if Format and Parse changed together, and index files already written would no longer load.
    EXPECT_EQ(index.Format().substr(0, 19), "tw-atlas 1 pages 2\n");
}

TEST(AtlasIndex, AcceptsWhatIsWellFormed) {
    const char* cases[] = {
        "tw-atlas 1 pages 0\n",                      // an empty atlas
        "tw-atlas 1 pages 0",                        // no final newline
        "tw-atlas 1 pages 1\na 0 0 0 1 1",           // last line without newline
        "tw-atlas\t1  pages 1\na\t0 0\t 0 1 1\n",    // tabs and runs of spaces separate
        "tw-atlas 1 pages 1\n  a 0 0 0 1 1  \n",     // blanks around the fields
        "tw-atlas 1 pages 64\nz 63 0 0 1 1\n",       // the last page
        "tw-atlas 1 pages 1\n!~ 0 00 0 1 1\n",       // any printable name, leading zeros
    };
    for (const char* text : cases) {
        std::string error;
        // Only acceptance is checked here, so a new row in this table proves nothing about the
        // values that were read.
        EXPECT_TRUE(AtlasIndex::Parse(text, error)) << text << "\n" << error;
    }
}

TEST(AtlasIndex, RejectsMalformedTextNamingTheLine) {
    struct Case {
        // A std::string and not a plain pointer, because one case has a zero byte in the middle of
        // its text. That literal is given its length of 14, or it would end after the first
        // letter.
        std::string text;
        std::string error;  // a part of the message
    };
    const std::string head = "tw-atlas 1 pages 2\n";
    // A blank line counts as a line with no fields, while one final newline does not begin a new
    // line. Some numbers are there to catch overflow: 4294967297 is 2^32 + 1 and would pass as 1
    // if cut to 32 bits, and the twenty nines do not fit in 64 bits.
    const std::vector<Case> cases = {
        {"", "empty index"},
        {"\n", "line 1: not an atlas index header"},
        {"tw-atlas 1\n", "line 1: not an atlas index header"},
        {"tw-atlas 1 pages 2 3\n", "line 1: not an atlas index header"},
        {"tw-atlas 1 page 2\n", "line 1: not an atlas index header"},
        {"TW-ATLAS 1 pages 2\n", "line 1: not an atlas index header"},
        {"a 0 0 0 1 1\n", "line 1: not an atlas index header"},
        {"tw-atlas 2 pages 2\n", "line 1: version 2 is not 1"},
        {"tw-atlas x pages 2\n", "line 1: version x is not 1"},
        {"tw-atlas 1 pages -1\n", "line 1: page count -1"},
        {"tw-atlas 1 pages 65\n", "line 1: page count 65"},
        {"tw-atlas 1 pages 99999999999999999999\n", "line 1: page count"},
        {head + "a 0 0 0 1\n", "line 2: has 5 fields, not 6"},
        {head + "a 0 0 0 1 1 1\n", "line 2: has 7 fields, not 6"},
        {head + "a 0 0 0 1 1\n\nb 0 0 0 1 1\n", "line 3: has 0 fields"},
        {head + "a 0 0 0 1 1\n\n", "line 3: has 0 fields"},
        {head + "a 0 0 0 1 1\r\n", "line 2: a character that is not printable ASCII"},
        {head + std::string("a\0b 0 0 0 1 1\n", 14), "line 2: a character that is not printable ASCII"},
        {head + "\xc3\xa9 0 0 0 1 1\n", "line 2: a character that is not printable ASCII"},
        {head + std::string(256, 'n') + " 0 0 0 1 1\n", "line 2: a sprite name of more than 255"},
        {head + "a 0 -1 0 1 1\n", "line 2: a: -1 is not a number"},
        {head + "a 0 +1 0 1 1\n", "line 2: a: +1 is not a number"},
        {head + "a 0 0 0 1.5 1\n", "line 2: a: 1.5 is not a number"},
        {head + "a 0 0 0 0x1 1\n", "line 2: a: 0x1 is not a number"},
        {head + "a 0 0 0 1 65536\n", "line 2: a: 65536 is not a number"},
        {head + "a 0 0 0 1 4294967297\n", "line 2: a: 4294967297 is not a number"},
        {head + "a 2 0 0 1 1\n", "line 2: a: page 2 of 2 pages"},
        {"tw-atlas 1 pages 0\na 0 0 0 1 1\n", "line 2: a: page 0 of 0 pages"},
        {head + "a 0 0 0 0 1\n", "line 2: a: an empty rect"},
        {head + "a 0 0 0 1 0\n", "line 2: a: an empty rect"},
        {head + "a 0 0 0 1 1\nb 0 2 2 1 1\na 1 0 0 1 1\n", "line 4: the name a was already given on line 2"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AtlasIndex::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << "for:\n" << c.text << "\ngot: " << error;
    }
}

TEST(AtlasIndex, RectsMustLieInsideTheirPages) {
    AtlasIndex index;
    index.pageCount = 2;
    // Both rects end exactly on the page edge: 0 + 10 and 0 + 20 on a 10 x 20 page, and 5 + 5 on a
    // 10 x 10 one. Touching the edge is allowed, and the cases below take one pixel away.
    index.entries = {{"a", 0, {0, 0, 10, 20}}, {"b", 1, {5, 5, 5, 5}}};
    std::string error;
    EXPECT_TRUE(index.FitsPages({{10, 20}, {10, 10}}, error)) << error;

    struct Case {
        std::vector<SDL_Point> pages;
        std::string error;
    };
    const Case cases[] = {
        {{{9, 20}, {10, 10}}, "a (0,0 10x20) lies outside page 0 (9x20)"},
        {{{10, 19}, {10, 10}}, "a (0,0 10x20) lies outside page 0 (10x19)"},
        {{{10, 20}, {9, 10}}, "b (5,5 5x5) lies outside page 1 (9x10)"},
        {{{10, 20}}, "b is on page 1 of 1"},
        {{}, "a is on page 0 of 0"},
    };
    for (const Case& c : cases) {
        // The list of pages may be shorter than the index says, even empty. The first entry that
        // does not fit is the one reported, so with no pages at all the message speaks of a and
        // not of b.
        EXPECT_FALSE(index.FitsPages(c.pages, error)) << c.error;
        // The whole message is compared, and the same string serves every case, so FitsPages must
        // replace the old text and not add to it.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace tw
