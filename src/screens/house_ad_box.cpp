/*
 * Builds the grid of app cells and drives the box that shows it. BuildGridRoutine pulls cells from
 * the pool, parents them in display order, pads the rest with fillers, sizes the scrolled content
 * and waits for the icons to settle before it sets LoadedGrid. HouseAdScreen reads that flag
 * before it calls Show, which resets the optional parts and opens the contents.
 */
#include "screens/house_ad_box.h"

#include <algorithm>
#include <deque>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "platform/video_player.h"
#include "screens/house_ad_content.h"
#include "screens/house_ad_screen.h"
#include "services/house_ad_manager.h"

namespace tw {

int HouseAdBox::Columns(bool landscape) const {
    // At least one column, because GridHeight divides by this.
    return std::max(1, landscape ? settings.contentColNumLandscape : settings.contentColNumPortrait);
}

int HouseAdBox::CellCount(int entries, bool landscape) const {
    return std::max(entries, landscape ? settings.leastContentsNumLandscape : settings.leastContentsNumPortrait);
}

float HouseAdBox::GridHeight(int cells, float cellHeight, bool landscape) const {
    // Rounds up in whole numbers: 12 cells in 3 columns give 11 / 3 + 1 = 4 rows, and 13 give 5.
    // Zero is handled apart, since (0 - 1) / 3 truncates to 0 and would count as one row.
    const int rows = cells <= 0 ? 0 : (cells - 1) / Columns(landscape) + 1;
    return cellHeight * static_cast<float>(rows) + settings.contentBottomPadding;
}

void HouseAdBox::Awake() { LayOut(); }

void HouseAdBox::LayOut() {
    const bool landscape = GameManager::Landscape();
    RectTransform& t = GetNode().Transform();
    t.sizeDelta = landscape ? Vector2{settings.longSideLength, settings.shortSideLength}
                            : Vector2{settings.shortSideLength, settings.longSideLength};
    if (landscape && contentViewport) {
        RectTransform& v = contentViewport->Transform();
        v.SetInsets(kLandscapeViewportLeft, v.Right(), v.Top(), v.Bottom());
    }
    if (contentParent)
        if (auto* grid = contentParent->GetComponent<GridLayoutGroup>()) {
            grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = Columns(landscape);
        }
}

void HouseAdBox::Show(bool showCheckBox) {
    GetNode().SetActive(false);
    for (Node* node : {checkImage, contents}) if (node) node->SetActive(false);
    if (video) video->GetNode().SetActive(false);
    if (popupCheck) popupCheck->SetActive(showCheckBox);
    OpenContents();
}

void HouseAdBox::OpenContents() {
    GetNode().SetActive(true);
    if (contents) contents->SetActive(true);
    if (topBar && bottomBar) {
        Color colour = topBar->color;
        colour.a = 1;
        topBar->color = bottomBar->color = colour;
    }
    if (bottomButtonText) bottomButtonText->text = "MORE GAME";
    if (contentParent) contentParent->Transform().anchoredPosition = {0, 0};
}

void HouseAdBox::OnClickBottomButton() {
    if (contents && contents->ActiveSelf())
        GameManager::OpenDeveloperStore();
    else
        OnClickVideo();
}

void HouseAdBox::OnClickVideo() {
    HouseAdManager::OpenStoreLink(popupVideoStoreUrl_);
    HouseAdScreen::OnClickCloseButton();
}

void HouseAdBox::OnClickCheckBox() {
    if (checkImage) checkImage->SetActive(!checkImage->ActiveSelf());
}

void HouseAdBox::OnDisable() {
    // The tick is acted on when the box goes off, not when it is tapped. ActiveSelf reads each
    // node's own switch, which turning off a parent leaves alone.
    if (popupCheck && popupCheck->ActiveSelf() && checkImage && checkImage->ActiveSelf())
        GameManager::SetHouseAdPopupState(false);
}

// Until both waits end LoadedGrid stays false, and HouseAdScreen sends the player to the store
// page instead of opening the box.
Routine HouseAdBox::BuildGridWhenLoadedRoutine() {
    while (!GameManager::InternetEnabled()) co_await Wait::Realtime(1);
    while (!HouseAdManager::LoadedPopupData) co_await Wait::Realtime(0.1f);
    co_await BuildGridRoutine();
}

Routine HouseAdBox::BuildGridRoutine() {
    if (!contentPrefab || !contentParent) co_return;
    const bool landscape = GameManager::Landscape();
    const auto& entries = HouseAdManager::PopupImageDatas;
    const int cells = CellCount(static_cast<int>(entries.size()), landscape);
    // Two queues keep the catalogue's order within each group: A (installed), B, C come out as B,
    // C, A.
    std::deque<Node*> notInstalled, installed;
    entryCells_.clear();
    for (const HouseAdPopupEntry& entry : entries) {
        Node* cell = ObjectPool::Pull(*contentPrefab);
        HouseAdContent* content = cell ? cell->GetComponent<HouseAdContent>() : nullptr;
        if (!content) co_return;
        cell->SetActive(true);
        content->Init(entry);
        (entry.installed ? installed : notInstalled).push_back(cell);
        entryCells_.push_back(content);
    }
    // With no app left to offer, or an empty catalogue, the screen is hidden and LoadedGrid stays
    // false.
    if (notInstalled.empty()) {
        HouseAdScreen::Hide();
        co_return;
    }
    const Vector3 scale = contentParent->Transform().localScale;
    auto place = [&](Node& cell) {
        cell.SetParent(*contentParent);
        cell.Transform().localScale = scale;
    };
    {
        const Log::RepeatSummary oneLinePerKind;  // a long catalogue of refused names
        // The order of parenting becomes the order in the grid, so the not-installed queue has to
        // be walked first.
        for (auto* queue : {&notInstalled, &installed})
            for (Node* cell : *queue) {
                place(*cell);
                cell->GetComponent<HouseAdContent>()->LoadImage();
            }
    }
    // Seven apps in portrait, with a least count of 12, get five fillers, i running from 7 to 11.
    // Fillers are not added to entryCells_, so the wait below does not depend on them.
    for (int i = static_cast<int>(entries.size()); i < cells; ++i) {
        Node* filler = ObjectPool::Pull(*contentPrefab);
        if (!filler) break;
        filler->GetComponent<HouseAdContent>()->Init();
        place(*filler);
        filler->SetActive(true);
    }
    float cellHeight = 0;
    if (auto* grid = contentParent->GetComponent<GridLayoutGroup>()) cellHeight = grid->cellSize.y;
    contentParent->Transform().sizeDelta.y = GridHeight(cells, cellHeight, landscape);
    // A cell whose icon was refused is left out, not waited for.
    for (;;) {
        const bool all = std::all_of(entryCells_.begin(), entryCells_.end(),
                                     [](const HouseAdContent* c) { return c->IsLoaded || c->IsFailed; });
        if (all) break;
        co_await Wait::NextFrame();
    }
    // One loaded icon is enough for the screen to open; if all were refused the flag is false.
    LoadedGrid = std::any_of(entryCells_.begin(), entryCells_.end(), [](const HouseAdContent* c) { return c->IsLoaded; });
}

}  // namespace tw
