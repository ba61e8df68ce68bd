#pragma once
// One cell of the more-games grid: an app's icon with its new badge and an
// install or installed bar, or an empty filler cell.
#include <string>

#include "engine/component.h"

namespace tw {

class CanvasGroup;
class LoadedImage;
class Node;
struct HouseAdPopupEntry;

class HouseAdContent : public CloneableComponent<HouseAdContent> {
public:
    // Its parts, found by name on first use, since every cell is a copy of
    // one template: "GameIcon" (with the image and the store button),
    // "GameIcon/NewIcon", "InstallBar", "CompleteBar".
    CanvasGroup* canvasGroup = nullptr;
    Node* gameIcon = nullptr;
    Node* newIcon = nullptr;
    Node* installBar = nullptr;
    Node* completeBar = nullptr;
    LoadedImage* gameIconImage = nullptr;

    bool IsLoaded = false;
    // The icon was refused (its name, or bytes that do not decode): the grid
    // leaves the cell out rather than wait for it; it comes back if the icon
    // loads after all.
    bool IsFailed = false;

    HouseAdContent() = default;
    // A copy finds its own parts.
    HouseAdContent(const HouseAdContent& other) : CloneableComponent<HouseAdContent>(other) {}

    void Init(const HouseAdPopupEntry& entry);
    // An empty filler cell.
    void Init();
    void LoadImage();
    void OnClickGameIcon();

    bool Installed() const { return installed_; }
    const std::string& StoreUrl() const { return storeUrl_; }

private:
    void Cache();

    std::string iconFile_;
    bool installed_ = false;
    std::string storeUrl_;
};

}  // namespace tw
