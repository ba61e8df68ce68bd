/*
 * Turns pattern strings into tokens, counts those tokens without building them, and turns one
 * token into frame times. Strings are split at commas, SplitItem takes each item apart, and an S
 * or C item sends the walk into the string stored under its id. Count and Expand both carry a
 * Walk, which holds the work budget and the path of open references. Speed changes pass down as a
 * percent and end as a token's suffix, which GetImageTimesByPattern reads back.
 */
#include "core/pattern_parser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <utility>

#include "core/number_text.h"
#include "core/text_split.h"
#include "engine/log.h"

namespace tw {
namespace {

// A split that keeps only what the language reads: the text before the first
// separator and the text between the first and the second.
struct Cut {
    std::string_view first;
    std::optional<std::string_view> second;
};

// Text after a second separator is dropped: "P1X2X3" cut at 'X' gives "P1" and "2". A trailing
// separator gives an empty second part, not a missing one, so a bare "(" still counts as present.
Cut CutAt(std::string_view text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return {text, std::nullopt};
    const std::string_view rest = text.substr(at + 1);
    return {text.substr(0, at), rest.substr(0, rest.find(separator))};
}

struct Item {
    int repeat = 1;
    bool rampDown = false;
    int steps = 1;
    int percent = 0;
    std::string_view reference;
    bool wellFormed = true;
};

// The part is dereferenced unchecked, so it must hold a value. On failure out keeps what it had.
bool ReadNumber(const std::optional<std::string_view>& part, int& out) {
    const auto value = NumberText::ParseInt(*part);
    if (!value) return false;
    out = *value;
    return true;
}

// Each cut works on the text left in front of the previous one, so the order matters. "P3+20*4(X2"
// gives repeat 2, ramp down, steps 4, percent 20 and reference "P3". In "P3(*4" the "*4" lies
// behind the bracket and is not read, so steps stays 1.
Item SplitItem(std::string_view text) {
    Item item;
    const Cut repeat = CutAt(text, 'X');
    if (repeat.second && !ReadNumber(repeat.second, item.repeat)) item.wellFormed = false;
    const Cut ramp = CutAt(repeat.first, '(');
    item.rampDown = ramp.second.has_value();
    const Cut steps = CutAt(ramp.first, '*');
    if (steps.second && !ReadNumber(steps.second, item.steps)) item.wellFormed = false;
    const Cut faster = CutAt(steps.first, '+');
    if (faster.second && !ReadNumber(faster.second, item.percent)) item.wellFormed = false;
    const Cut slower = CutAt(faster.first, '-');
    if (slower.second) {
        int n = 0;
        if (ReadNumber(slower.second, n)) {
            item.percent = -n;
        } else {
            item.wellFormed = false;
        }
    }
    item.reference = slower.first;
    return item;
}

// The id of an "S"/"C" reference: the text after its letter, up to a second one.
std::optional<int> ReferenceId(std::string_view reference) {
    return NumberText::ParseInt(CutAt(reference.substr(1), reference[0]).first);
}

// Any letter but 'S' is looked up as a collection, so callers pass only 'S' or 'C'. The result
// points into the table, which must stay unchanged while the walk reads it.
const std::string* StoredString(const PatternTables& tables, char letter, int id) {
    if (letter == 'S') {
        if (tables.sequences == nullptr) return nullptr;
        const auto it = tables.sequences->find(id);
        return it == tables.sequences->end() ? nullptr : &it->second.PatternSequenceString;
    }
    if (tables.collections == nullptr) return nullptr;
    const auto it = tables.collections->find(id);
    return it == tables.collections->end() ? nullptr : &it->second.PatternCollectionString;
}

// Cuts toward zero: 4.99 gives 4 and -3.7 gives -3. Converting NaN or an out-of-range float to int
// is undefined in C++, hence the tests first. The upper bound is 2^31 because INT_MAX has no exact
// float.
int TruncateToInt(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483648.f) return INT_MAX;
    if (value <= -2147483648.f) return INT_MIN;
    return static_cast<int>(value);
}

// State shared by one top-level call: the budget, the references being
// expanded (to catch cycles) and the faults already reported.
struct Walk {
    Walk(const PatternTables& t, bool log) : tables(t), logFaults(log) {}

    const PatternTables& tables;
    bool logFaults;
    int budget = PatternParser::kMaxSteps;
    bool exhausted = false;
    // Holds only the path down to the current string, so "S1,S1" is no cycle: the first S1 is
    // popped before the second is entered.
    std::vector<std::pair<char, int>> open;
    std::vector<std::string> reported;

    void Fault(std::string message) {
        // An item inside a repeated sequence is met again on each pass; comparing whole messages
        // keeps its fault to one log line.
        if (!logFaults || std::find(reported.begin(), reported.end(), message) != reported.end()) return;
        Log::Error(message);
        reported.push_back(std::move(message));
    }

