/*
 * Builds screen pieces by layering small helpers: Box and Stretch create and place a child node,
 * the Add functions put components on it, and the larger shapes combine the two. Parents own the
 * nodes, so the returned references last only as long as those do. ScreenRoot is the exception,
 * handing ownership to its caller.
 */
#include "ui/ui_kit.h"

#include "core/image_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"

namespace tw::ui {

Node& Box(Node& parent, std::string name, const Place& place) {
    Node& n = parent.CreateChild(std::move(name));
    RectTransform& t = n.Transform();
    // With both anchors on one point, sizeDelta is the box's actual size; in Stretch, where they
    // span the parent, it is the difference from the parent's size.
    t.anchorMin = t.anchorMax = place.anchor;
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = place.position;
    t.sizeDelta = place.size;
    return n;
}

Node& Stretch(Node& parent, std::string name) {
    Node& n = parent.CreateChild(std::move(name));
    RectTransform& t = n.Transform();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.anchoredPosition = {0, 0};
    t.sizeDelta = {0, 0};
    return n;
}

Image& AddImage(Node& node, Color color, const Sprite* sprite) {
    Image& image = node.AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

Image& AddCoin(Node& node) {
    const Sprite* coin = ImageManager::CommonSprite("coin");
    // The sprite is tinted white to keep its own colours; without one, the gold fills a plain
    // square.
    Image& image = AddImage(node, coin ? Color::White() : Palette::Gold, coin);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

Text& AddText(Node& node, std::string text, int size, Color color, Alignment alignment) {
    Text& label = node.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    label.raycastTarget = false;
    // Light text gets a dark outline so it reads on any background.
    if (color.r + color.g + color.b > 2.2f) {
        // White sums to 3 and gets the outline, while Palette::Gold comes to about 2.07 and does
        // not. Alpha plays no part.
        label.outline.enabled = true;
        label.outline.color = Palette::Outline;
        label.outline.distance = {3, -3};
    }
    return label;
}

Node& Panel(Node& parent, std::string name, const Place& place, Color color) {
    Node& n = Box(parent, std::move(name), place);
    AddImage(n, color);
    return n;
}

Node& Card(Node& parent, std::string name, const Place& place, float rim) {
    Place outer = place;
    outer.size = place.size + Vector2{2 * rim, 2 * rim};
    Node& edge = Panel(parent, std::move(name), outer, Palette::PanelEdge);
    Node& face = Stretch(edge, "Face");
    // The negative delta undoes the rim: a 600 x 400 place with rim 10 gives an edge of 620 x 420
    // and a face of 600 x 400 again.
    face.Transform().sizeDelta = {-2 * rim, -2 * rim};
    AddImage(face, Palette::Panel);
    return face;
}

Node& Label(Node& parent, std::string name, std::string text, const Place& place, int size, Color color,
            Alignment alignment) {
    Node& n = Box(parent, std::move(name), place);
    AddText(n, std::move(text), size, color, alignment);
    return n;
}

Node& TextButton(Node& parent, std::string name, std::string text, const Place& place, Color color,
                 std::function<void()> onClick) {
    Node& n = Box(parent, std::move(name), place);
    AddImage(n, color);
    Button& button = n.AddComponent<Button>();
    button.onClick = std::move(onClick);
    button.tintOnPress = true;
    Node& label = Stretch(n, "Label");
    // AddText turns off the label's raycast target, so presses on the words reach the button's
    // image.
    AddText(label, std::move(text), FontSize::Button);
    return n;
}

Node& Dimmer(Node& parent, std::string name, Color color) {
    Node& n = Stretch(parent, std::move(name));
    AddImage(n, color).raycastTarget = true;
    return n;
}

std::unique_ptr<Node> ScreenRoot(std::string name) {
    auto root = std::make_unique<Node>(std::move(name));
    // Switched off first, so components added by a builder do not wake before the caller activates
    // the root.
    root->SetActive(false);
    RectTransform& t = root->Transform();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.anchoredPosition = {0, 0};
    t.sizeDelta = {0, 0};
    return root;
}

Node& PopupCard(Node& root, Vector2 size) {
    // Created before the frame, so it comes earlier among the root's children and lies beneath the
    // card.
    Dimmer(root, "Dimmer");
    constexpr float kEdge = 12;
    Node& edge = Panel(root, "Frame", {{0.5f, 0.5f}, {0, 0}, size + Vector2{2 * kEdge, 2 * kEdge}}, Palette::PanelEdge);
    return Panel(edge, "Card", {{0.5f, 0.5f}, {0, 0}, size});
}

}  // namespace tw::ui
