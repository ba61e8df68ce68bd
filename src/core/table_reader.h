#pragma once
// Cuts a content table into lines and cells by the rules every table shares
// ("\r\n" read as "\n", lines at "\n", cells at tabs) and reads typed cells.
// The first content error is logged with the table, line and cell, and the
// table is refused: callers check Ok() and drop everything they read.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/shared_array.h"
#include "core/text_split.h"
#include "engine/math.h"

namespace tw {

// The values a number cell may hold; the bounds are part of the content
// rules, so a table with an impossible number (a negative time, a ratio over
// 100) is refused like one with a word where a number belongs.
struct CellRange {
    double low = -std::numeric_limits<double>::infinity();
    bool lowIncluded = true;
    double high = std::numeric_limits<double>::infinity();

    static constexpr CellRange Any() { return {}; }
    static constexpr CellRange AtLeast(double low) { return {low, true}; }
    static constexpr CellRange MoreThanZero() { return {0, false}; }
    static constexpr CellRange Between(double low, double high) { return {low, true, high}; }

    bool Holds(double value) const { return (lowIncluded ? value >= low : value > low) && value <= high; }
    std::string Text() const;
};

class TableReader {
public:
    // table is the table's name for the log ("Pattern", "Costume/Weapon").
    TableReader(std::string_view table, std::string_view text);

    // Every double quote character of text removed.
    static std::string RemoveQuotes(std::string_view text);

    // Lines of the table. A single line break at the very end ends the last
    // row rather than starting an empty one.
    std::size_t LineCount() const { return lines_.size(); }
    std::string_view Line(std::size_t index) const { return lines_[index]; }

    bool Ok() const { return ok_; }
    // Logs the first error (line counted from 1, cell from 0) and refuses the table.
    void Fail(std::size_t line, int cell, std::string_view what);
    void FailLine(std::size_t line, std::string_view what) { Fail(line, -1, what); }

    // One line cut into cells; the readers return a neutral value and fail the
    // table when the cell is missing or does not hold what it should.
    class Row {
    public:
        Row(TableReader& reader, std::size_t line);
        std::size_t CellCount() const { return cells_.size(); }
        bool Has(std::size_t cell) const { return cell < cells_.size(); }
        std::string_view Text(std::size_t cell);
        int Int(std::size_t cell, CellRange range = CellRange::Any());
        float Float(std::size_t cell, CellRange range = CellRange::Any());
        Vector2 Point(std::size_t cell);
        // The first count entries of a "," list; a shorter list fails.
        SharedArray<float> Floats(std::size_t cell, std::size_t count, CellRange range = CellRange::Any());
        SharedArray<int> Ints(std::size_t cell, CellRange range = CellRange::Any());  // any count
        // A list of integers where any value but 0 marks the entry.
        SharedArray<bool> Flags(std::size_t cell, std::size_t count);
        // Parses the pieces of text (already taken from cell) as floats.
        std::vector<float> FloatsOf(std::size_t cell, std::string_view text, std::size_t count,
                                    CellRange range = CellRange::Any());
        // Fails the table when value is outside range; text is the number as written.
        bool InRange(std::size_t cell, std::string_view text, double value, CellRange range);

    private:
        TableReader& reader_;
        std::size_t line_;
        std::vector<std::string_view> cells_;
    };

private:
    std::string table_;
    std::string text_;
    std::vector<std::string_view> lines_;
    bool ok_ = true;
};

}  // namespace tw