    // False (with a log line) when the walk must not go on.
    bool Spend(std::string_view pattern) {
        if (exhausted) return false;
        // With a budget of 20000 the 20000th call still passes; the next one sets exhausted, and
        // later calls fail without a message.
        if (--budget >= 0) return true;
        exhausted = true;
        Fault(Concat("Pattern \"", pattern, "\" expands past ", PatternParser::kMaxSteps,
                     " steps; the expansion stops there"));
        return false;
    }

    // Checks a stored reference before it is entered: false stops the string.
    bool CanEnter(char letter, int id, int depth) {
        if (std::find(open.begin(), open.end(), std::make_pair(letter, id)) != open.end()) {
            Fault(Concat("Pattern ", letter, id, " refers back to itself; its expansion stops"));
            return false;
        }
        if (depth >= PatternParser::kMaxDepth) {
            Fault(Concat("Pattern ", letter, id, " nests deeper than ", PatternParser::kMaxDepth,
                         " levels; its expansion stops"));
            return false;
        }
        return true;
    }

    void Malformed(std::string_view item, std::string_view pattern) {
        Fault(Concat("Pattern item \"", item, "\" of \"", pattern, "\" is malformed and skipped"));
    }
};

// Multiplies each item's size by its repeat and steps, walking a stored string once per item
// however often it repeats. With S1 as "P1,P2*3", "S1X2" counts 2 * 4 = 8.
std::int64_t Count(Walk& walk, std::string_view pattern, int depth) {
    constexpr std::int64_t cap = INT_MAX;
    std::int64_t total = 0;
    for (std::string_view text : SplitText(pattern, ',')) {
        if (!walk.Spend(pattern)) return total;
        const Item item = SplitItem(text);
        if (!item.wellFormed) {
            walk.Malformed(text, pattern);
            continue;
        }
        if (item.reference.empty()) {
            // Logged directly rather than through Fault, so it appears even for a walk with
            // logFaults off.
            Log::Error("패턴이 없습니다.");
            return 0;
        }
        const char letter = item.reference[0];
        std::int64_t each = 1;
        if (letter == 'S' || letter == 'C') {
            const std::optional<int> id = ReferenceId(item.reference);
            if (!id) {
                walk.Malformed(text, pattern);
                continue;
            }
            const std::string* body = StoredString(walk.tables, letter, *id);
            // Drops the total so far: "P1,S9" without a sequence 9 counts 0, though Expand still
            // emits the P1. In a nested string only that reference counts 0 and the outer string
            // goes on.
            if (body == nullptr || !walk.CanEnter(letter, *id, depth)) return 0;
            walk.open.emplace_back(letter, *id);
            each = Count(walk, *body, depth + 1);
            walk.open.pop_back();
        } else if (letter != 'P') {
            walk.Malformed(text, pattern);
            continue;
        }
        const std::int64_t times = std::int64_t{std::max(0, item.repeat)} * std::max(0, item.steps);
        total = std::min(cap, total + std::min(cap, times * std::min(cap, each)));
    }
    return total;
}

// The suffix is the whole part of w: 12.9 appends "+12", -3.7 appends "-3", and anything between
// -1 and 1 leaves the body bare.
void AppendToken(std::vector<std::string>& out, std::string_view body, float w) {
    const int whole = TruncateToInt(w);
    std::string token(body);
    if (whole != 0) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
        if (w > 0) token.push_back('+');
        token.append(digits, end);  // a negative value brings its own "-"
    }
    out.push_back(std::move(token));
}

