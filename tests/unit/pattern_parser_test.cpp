#include "core/pattern_parser.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <sstream>

#include "engine/log.h"

namespace tw {
namespace {

using Tokens = std::vector<std::string>;

// Pattern 1 is (0.5, 0.1, 0.3, 0); 2 and 3 exist; S1 P1,P2X2; S2 P1+10*3;
// C1 S1,P3-20; C2 S1,S9,P2; no S9.
class PatternParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        patterns[1].ImageTimes = {0.5f, 0.1f, 0.3f, 0.f};
        patterns[2].ImageTimes = {0.4f, 0.4f, 0.4f, 0.4f};
        patterns[3].ImageTimes = {0.2f, 0.3f, 0.f, 0.1f};
        patterns[5].ImageTimes = {0.3f, 0.3f, 0.3f, 0.3f};
        sequences[1].PatternSequenceString = "P1,P2X2";
        sequences[2].PatternSequenceString = "P1+10*3";
        collections[1].PatternCollectionString = "S1,P3-20";
        collections[2].PatternCollectionString = "S1,S9,P2";
    }

    Tokens Expand(std::string_view pattern, float percent = 0) {
        auto tokens = PatternParser::GetPatterns(tables, pattern, percent);
        EXPECT_TRUE(tokens.has_value()) << pattern;
        return tokens.value_or(Tokens{});
    }
    int Count(std::string_view pattern) { return PatternParser::GetNumberOfPattern(tables, pattern); }

    PatternDataMap patterns;
    PatternSequenceDataMap sequences;
    PatternCollectionDataMap collections;
    PatternTables tables{&patterns, &sequences, &collections};
};

