#include "screens/screen_links.h"

#include "engine/log.h"
#include "engine/node.h"

namespace tw {
namespace {

std::vector<std::string>& CallList() {
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace

void ScreenLinks::Record(std::string line) {
    Log::Debug("Screen link: ", line);
    constexpr size_t kKeep = 256;
    std::vector<std::string>& calls = CallList();
    if (calls.size() >= kKeep) calls.erase(calls.begin(), calls.begin() + kKeep / 2);
    calls.push_back(std::move(line));
}

const std::vector<std::string>& ScreenLinks::Calls() { return CallList(); }

void ScreenLinks::ClearCalls() { CallList().clear(); }

void ScreenLinks::ShowHouseAd() { Record("ShowHouseAd"); }
void ScreenLinks::HideHouseAd() { Record("HideHouseAd"); }

}  // namespace tw
