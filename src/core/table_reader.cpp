/*
 * Copies a table's text with its line ends evened out, cuts it into lines, and lets each Row cut
 * one line into cells and parse them. Every failure, from a missing line to a number out of range,
 * goes through Fail, which clears ok_ and logs the first one only. Reading may go on after that
 * with zero, empty or partly filled results, so a caller can read a whole row before it checks
 * Ok(). Lines and cells are views into text_ and last no longer than the reader.
 */
#include "core/table_reader.h"

#include "core/number_text.h"
#include "engine/log.h"

namespace tw {

std::string CellRange::Text() const {
    // A bounded range does not say whether low itself is allowed; Between, which makes such
    // ranges, includes it.
    const bool bounded = high != std::numeric_limits<double>::infinity();
    if (bounded) return Concat("from ", low, " to ", high);
    return Concat(lowIncluded ? "at least " : "more than ", low);
}

TableReader::TableReader(std::string_view table, std::string_view text) : table_(table) {
    text_.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a '\r' only when '\n' follows, so "a\r\nb" is kept as "a\nb" while a lone '\r'
        // stays in its cell.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        text_.push_back(text[i]);
    }
    // Splits the member and not the argument, because the views must point into memory the reader
    // owns. text_ must not change from here on.
    lines_ = SplitText(text_, '\n');
    // Editors like to end a file with a line break; that is not an empty row.
    if (lines_.size() > 1 && lines_.back().empty()) lines_.pop_back();
}

std::string TableReader::RemoveQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '"') out.push_back(c);
    }
    return out;
}

void TableReader::Fail(std::size_t line, int cell, std::string_view what) {
    if (!ok_) return;
    ok_ = false;
    // A negative cell, as FailLine passes, means the line as a whole is at fault.
    if (cell >= 0) {
        Log::Error("Content table ", table_, " refused: line ", line + 1, ", cell ", cell, ": ", what);
    } else {
        Log::Error("Content table ", table_, " refused: line ", line + 1, ": ", what);
    }
}

TableReader::Row::Row(TableReader& reader, std::size_t line) : reader_(reader), line_(line) {
    // This test comes first because Line() indexes without a check. Both failing branches leave
    // cells_ empty.
    if (line >= reader.LineCount()) {
        reader.FailLine(line, "missing line");
    } else if (reader.Line(line).empty()) {
        reader.FailLine(line, "empty line where a row belongs");
    } else {
        cells_ = SplitText(reader.Line(line), '\t');
    }
}

std::string_view TableReader::Row::Text(std::size_t cell) {
    if (cell < cells_.size()) return cells_[cell];
    // A split line has at least one cell, so an empty list means the constructor has already
    // failed this line and there is nothing to add.
    if (!cells_.empty()) {
        reader_.Fail(line_, static_cast<int>(cell), Concat("missing cell (the row has ", cells_.size(), ")"));
    }
    return {};
}

bool TableReader::Row::InRange(std::size_t cell, std::string_view text, double value, CellRange range) {
    // A NaN is refused even by Any(), since comparisons with it are false.
    if (range.Holds(value)) return true;
    reader_.Fail(line_, static_cast<int>(cell), Concat("\"", text, "\" is out of range (", range.Text(), ")"));
    return false;
}

int TableReader::Row::Int(std::size_t cell, CellRange range) {
    if (!Has(cell)) {
        Text(cell);  // logs the missing cell
        return 0;
    }
    // A value out of range is not clamped: 150 against Between(0, 100) fails the table and reads
    // as 0.
    if (auto value = NumberText::ParseInt(cells_[cell])) return InRange(cell, cells_[cell], *value, range) ? *value : 0;
    reader_.Fail(line_, static_cast<int>(cell), Concat("\"", cells_[cell], "\" is not an integer"));
    return 0;
}

