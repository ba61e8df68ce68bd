// The pattern-string language on random tables and strings: expansion always
// ends within its step limit and never crashes. The input holds four parts
// split at 0x01 bytes: the pattern, sequence and collection tables, then the
// pattern string; a last byte gives the percent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/data_manager.h"
#include "core/pattern_parser.h"
#include "engine/log.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::vector<std::string_view> Parts(std::string_view input, std::size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t cut = input.find('\x01');
        if (cut == std::string_view::npos) break;
        parts.push_back(input.substr(0, cut));
        input.remove_prefix(cut + 1);
    }
    parts.push_back(input);
    parts.resize(count);
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::Log::SetMinimumLevel(tw::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const float percent = static_cast<float>(static_cast<int8_t>(data[size - 1]));
    const std::vector<std::string_view> parts = Parts({reinterpret_cast<const char*>(data), size - 1}, 4);
    const auto patterns = tw::DataManager::LoadPatternData(parts[0]);
    const auto sequences = tw::DataManager::LoadPatternSequenceData(parts[1]);
    const auto collections = tw::DataManager::LoadPatternCollectionData(parts[2]);
    const tw::PatternTables tables{patterns.get(), sequences.get(), collections.get()};
    const std::string_view pattern = parts[3];

    const auto tokens = tw::PatternParser::GetPatterns(tables, pattern, percent);
    if (tokens) {
        Check(tokens->size() <= static_cast<std::size_t>(tw::PatternParser::kMaxSteps));
        for (const auto& token : *tokens) tw::PatternParser::GetImageTimesByPattern(tables, token);
    }
    Check(tw::PatternParser::GetNumberOfPattern(tables, pattern) >= 0);
    for (const auto& entry : tw::PatternParser::SplitPatternList(pattern)) {
        Check(entry.find(',') == std::string::npos);
    }
    return 0;
}