TEST_F(PatternParserTest, WorkedExamplesExpandToTheirTokens) {
    struct Case {
        const char* pattern;
        float percent;
        Tokens tokens;
    };
    const Case cases[] = {
        {"P1", 0, {"P1"}},
        {"P1,P2X2", 0, {"P1", "P2", "P2"}},
        {"P1*3", 0, {"P1", "P1", "P1"}},
        {"P1+10*2", 0, {"P1", "P1+10"}},
        {"P1+30*4", 0, {"P1", "P1+10", "P1+20", "P1+29"}},
        {"P1+30*4(", 0, {"P1+29", "P1+19", "P1+10", "P1"}},
        {"P1-20*3(", 0, {"P1-19", "P1-10", "P1"}},
        {"P1+5", 0, {"P1+4"}},
        {"P1+1", 0, {"P1"}},
        {"P1+7", 0, {"P1+7"}},
        {"S2", 0, {"P1", "P1+4", "P1+10"}},
        {"S1+10", 0, {"P1+10", "P2+10", "P2+10"}},
        {"C1", 0, {"P1", "P2", "P2", "P3-19"}},
        {"C1+10", 0, {"P1+10", "P2+10", "P2+10", "P3-11"}},
        {"P1+10", 20, {"P1+32"}},
        {"P1+20*3", 50, {"P1+50", "P1+65", "P1+80"}},
        {"S2(X2", 0, {"P1", "P1+4", "P1+10", "P1", "P1+4", "P1+10"}},
        {"S1,S9,P2", 0, {"P1", "P2", "P2"}},
        {"C2,P3", 0, {"P1", "P2", "P2", "P3"}},
        {"P1X0", 0, {}},
        {"P1*0", 0, {}},
        // A ramp over one step has no direction.
        {"P1+10*1(", 0, {"P1+10"}},
        // Repeat and steps multiply.
        {"P1*2X3", 0, {"P1", "P1", "P1", "P1", "P1", "P1"}},
        // Outer and inner changes compound: (1.2 x 1.1 - 1) x 100.
        {"S1+10", 20, {"P1+32", "P2+32", "P2+32"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Expand(c.pattern, c.percent), c.tokens) << c.pattern << " at " << c.percent;
    }
}

TEST_F(PatternParserTest, CountsMatchTheWorkedExamples) {
    const std::pair<const char*, int> cases[] = {
        {"P1,P2X2", 3}, {"S2", 3}, {"C1", 4}, {"S2(X2", 6}, {"S1,S9,P2", 0}, {"C2,P3", 1},
        {"P1*2X3", 6}, {"P1+30*4(", 4}, {"P1X0", 0},
    };
    for (const auto& [pattern, count] : cases) EXPECT_EQ(Count(pattern), count) << pattern;
}

// The percents that single precision brings one lower, within 1 to 100.
std::set<int> Ranges(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> out;
    for (auto [from, to] : ranges) {
        for (int n = from; n <= to; ++n) out.insert(n);
    }
    return out;
}

TEST_F(PatternParserTest, SinglePrecisionLowersExactlyTheListedPercents) {
    const std::set<int> faster =
        Ranges({{1, 6}, {14, 18}, {27, 33}, {40, 43}, {53, 60}, {67, 67}, {80, 86}, {92, 92}});
    const std::set<int> slower = Ranges({{1, 3}, {7, 9}, {14, 16}, {20, 21}, {27, 30}, {40, 43}, {46, 46},
                                         {53, 54}, {59, 60}, {67, 67}, {73, 73}, {80, 80}, {86, 86}, {92, 92},
                                         {98, 99}});
    auto token = [](char sign, int n) { return n == 0 ? std::string("P1") : "P1" + std::string(1, sign) + std::to_string(n); };
    for (int n = 1; n <= 100; ++n) {
        const int up = faster.count(n) ? n - 1 : n;
        const int down = slower.count(n) ? n - 1 : n;
        EXPECT_EQ(Expand("P1+" + std::to_string(n)), Tokens{token('+', up)}) << "P1+" << n;
        EXPECT_EQ(Expand("P1", static_cast<float>(n)), Tokens{token('+', up)}) << "P1 at " << n;
        EXPECT_EQ(Expand("P1-" + std::to_string(n)), Tokens{token('-', down)}) << "P1-" << n;
    }
}

// Speed changes, steps and ramps over a few thousand strings, folded into
// one hash. The content is tuned against these exact results, so a build
// whose arithmetic differs (a fused multiply-add, another target) must fail
// here; the golden value is that of the reference build (x86-64, SSE, no
// contraction), and the same test runs in the arm64 and FMA builds.
TEST_F(PatternParserTest, SpeedChangesExpandAlikeOnEveryBuild) {
    uint32_t state = 20240531;  // own generator: the same sequence everywhere
    auto next = [&state](uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    uint64_t hash = 14695981039346656037ull;
    auto fold = [&hash](std::string_view text) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ 0xffu) * 1099511628211ull;
    };
    size_t tokens = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string pattern;
        switch (next(3)) {
            case 0: pattern = "P" + std::to_string(1 + next(3)); break;
            case 1: pattern = "S2"; break;
            default: pattern = "C1"; break;
        }
        // One draw a statement: the order of a call's operands is the compiler's.
        pattern += next(2) ? "+" : "-";
        pattern += std::to_string(1 + next(99));
        pattern += "*";
        pattern += std::to_string(1 + next(8));
        if (next(2)) pattern += "(";
        const float percent = next(4) == 0 ? static_cast<float>(next(60)) : 0.f;
        for (const std::string& token : Expand(pattern, percent)) {
            fold(token);
            ++tokens;
        }
        fold(pattern);
    }
    EXPECT_EQ(tokens, 35838u);
    EXPECT_EQ(hash, 0xf5b463ef4e8fbec3ull) << std::hex << hash;
}

TEST_F(PatternParserTest, EmptyStringGivesNoArrayAndNoLog) {
    Log::Capture log;
    EXPECT_FALSE(PatternParser::GetPatterns(tables, "", 0).has_value());
    EXPECT_TRUE(log.Text().empty());
}

TEST_F(PatternParserTest, SingleItemSequenceIsEmittedAsItsOwnToken) {
    sequences[7].PatternSequenceString = "P5+10";
    EXPECT_EQ(Expand("S7"), Tokens{"P5+10"});
    // A further change lands after it; the lookup then reads the first "+".
    const Tokens tokens = Expand("S7+20");
    ASSERT_EQ(tokens, Tokens{"P5+10+20"});
    const SharedArray<float> times = PatternParser::GetImageTimesByPattern(tables, tokens[0]);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_FLOAT_EQ(times[0], 0.3f * 0.9f);
}