float TableReader::Row::Float(std::size_t cell, CellRange range) {
    if (!Has(cell)) {
        Text(cell);
        return 0;
    }
    if (auto value = NumberText::ParseFloat(cells_[cell])) return InRange(cell, cells_[cell], *value, range) ? *value : 0;
    reader_.Fail(line_, static_cast<int>(cell), Concat("\"", cells_[cell], "\" is not a decimal"));
    return 0;
}

Vector2 TableReader::Row::Point(std::size_t cell) {
    // Text runs before FloatsOf and reports a missing cell; FloatsOf then sees the failed table
    // and returns nothing. So xy holds either two numbers or none.
    const std::vector<float> xy = FloatsOf(cell, Text(cell), 2);
    return xy.size() == 2 ? Vector2{xy[0], xy[1]} : Vector2{};
}

std::vector<float> TableReader::Row::FloatsOf(std::size_t cell, std::string_view text, std::size_t count,
                                               CellRange range) {
    // Without this, the empty text of a missing cell would be split and parsed as if it were
    // content.
    if (!reader_.Ok()) return {};
    const std::vector<std::string_view> parts = SplitText(text, ',');
    if (parts.size() < count) {
        reader_.Fail(line_, static_cast<int>(cell),
                     Concat("\"", text, "\" holds ", parts.size(), " numbers, ", count, " needed"));
        return {};
    }
    std::vector<float> values(count);
    // Parts past count are not even parsed: "1,2,x" with a count of 2 passes and gives 1 and 2.
    for (std::size_t i = 0; i < count; ++i) {
        auto value = NumberText::ParseFloat(parts[i]);
        if (!value) {
            reader_.Fail(line_, static_cast<int>(cell), Concat("\"", parts[i], "\" in \"", text, "\" is not a decimal"));
            return {};
        }
        if (!InRange(cell, parts[i], *value, range)) return {};
        values[i] = *value;
    }
    return values;
}

SharedArray<float> TableReader::Row::Floats(std::size_t cell, std::size_t count, CellRange range) {
    // Sized by count before parsing, so the array has its full length even when FloatsOf fails and
    // the copy loop has nothing to copy.
    SharedArray<float> out(count);
    const std::vector<float> values = FloatsOf(cell, Text(cell), count, range);
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = values[i];
    return out;
}

SharedArray<int> TableReader::Row::Ints(std::size_t cell, CellRange range) {
    // An empty text still splits into one empty part, so the result has at least one entry, also
    // for a missing cell.
    const std::vector<std::string_view> parts = SplitText(Text(cell), ',');
    SharedArray<int> out(parts.size());
    // Ends at the first failure; the entries after it stay as the array was created.
    for (std::size_t i = 0; i < parts.size() && reader_.Ok(); ++i) {
        if (auto value = NumberText::ParseInt(parts[i])) {
            if (InRange(cell, parts[i], *value, range)) out[i] = *value;
        } else {
            reader_.Fail(line_, static_cast<int>(cell), Concat("\"", parts[i], "\" is not an integer"));
        }
    }
    return out;
}

SharedArray<bool> TableReader::Row::Flags(std::size_t cell, std::size_t count) {
    SharedArray<bool> out(count);
    const std::string_view text = Text(cell);
    if (!reader_.Ok()) return out;
    const std::vector<std::string_view> parts = SplitText(text, ',');
    if (parts.size() < count) {
        reader_.Fail(line_, static_cast<int>(cell),
                     Concat("\"", text, "\" holds ", parts.size(), " flags, ", count, " needed"));
        return out;
    }
    for (std::size_t i = 0; i < count; ++i) {
        auto value = NumberText::ParseInt(parts[i]);
        if (!value) {
            reader_.Fail(line_, static_cast<int>(cell), Concat("\"", parts[i], "\" is not an integer"));
            return out;
        }
        // "0,2,1" gives false, true, true.
        out[i] = *value != 0;
    }
    return out;
}

}  // namespace tw
