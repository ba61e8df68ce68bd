#include "platform/call_record.h"

#include <algorithm>

#include "engine/log.h"

namespace tw {

void CallRecord::Add(std::string line) {
    Log::Debug(source_, ": ", line);
    // A long session keeps only the recent calls.
    constexpr size_t kKeep = 1024;
    if (lines_.size() >= kKeep) lines_.erase(lines_.begin(), lines_.begin() + kKeep / 2);
    lines_.push_back(std::move(line));
}

bool CallRecord::Contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace tw
