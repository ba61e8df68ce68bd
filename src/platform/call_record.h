#pragma once
// What a desktop stand-in of an outside service was asked to do: one line a
// call, logged as it comes and kept (the recent ones) for tests and tools.
#include <string>
#include <vector>

namespace tw {

class CallRecord {
public:
    explicit CallRecord(std::string source) : source_(std::move(source)) {}

    void Add(std::string line);
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& line) const;
    void Clear() { lines_.clear(); }

private:
    std::string source_;
    std::vector<std::string> lines_;
};

}  // namespace tw
