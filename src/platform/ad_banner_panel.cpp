/*
 * Builds the desktop banner as a small node tree: a panel, a line along its bottom edge and a
 * label giving the ad's size. The size arrives in dp and is turned into canvas units by one
 * factor, which also scales a custom position and the label's font. The tree is complete before it
 * joins the canvas, and the returned component lets the caller reach the panel's node later.
 */
#include "platform/ad_banner_panel.h"

#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"

namespace tw {

AdBannerPanel& AdBannerPanel::Open(Node& canvas, AdSize size, AdPosition position, Vector2 customPosition,
                                   bool testAd) {
    Canvas* c = canvas.GetComponent<Canvas>();
    // Canvas units per dp: with 3 pixels to a dp and a scale factor of 1.5 this is 2, so a 320 by
    // 50 banner becomes 640 by 100 units.
    const float unitsPerDp = Canvas::DpToPx(1) / (c ? c->ScaleFactor() : 1.f);
    auto tree = std::make_unique<Node>("AdBanner");
    Node& root = *tree;
    RectTransform& t = root.Transform();
    t.sizeDelta = {size.width * unitsPerDp, size.height * unitsPerDp};
    switch (position) {
        case AdPosition::Top:
            t.anchorMin = t.anchorMax = t.pivot = {0.5f, 1};
            break;
        case AdPosition::Bottom:
            t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0};
            break;
        case AdPosition::Custom:
            t.anchorMin = t.anchorMax = t.pivot = {0, 1};
            // y is negated because offsets grow upwards from the top-left anchor: 20 dp down at 2
            // units per dp is -40.
            t.anchoredPosition = {customPosition.x * unitsPerDp, -customPosition.y * unitsPerDp};
            break;
    }
    root.AddComponent<Image>().color = Color::Hex(0xf2f2f2);
    // Banners take their own taps, as the network's view does.
    Node& edge = root.CreateChild("Edge");
    edge.Transform().anchorMin = {0, 0};
    edge.Transform().anchorMax = {1, 0};
    edge.Transform().pivot = {0.5f, 0};
    edge.Transform().sizeDelta = {0, 4};
    Image& line = edge.AddComponent<Image>();
    line.color = Color::Hex(0x9a9a9a);
    line.raycastTarget = false;

    Node& label = root.CreateChild("Label");
    label.Transform().anchorMin = {0, 0};
    label.Transform().anchorMax = {1, 1};
    label.Transform().sizeDelta = {0, 0};
    Text& text = label.AddComponent<Text>();
    text.text = Concat(testAd ? "Test ad" : "Ad", "  \u00b7  ", size.width, " \u00d7 ", size.height);
    text.fontSize = static_cast<int>(size.height * unitsPerDp * 0.4f);
    text.color = Color::Hex(0x404040);
    text.alignment = Alignment::MiddleCenter;
    text.raycastTarget = false;

    AdBannerPanel& panel = root.AddComponent<AdBannerPanel>();
    canvas.AddChild(std::move(tree));
    return panel;
}

}  // namespace tw