TEST_F(PatternParserTest, ImageTimesOfTokens) {
    const SharedArray<float> own = PatternParser::GetImageTimesByPattern(tables, "P1");
    EXPECT_TRUE(own.SharesWith(patterns[1].ImageTimes));

    const SharedArray<float> faster = PatternParser::GetImageTimesByPattern(tables, "P1+10");
    ASSERT_EQ(faster.size(), 4u);
    EXPECT_FALSE(faster.SharesWith(patterns[1].ImageTimes));
    EXPECT_FALSE(faster.SharesWith(PatternParser::GetImageTimesByPattern(tables, "P1+10")));
    const float expectFaster[] = {0.45f, 0.09f, 0.27f, 0.f};
    const SharedArray<float> slower = PatternParser::GetImageTimesByPattern(tables, "P1-10");
    const float expectSlower[] = {0.55f, 0.11f, 0.33f, 0.f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(faster[i], expectFaster[i]);
        EXPECT_FLOAT_EQ(slower[i], expectSlower[i]);
    }
    // "+" shortens by the percent, it does not divide: P3+20 plays at 0.8 times.
    EXPECT_FLOAT_EQ(PatternParser::GetImageTimesByPattern(tables, "P3+20")[1], 0.3f * 0.8f);

    Log::Capture log;
    EXPECT_FALSE(PatternParser::GetImageTimesByPattern(tables, "P9"));
    EXPECT_TRUE(log.Contains("P9 패턴이 없습니다."));
}

TEST_F(PatternParserTest, UnknownUnitPatternsAreEmittedAndReportedOnLookup) {
    Log::Capture log;
    EXPECT_EQ(Expand("P9,P1"), (Tokens{"P9", "P1"}));
    EXPECT_TRUE(log.Text().empty());
}

TEST_F(PatternParserTest, EmptyReferenceIsReportedAndCountsZero) {
    for (const char* pattern : {"P1,,P2", ",P1", "P1,", "*3"}) {
        Log::Capture log;
        EXPECT_EQ(Count(pattern), 0) << pattern;
        EXPECT_TRUE(log.Contains("패턴이 없습니다.")) << pattern;
    }
    Log::Capture log;
    EXPECT_EQ(Expand("P1,,P2"), (Tokens{"P1", "P2"}));
    EXPECT_TRUE(log.Contains("패턴이 없습니다."));
}

// Content must avoid these; whatever they give, the expansion ends and says why.
TEST_F(PatternParserTest, CyclesStopWithALogLine) {
    sequences[10].PatternSequenceString = "P1,S10";          // itself
    sequences[11].PatternSequenceString = "P2,C11";          // through a collection
    collections[11].PatternCollectionString = "P3,S11X1000";  // ... and back
    struct Case {
        const char* pattern;
        Tokens tokens;
    };
    const Case cases[] = {
        {"S10", {"P1"}},
        {"S10,P5", {"P1", "P5"}},
        {"S11", {"P2", "P3"}},
        {"C11", {"P3", "P2"}},  // S11 stops at C11 each of its 1000 times
    };
    for (const Case& c : cases) {
        Log::Capture log;
        Tokens expected = c.tokens;
        if (c.pattern == std::string_view("C11")) expected.insert(expected.end(), 999, "P2");
        EXPECT_EQ(Expand(c.pattern), expected) << c.pattern;
        EXPECT_TRUE(log.Contains("refers back to itself")) << c.pattern;
        Log::Capture countLog;
        Count(c.pattern);
        EXPECT_TRUE(countLog.Contains("refers back to itself")) << c.pattern;
    }
}

