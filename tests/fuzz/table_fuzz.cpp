// The content tables' reader and each table's loader on arbitrary text: they
// never crash, and a table they refuse gives nothing. The first byte picks the
// loader, the rest is the table's text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/data_manager.h"
#include "core/table_reader.h"
#include "engine/log.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Every cell of every line read as each kind of value, as a loader might.
void ReadEveryCell(std::string_view text) {
    tw::TableReader reader("Fuzz", text);
    for (std::size_t line = 0; line < reader.LineCount() && line < 64; ++line) {
        tw::TableReader::Row row(reader, line);
        for (std::size_t cell = 0; cell < row.CellCount() && cell < 16; ++cell) {
            row.Text(cell);
            row.Int(cell);
            row.Float(cell);
            row.Point(cell);
            row.Ints(cell);
            row.Floats(cell, 3);
            row.Flags(cell, 2);
            // The ranged reads: a value they hand back on an accepted table is in range.
            const int percent = row.Int(cell, tw::CellRange::Between(0, 100));
            const float positive = row.Float(cell, tw::CellRange::MoreThanZero());
            if (reader.Ok()) Check(percent >= 0 && percent <= 100 && positive > 0);
            row.Ints(cell, tw::CellRange::AtLeast(1));
            row.Floats(cell, 2, tw::CellRange::AtLeast(0));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::Log::SetMinimumLevel(tw::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    using tw::DataManager;
    switch (data[0] % 12) {
        case 0: ReadEveryCell(text); break;
        case 1: DataManager::LoadPlayerImageData(text); break;
        case 2: DataManager::LoadEnemyImageData(text); break;
        case 3: DataManager::LoadCustomizeImageData("Costume/Weapon", text); break;
        case 4:
            // Accepted tuning keeps its bars and speeds above zero.
            if (const auto d = DataManager::LoadInfiniteData(text); d && !text.empty()) {
                Check(d->MaxLevel >= 1 && d->MaxTime > 0 && d->MinTime > 0 && d->MinSpeed > 0 && d->MaxSpeed > 0);
                for (int step : d->StepScores) Check(step > 0);
            }
            break;
        case 5: DataManager::LoadInfiniteNormalData(text); break;
        case 6: DataManager::LoadInfiniteLevelData(text); break;
        case 7: DataManager::LoadPatternData(text); break;
        case 8: DataManager::LoadPatternSequenceData(text); break;
        case 9: DataManager::LoadPatternCollectionData(text); break;
        case 10: DataManager::LoadStageDataList(text); break;
        case 11: DataManager::LoadTimeLevelData(text); break;
    }
    Check(tw::TableReader::RemoveQuotes(text).find('"') == std::string::npos);
    return 0;
}
