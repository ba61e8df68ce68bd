/*
 * Fills one grid cell, either from a catalogue entry or as an empty filler. Both Init overloads
 * find the parts through Cache and reset the load flags; LoadImage then requests the icon, and its
 * outcome lands in IsLoaded or IsFailed, which HouseAdBox polls. Init has to come before
 * LoadImage, which uses the file name and the image it stored.
 */
#include "screens/house_ad_content.h"

#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/loaded_image.h"
#include "engine/node.h"
#include "services/house_ad_manager.h"

namespace tw {
namespace {
constexpr float kInstalledAlpha = 0.4f;

void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
}  // namespace

void HouseAdContent::Cache() {
    // A found gameIcon marks the search as done, so a cell that is filled again keeps its parts
    // and its click handler.
    if (gameIcon) return;
    Node& self = GetNode();
    canvasGroup = GetComponent<CanvasGroup>();
    gameIcon = self.Find("GameIcon");
    newIcon = self.Find("GameIcon/NewIcon");
    installBar = self.Find("InstallBar");
    completeBar = self.Find("CompleteBar");
    if (!gameIcon) return;
    gameIconImage = gameIcon->GetComponent<LoadedImage>();
    if (auto* button = gameIcon->GetComponent<Button>()) button->onClick = [this] { OnClickGameIcon(); };
}

void HouseAdContent::Init(const HouseAdPopupEntry& entry) {
    Cache();
    iconFile_ = entry.iconFile;
    installed_ = entry.installed;
    storeUrl_ = entry.storeUrl;
    IsLoaded = false;
    IsFailed = false;
    SetShown(gameIcon, true);
    SetShown(newIcon, entry.isNew);
    SetShown(installBar, false);
    SetShown(completeBar, false);
    if (installed_) {
        if (canvasGroup) canvasGroup->alpha = kInstalledAlpha;
        SetShown(completeBar, true);
        // Overrides the badge set above: an installed app shows none even when its entry is marked
        // new.
        SetShown(newIcon, false);
    } else {
        if (canvasGroup) canvasGroup->alpha = 1;
        SetShown(installBar, true);
    }
}

void HouseAdContent::Init() {
    Cache();
    iconFile_.clear();
    storeUrl_.clear();
    installed_ = false;
    IsLoaded = false;
    IsFailed = false;
    for (Node* node : {gameIcon, newIcon, installBar, completeBar}) SetShown(node, false);
}

void HouseAdContent::LoadImage() {
    // The callbacks can arrive after the cell is gone, so they check a token of the icon's image,
    // which sits in the cell's own node tree, before they touch this.
    const std::weak_ptr<char> watch = gameIconImage ? gameIconImage->Watch() : std::weak_ptr<char>{};
    const bool started = gameIconImage && !iconFile_.empty() &&
                         HouseAdManager::LoadIcon(
                             iconFile_, *gameIconImage,
                             [watch, this] {
                                 if (watch.expired()) return;
                                 IsLoaded = true;
                                 if (IsFailed) GetNode().SetActive(true);
                                 IsFailed = false;
                             },
                             [watch, this] {
                                 // A failure reported after a success is ignored, so a cell with
                                 // its icon loaded is not switched off.
                                 if (watch.expired() || IsLoaded) return;
                                 IsFailed = true;
                                 GetNode().SetActive(false);
                             });
    // Covers a missing image, an empty file name and a LoadIcon that returns false; without the
    // flag the grid would wait for this cell for ever.
    if (!started) {
        IsFailed = true;
        GetNode().SetActive(false);
    }
}

void HouseAdContent::OnClickGameIcon() {
    if (!storeUrl_.empty()) HouseAdManager::OpenStoreLink(storeUrl_);
}

}  // namespace tw