TEST_F(PatternParserTest, ExpansionStopsAtTheStepCap) {
    // 2^40 tokens as written; a content slip, not something to play.
    sequences[20].PatternSequenceString = "P1X1024";
    sequences[21].PatternSequenceString = "S20X1024";
    sequences[22].PatternSequenceString = "S21X1024";
    sequences[23].PatternSequenceString = "S22X1024";
    for (const char* pattern : {"S23", "P1X2000000000", "P1*2000000000X2000000000"}) {
        Log::Capture log;
        const Tokens tokens = Expand(pattern);
        EXPECT_LE(tokens.size(), static_cast<std::size_t>(PatternParser::kMaxSteps)) << pattern;
        EXPECT_GT(tokens.size(), 1000u) << pattern;
        EXPECT_TRUE(log.Contains("expands past")) << pattern;
    }
    // Nothing emitted per step must still end: a sequence that plays nothing.
    sequences[24].PatternSequenceString = "P1X0";
    Log::Capture log;
    EXPECT_TRUE(Expand("S24X2000000000").empty());
    EXPECT_TRUE(log.Contains("expands past"));
    // The count does not loop: it multiplies, and saturates.
    EXPECT_EQ(Count("S22"), 1024 * 1024 * 1024);
    EXPECT_EQ(Count("S23"), INT_MAX);
}

TEST_F(PatternParserTest, DeepChainsStopAtTheDepthCap) {
    for (int id = 100; id < 200; ++id) sequences[id].PatternSequenceString = "S" + std::to_string(id + 1);
    sequences[200].PatternSequenceString = "P1";
    Log::Capture log;
    EXPECT_TRUE(Expand("S100").empty());
    EXPECT_TRUE(log.Contains("nests deeper than"));
    EXPECT_EQ(Expand("S190"), Tokens{"P1"});
}

TEST_F(PatternParserTest, CountOfADiamondOfSharedSequencesEnds) {
    // Each level names the next twice: 2^30 paths if walked naively.
    for (int id = 300; id < 330; ++id) {
        const std::string next = "S" + std::to_string(id + 1);
        sequences[id].PatternSequenceString = next + "," + next;
    }
    sequences[330].PatternSequenceString = "P1";
    Log::Capture log;
    Count("S300");
    EXPECT_TRUE(log.Contains("expands past"));
}

TEST_F(PatternParserTest, MalformedItemsAreSkippedWithALogLine) {
    struct Case {
        const char* pattern;
        Tokens tokens;
    };
    const Case cases[] = {
        {"P1,Q2,P2", {"P1", "P2"}},     // not P, S or C
        {"P1+x", {}},                   // not a number
        {"P1X", {}},                    // repeat without a number
        {"P2,S,P3", {"P2", "P3"}},      // sequence without an id
        {"P2,P1*3a", {"P2"}},
        {"p1,P2", {"P2"}},              // letters are case-sensitive
    };
    for (const Case& c : cases) {
        Log::Capture log;
        EXPECT_EQ(Expand(c.pattern), c.tokens) << c.pattern;
        EXPECT_TRUE(log.Contains("malformed")) << c.pattern;
    }
    Log::Capture log;
    EXPECT_FALSE(PatternParser::GetImageTimesByPattern(tables, "P1+1x"));
    EXPECT_FALSE(PatternParser::GetImageTimesByPattern(tables, "Px"));
    EXPECT_TRUE(log.Contains("malformed"));
}

TEST_F(PatternParserTest, MissingTablesExpandUnitPatternsOnly) {
    const PatternTables none;
    Log::Capture log;
    EXPECT_EQ(PatternParser::GetPatterns(none, "P1,P2", 0), (Tokens{"P1", "P2"}));
    EXPECT_EQ(PatternParser::GetPatterns(none, "P1,S1,P2", 0), Tokens{"P1"});
    EXPECT_FALSE(PatternParser::GetImageTimesByPattern(none, "P1"));
    EXPECT_TRUE(log.Contains("P1 패턴이 없습니다."));
}

TEST(PatternListTest, PickFromAListNeverReadsPastIt) {
    const std::vector<std::string> list = PatternParser::SplitPatternList("S1,S2,C3");
    EXPECT_EQ(list, (std::vector<std::string>{"S1", "S2", "C3"}));
    EXPECT_EQ(PatternParser::PickPattern(list, 2), "C3");
    for (int index : {-1, 3, 100}) EXPECT_EQ(PatternParser::PickPattern(list, index), "") << index;
    // An empty cell is a list with one empty entry; no list at all picks nothing.
    EXPECT_EQ(PatternParser::SplitPatternList(""), std::vector<std::string>{""});
    EXPECT_EQ(PatternParser::PickPattern({}, 0), "");
}

}  // namespace
}  // namespace tw