// The percent of the enclosing item arrives as g, and speeds multiply rather than add: 20 outside
// and 10 inside give (1.2 * 1.1 - 1) * 100, about 32. Tokens already in out stay there when the
// walk stops early.
void Expand(Walk& walk, std::vector<std::string>& out, std::string_view pattern, float g, int depth) {
    const float G = g == 0 ? 1.f : g * 0.01f + 1.f;
    for (std::string_view text : SplitText(pattern, ',')) {
        const Item item = SplitItem(text);
        if (!item.wellFormed) {
            walk.Malformed(text, pattern);
            continue;
        }
        // An empty reference expands to nothing; the count reported it.
        if (item.reference.empty()) continue;
        const char letter = item.reference[0];
        std::string_view body = item.reference;
        bool entered = false;
        if (letter == 'S' || letter == 'C') {
            const std::optional<int> id = ReferenceId(item.reference);
            if (!id) {
                walk.Malformed(text, pattern);
                continue;
            }
            const std::string* stored = StoredString(walk.tables, letter, *id);
            // Ends this string only; an enclosing Expand carries on. Leaving before the push keeps
            // open balanced.
            if (stored == nullptr || !walk.CanEnter(letter, *id, depth)) return;
            walk.open.emplace_back(letter, *id);
            entered = true;
            body = *stored;
        } else if (letter != 'P') {
            walk.Malformed(text, pattern);
            continue;
        }
        const bool isToken = body.starts_with('P') && body.find_first_of(",X*") == std::string_view::npos;
        const float d = static_cast<float>(item.percent);
        const int k = item.steps;
        for (int r = 0; r < item.repeat; ++r) {
            for (int s = 0; s < k; ++s) {
                // Entering a reference costs a step too: S1 holding "P1,P2" spends 3 for two
                // tokens. An empty stored string is also charged, so a huge repeat of nothing
                // still ends.
                if (!walk.Spend(pattern)) return;
                float t = 0;
                if (d != 0) {
                    // A single step takes the full percent; the formula below would divide by
                    // zero.
                    if (k == 1) {
                        t = d;
                    } else {
                        // Runs from 0 to 1 over the steps. With percent 20, 4 steps and ramp down,
                        // t is 20, 13.3, 6.7 and 0.
                        float v = static_cast<float>(s) / static_cast<float>(k - 1);
                        if (item.rampDown) v = 1.f - v;
                        t = d * v;
                    }
                }
                // Each step rounded to float on its own, as the content expects.
                float w = t * 0.01f;
                // For a percent of 5 this sum rounds to 1.04999995, so with G at 1 w ends near
                // 4.999995 and the token gets "+4". Merging these lines could change such results.
                w = w + 1.f;
                w = G * w;
                w = w - 1.f;
                w = w * 100.f;
                if (isToken) {
                    AppendToken(out, body, w);
                } else if (!body.empty()) {
                    Expand(walk, out, body, w, depth + 1);
                    if (walk.exhausted) return;
                }
            }
        }
        if (entered) walk.open.pop_back();
    }
}

}  // namespace

std::optional<std::vector<std::string>> PatternParser::GetPatterns(const PatternTables& tables,
                                                                   std::string_view pattern, float percent) {
    if (pattern.empty()) return std::nullopt;
    {
        // Run for its report of empty references only; the other faults are
        // reported once, by the expansion.
        Walk counting{tables, false};
        Count(counting, pattern, 0);
    }
    // A fresh walk, because the count has already spent part of the other's budget.
    Walk walk{tables, true};
    std::vector<std::string> tokens;
    Expand(walk, tokens, pattern, percent, 0);
    return tokens;
}

// Repeats cost no budget here: "P1X1000000" takes one step and returns 1000000, while GetPatterns
// stops after 20000 tokens.
int PatternParser::GetNumberOfPattern(const PatternTables& tables, std::string_view pattern) {
    Walk walk{tables, true};
    return static_cast<int>(Count(walk, pattern, 0));
}

SharedArray<float> PatternParser::GetImageTimesByPattern(const PatternTables& tables, std::string_view token) {
    int a = 0;
    const Cut faster = CutAt(token, '+');
    bool wellFormed = !faster.second || ReadNumber(faster.second, a);
    const Cut slower = CutAt(faster.first, '-');
    if (slower.second) {
        int n = 0;
        wellFormed = wellFormed && ReadNumber(slower.second, n);
        a = -n;
    }
    // The id: the text after the first "P", up to a second one.
    const std::size_t p = slower.first.find('P');
    int id = 0;
    if (p == std::string_view::npos || !ReadNumber(CutAt(slower.first.substr(p + 1), 'P').first, id)) {
        wellFormed = false;
    }
    if (!wellFormed) {
        Log::Error("Pattern token \"", token, "\" is malformed");
        return {};
    }
    const PatternData* pattern = nullptr;
    if (tables.patterns != nullptr) {
        const auto it = tables.patterns->find(id);
        if (it != tables.patterns->end()) pattern = &it->second;
    }
    if (pattern == nullptr) {
        Log::Error(token, " 패턴이 없습니다.");
        return {};
    }
    // SharedArray copies share storage, so a write to a plain token's times reaches the table; the
    // scaled copy below has its own.
    if (a == 0) return pattern->ImageTimes;
    float f = static_cast<float>(a) * -0.01f;
    f = f + 1.f;
    SharedArray<float> times(pattern->ImageTimes.size());
    for (std::size_t i = 0; i < times.size(); ++i) times[i] = pattern->ImageTimes[i] * f;
    return times;
}

std::vector<std::string> PatternParser::SplitPatternList(std::string_view list) {
    std::vector<std::string> entries;
    for (std::string_view entry : SplitText(list, ',')) entries.emplace_back(entry);
    return entries;
}

std::string PatternParser::PickPattern(const std::vector<std::string>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
    return list[static_cast<std::size_t>(index)];
}

}  // namespace tw
