#pragma once
namespace tw {
class Node;
class UIAnimation;
namespace ui {
struct Place;
}
// The more-games screen, built hidden.
Node& BuildHouseAdScreen(Node& canvas);
// The title's promotion card at place; returns its tween (the title's card slot).
UIAnimation& BuildNativeAdButton(Node& parent, const ui::Place& place);
}  // namespace tw
