/*
 * Assembles the gold counter's node tree, a translucent strip with the coin at its left and the
 * amount beside it, and hands the amount's SlidingNumber to the GoldInfo on the root.
 */
#include "screens/gold_info_builder.h"

#include "engine/content_size_fitter.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/gold_info.h"
#include "ui/sliding_number.h"

namespace tw {

Node& BuildGoldInfo(Node& parent, const ui::Place& place) {
    Node& root = ui::Box(parent, "GoldInfo", place);
    // Built asleep so the counter wakes with its number in place.
    const bool wasActive = root.ActiveSelf();
    root.SetActive(false);
    ui::AddImage(root, Color(0, 0, 0, 0.35f)).raycastTarget = false;

    // The height drives the layout: at 100 the coin is 80 square and placed 50 from the left edge,
    // and the amount starts at 100.
    const float height = place.size.y;
    const float icon = height * 0.8f;
    ui::Place iconPlace{{0, 0.5f}, {height * 0.5f, 0}, {icon, icon}};
    ui::AddCoin(ui::Box(root, "GoldIcon", iconPlace));

    Node& number = ui::Box(root, "GoldText", {{0, 0.5f}, {height, 0}, GoldInfo::kFixedBox});
    // With the pivot on its left edge the box widens to the right as the amount grows, away from
    // the coin.
    number.Transform().pivot = {0, 0.5f};
    Text& text = ui::AddText(number, "0", ui::FontSize::Body, ui::Palette::TextLight, Alignment::MiddleLeft);
    text.wrap = false;
    // In the fixed box of large amounts the digits shrink to fit.
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = ui::FontSize::Small / 2;
    text.resizeTextMaxSize = ui::FontSize::Body;
    number.AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    SlidingNumber& sliding = number.AddComponent<SlidingNumber>();
    sliding.numberText = &text;

    root.AddComponent<GoldInfo>().settings.slidingNumber = &sliding;
    root.SetActive(wasActive);
    return root;
}

}  // namespace tw
