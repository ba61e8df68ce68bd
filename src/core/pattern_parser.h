#pragma once
// The pattern-string language: "P3+20*4(X2,S1,C2-10" expands into the flat
// list of unit-pattern tokens the enemy plays ("P3", "P3+6", ...).
//
// Item grammar, split in this order: "X" repeat, "(" ramp down, "*" steps,
// "+"/"-" percent, then the reference P<id>, S<id> or C<id>. Speed arithmetic
// is single precision and each step is rounded to float before the next, so
// some written percents come out one lower (P1+5 plays as P1+4); the content
// is tuned against exactly that.
//
// Expansion always ends: a sequence or collection that names itself (directly
// or through others), nesting past kMaxDepth, or a string that would take
// more than kMaxSteps emissions stops with a log line. Malformed items
// (a bad number, a reference that is not P, S or C) are logged and skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content_records.h"

namespace tw {

// The tables a pattern string is expanded against; any may be absent.
struct PatternTables {
    const PatternDataMap* patterns = nullptr;
    const PatternSequenceDataMap* sequences = nullptr;
    const PatternCollectionDataMap* collections = nullptr;
};

class PatternParser {
public:
    static constexpr int kMaxSteps = 20000;
    static constexpr int kMaxDepth = 64;

    // The tokens of pattern in play order with percent applied on top of the
    // string's own speed changes (0: none). No array for an empty string.
    static std::optional<std::vector<std::string>> GetPatterns(const PatternTables& tables,
                                                               std::string_view pattern, float percent);
    // How many tokens pattern stands for; 0 for a string that names an
    // unknown sequence or collection, or has an empty reference.
    static int GetNumberOfPattern(const PatternTables& tables, std::string_view pattern);
    // The four frame times of one token: the table's own array for a plain
    // token, a fresh one for a token with a percent; no array (logged) for an
    // unknown pattern.
    static SharedArray<float> GetImageTimesByPattern(const PatternTables& tables, std::string_view token);

    // A list cell of pattern strings ("S1,S2,S3") as its entries.
    static std::vector<std::string> SplitPatternList(std::string_view list);
    // Entry index of list, or the empty string (nothing to play) when the
    // list has no such entry, as a random pick from an empty list gives.
    static std::string PickPattern(const std::vector<std::string>& list, int index);
};

}  // namespace tw
