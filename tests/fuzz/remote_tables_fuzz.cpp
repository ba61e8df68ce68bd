// The level and pattern table readers on arbitrary bytes, as a downloaded or
// cached remote table reaches them: they never crash, and a pattern table
// they accept expands its own strings without crashing either. The first
// byte picks the table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/data_manager.h"
#include "core/pattern_parser.h"
#include "engine/log.h"

namespace {

template <class Map, class Field>
void ExpandAll(const Map& map, Field field, tw::PatternTables tables) {
    for (const auto& [id, record] : map) tw::PatternParser::GetPatterns(tables, record.*field, 100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        tw::Log::SetMinimumLevel(tw::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    using DM = tw::DataManager;
    switch (data[0] % 6) {
        case 0: DM::LoadInfiniteData(text); break;
        case 1: DM::LoadInfiniteLevelData(text); break;
        case 2: DM::LoadInfiniteNormalData(text); break;
        case 3: DM::LoadPatternData(text); break;
        case 4:
            if (auto map = DM::LoadPatternSequenceData(text))
                ExpandAll(*map, &tw::PatternSequenceData::PatternSequenceString, {nullptr, map.get(), nullptr});
            break;
        case 5:
            if (auto map = DM::LoadPatternCollectionData(text))
                ExpandAll(*map, &tw::PatternCollectionData::PatternCollectionString, {nullptr, nullptr, map.get()});
            break;
    }
    return 0;
}
