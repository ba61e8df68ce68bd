/*
 * Draws the full-screen ad and mirrors the simulator's clock on it. Open builds the node tree,
 * keeps pointers to the countdown text and the close button, and attaches the tree to the canvas.
 * Update reads the remaining time and the closing rule from AdSimulator, so the overlay holds no
 * timing of its own. Pressing the button calls AdSimulator::Close, which takes the overlay down.
 */
#include "platform/ad_overlay.h"

#include <cmath>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "platform/ad_simulator.h"

namespace tw {
namespace {

// Both anchors share one point, so size is the full size and position an offset from that point:
// anchor {0.5, 1} with y -140 lies 140 units below the middle of the top edge.
Node& Place(Node& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    Node& n = parent.CreateChild(name);
    RectTransform& t = n.Transform();
    t.anchorMin = t.anchorMax = anchor;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return n;
}

Text& Label(Node& node, std::string text, int size, Color color) {
    Text& label = node.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = Alignment::MiddleCenter;
    // Text must not catch presses: the close button's cross covers the whole button and would take
    // them from it.
    label.raycastTarget = false;
    return label;
}

}  // namespace

AdOverlay& AdOverlay::Open(Node& canvas, AdFormat format, bool testAd) {
    auto tree = std::make_unique<Node>("AdOverlay");
    Node& root = *tree;
    RectTransform& t = root.Transform();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.sizeDelta = {0, 0};
    root.AddComponent<Image>().color = Color(0.04f, 0.04f, 0.06f, 0.96f);
    // Takes the presses that miss the close button.
    root.AddComponent<Button>();

    const bool rewarded = format == AdFormat::Rewarded;
    const char* title = rewarded ? "Rewarded video" : "Advertisement";
    Label(Place(root, "AdLabel", {0.5f, 1}, {0, -140}, {900, 90}), testAd ? Concat("Test ad · ", title) : title, 56,
          Color::Hex(0xd8d8e0));

    Node& creative = Place(root, "AdCreative", {0.5f, 0.5f}, {0, 60}, {860, 860});
    creative.AddComponent<Image>().color = rewarded ? Color::Hex(0x2d6a4f) : Color::Hex(0x3a4a8c);
    creative.GetComponent<Image>()->raycastTarget = false;
    Label(Place(creative, "AdCreativeText", {0.5f, 0.5f}, {0, 0}, {760, 400}),
          rewarded ? "Watch to the end\nfor your reward" : "Your ad here", 72, Color::White());

    AdOverlay& overlay = root.AddComponent<AdOverlay>();
    overlay.format = format;
    overlay.countdown = &Label(Place(root, "AdCountdown", {0.5f, 0}, {0, 300}, {900, 90}), "", 52, Color::White());

    Node& close = Place(root, "AdCloseButton", {1, 1}, {-110, -110}, {140, 140});
    close.AddComponent<Image>().color = Color(1, 1, 1, 0.18f);
    close.AddComponent<Button>().onClick = [] { AdSimulator::Close(); };
    Label(Place(close, "Label", {0.5f, 0.5f}, {0, 0}, {140, 140}), "\u2715", 80, Color::White());
    overlay.closeButton = &close;

    Node& attached = canvas.AddChild(std::move(tree));
    overlay.Update();
    return *attached.GetComponent<AdOverlay>();
}

void AdOverlay::Update() {
    const double left = AdSimulator::CountdownRemaining();
    // Rounded up, so 4.2 s left reads as 5 and 0 appears only when no time is left.
    const int seconds = static_cast<int>(std::ceil(left));
    if (countdown) {
        if (format == AdFormat::Rewarded)
            countdown->text = seconds > 0 ? Concat("Reward in ", seconds, " s") : "Video complete";
        else
            countdown->text = seconds > 0 ? Concat("Ad ends in ", seconds, " s") : "";
    }
    // Touches the node only when the closing rule's answer changes, not on each update.
    if (closeButton && closeButton->ActiveSelf() != AdSimulator::CanClose()) closeButton->SetActive(AdSimulator::CanClose());
}

}  // namespace tw
