/*
 * Builds the banner's node tree under the canvas and hands its parts to the TopNotification
 * component by pointer. The face carries two layers of the same size, one for an unlocked reward
 * and one for progress towards the next, and the progress layer starts hidden so that they do not
 * overlap. Later siblings draw over earlier ones, so the order in which nodes are added matters
 * throughout.
 */
#include "screens/top_notification_builder.h"

#include <string_view>

#include "core/image_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/achievement_manager.h"
#include "ui/top_notification.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

constexpr Vector2 kBannerSize{940, 190};
constexpr float kIconSize = 140;

const Sprite* NoticeSprite(std::string_view name) {
    return ImageManager::GetSprite(ImageManager::ScreenSpriteAtlas("Notice"), name);
}

// Returns the inner image, not the frame; a caller that needs the frame goes through the image's
// parent. The frame is 156 wide around a 140 icon, which leaves an edge of 8 on each side.
Image& IconFrame(Node& parent, const char* name, Vector2 position) {
    Node& frame = ui::Panel(parent, name, {{0.5f, 0.5f}, position, {kIconSize + 16, kIconSize + 16}},
                            ui::Palette::PanelEdge);
    Node& icon = ui::Box(frame, "Icon", {{0.5f, 0.5f}, {0, 0}, {kIconSize, kIconSize}});
    Image& image = ui::AddImage(icon, Color::White());
    image.preserveAspect = true;
    return image;
}

}  // namespace

TopNotification& BuildTopNotification(Node& canvas) {
    TopNotification::Settings settings;
    // Has to be set before the settings go to AddComponent below. The icon is looked up by kind
    // and id at each call, not while building.
    settings.iconOf = [](CostumeType kind, int id) { return AchievementManager::GetSprite(kind, id); };

    Node& banner = ui::Box(canvas, "TopNotification", {{0.5f, 1}, {0, settings.startPosY}, kBannerSize});
    banner.SetActive(false);
    // Ribbon ends behind the banner's sides.
    for (const float side : {-1.f, 1.f}) {
        // The centres lie at 470 - 10 = 460 to either side, so each 150 wide end reaches 535,
        // which is 65 past the banner. The face is added later and covers the inner parts.
        Node& end = ui::Box(banner, side < 0 ? "RibbonLeft" : "RibbonRight",
                            {{0.5f, 0.5f}, {side * (kBannerSize.x / 2 - 10), -20}, {150, 150}});
        // One sprite serves both ends; the negative x scale mirrors it for the left.
        end.Transform().localScale = {side > 0 ? 1.f : -1.f, 1, 1};
        ui::AddImage(end, Color::White(), NoticeSprite("notice_ribbon")).raycastTarget = false;
    }
    ui::AddImage(banner, Color::Hex(0x3a2614)).raycastTarget = false;
    Node& face = ui::Panel(banner, "Face", {{0.5f, 0.5f}, {0, 0}, {kBannerSize.x - 16, kBannerSize.y - 16}},
                           ui::Palette::Panel);
    face.GetComponent<Image>()->raycastTarget = false;

    auto& notification = banner.AddComponent<TopNotification>(settings);

    Node& unlock = ui::Stretch(face, "Unlock");
    notification.unlock = &unlock;
    // Added before the icon frame at the same centre, so it shows as a rim of 37 around it: (230 -
    // 156) / 2.
    Node& burst = ui::Box(unlock, "Burst", {{0.5f, 0.5f}, {-320, 0}, {230, 230}});
    ui::AddImage(burst, Color::White(), NoticeSprite("notice_burst")).raycastTarget = false;
    notification.unlockIcon = &IconFrame(unlock, "UnlockIcon", {-320, 0});
    // Spans -210 to 390, clear of the icon frame, which ends at -242.
    notification.unlockText =
        ui::Label(unlock, "UnlockText", TopNotification::CostumeUnlockString, {{0.5f, 0.5f}, {90, 0}, {600, 150}},
                  settings.costumeUnlockFontSize, ui::Palette::TextDark)
            .GetComponent<Text>();

    Node& progress = ui::Stretch(face, "Progress");
    progress.SetActive(false);
    notification.progress = &progress;
    Image& prevIcon = IconFrame(progress, "Prev", {-340, 0});
    // The frame, so that hiding or moving it takes the icon along.
    notification.prev = prevIcon.GetNode().Parent();
    notification.prevIcon = &prevIcon;
    notification.nextIcon = &IconFrame(progress, "Next", {340, 0});
    Node& track = ui::Panel(progress, "GaugeTrack", {{0.5f, 0.5f}, {0, 0}, {470, 70}}, ui::Palette::PanelEdge);
    Node& fill = ui::Box(track, "Gauge", {{0.5f, 0.5f}, {0, 0}, {454, 54}});
    Image& gauge = ui::AddImage(fill, ui::Palette::Reward);
    // The fill amount runs from 0 to 1 from the left: 0.5 shows 227 of the 454 units.
    gauge.type = Image::Type::Filled;
    gauge.fillMethod = Image::FillMethod::Horizontal;
    gauge.fillOrigin = Image::Left;
    gauge.fillAmount = 0;
    notification.gauge = &gauge;
    // A child of the track added after the fill, so the numbers stay readable over the gauge.
    notification.progressText =
        ui::Label(track, "ProgressText", "0/0", {{0.5f, 0.5f}, {0, 0}, {454, 60}}, ui::FontSize::Body).GetComponent<Text>();
    return notification;
}

}  // namespace tw
