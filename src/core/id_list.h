#pragma once
// Lists of ids stored as one text of decimal ids separated by ",".
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Pieces that are not a decimal 32-bit integer (empty, stray text) are skipped
// with a log line; the empty text gives an empty list.
std::vector<int> ParseIdList(std::string_view text);
// Ids in list order separated by ","; an empty list gives the empty text.
std::string JoinIdList(const std::vector<int>& ids);

}  // namespace tw
