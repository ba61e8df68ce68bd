// The parsers of the remote files (version file, ad-pacing file, date line)
// on arbitrary text: they never crash, and what they accept is in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/game_manager.h"
#include "engine/log.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::Log::SetMinimumLevel(tw::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using GM = tw::GameManager;

    GM::UpdateRequired(text, "1.2.3");
    // The first line against itself: a version always equals itself.
    const std::string_view line = text.substr(0, text.find('\n'));
    if (const auto order = GM::CompareVersions(line, line)) Check(*order == 0);

    GM::Settings settings;
    const int applied = GM::ApplyAdPacing(text, settings);
    Check(applied >= 0 && applied <= 6);
    Check(settings.adShowNumPerLevel >= 0 && settings.adShowNumPerFail >= 0);
    for (int n : {0, 1, 7, -3}) {
        // The answers read the settings in force; these are the defaults.
        GM::GetShowAdTiming(n);
        GM::GetFailAdTiming(n);
    }

    if (const auto date = GM::GetDateTime(text)) Check(date->IsValid() && date->year >= 2000 && date->year < 2100);
    GM::GetFileNameFromUrl(text);
    GM::CheckPngFile(text);
    return 0;
}
