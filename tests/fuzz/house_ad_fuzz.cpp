// The cross-promotion catalogue's two data files (the grid and the native
// card's) on arbitrary text: the parsers never crash, every entry they keep
// has the maker's prefix rule applied and a store link, and the catalogue's
// flags agree with its entries. The first byte picks the file: 'N' the
// native one, anything else the grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "platform/android_bridge.h"
#include "services/house_ad_manager.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool AnyNotInstalled(const std::vector<tw::HouseAdNativeEntry>& list) {
    for (const auto& e : list)
        if (!e.installed) return true;
    return false;
}

}  // namespace

// Some apps of the seeds count as installed, so both kinds of entry occur.
static void ConfigureDevice() {
    tw::AndroidBridge::Config config;
    config.installedPackages = {"com.velliport.puzzle", "com.b.c"};
    tw::AndroidBridge::Configure(config);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::Log::SetMinimumLevel(tw::LogLevel::Error);
    ConfigureDevice();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    using HA = tw::HouseAdManager;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    HA::ResetCatalogue();
    if (data[0] == 'N') {
        HA::ParseNativeData(text);
        for (const auto* list : {&HA::NativeBoostDatas, &HA::NativeNormalDatas})
            for (const auto& e : *list) {
                Check(e.package.find('.') != std::string::npos);
                Check(!e.storeUrl.empty());
            }
        Check(HA::HaveToShowNativeBoost == AnyNotInstalled(HA::NativeBoostDatas));
        Check(HA::HaveToShowNativeNormal == AnyNotInstalled(HA::NativeNormalDatas));
    } else {
        HA::ParsePopupData(text);
        bool anyNotInstalled = false;
        for (const auto& e : HA::PopupImageDatas) {
            Check(e.package.find("com.") != std::string::npos);
            Check(!e.storeUrl.empty());
            anyNotInstalled = anyNotInstalled || !e.installed;
        }
        Check(HA::ExistNotInstalledPopupImage == anyNotInstalled);
        if (!anyNotInstalled) Check(!HA::HaveToShowPopup);
    }
    // The catalogue is static: give its memory back, or every run looks like
    // a leak to the fuzzer (and its leak scan dominates the run).
    HA::ResetCatalogue();
    for (std::string* s : {&HA::PopupIconFolderUrl, &HA::PopupVideoFolderUrl, &HA::NativeIconFolderUrl,
                           &HA::NativeVideoFolderUrl})
        std::string().swap(*s);
    std::vector<tw::HouseAdPopupEntry>().swap(HA::PopupImageDatas);
    std::vector<tw::HouseAdNativeEntry>().swap(HA::NativeBoostDatas);
    std::vector<tw::HouseAdNativeEntry>().swap(HA::NativeNormalDatas);
    // The device stand-in records every query.
    tw::AndroidBridge::Reset();
    ConfigureDevice();
    return 0;
}
