#pragma once
// The game's look in one place: palette, type sizes and the few shapes every
// screen builder makes (panels, labels, buttons, dimmers), so builders stay
// short and screens look alike.
#include <functional>
#include <memory>
#include <string>

#include "engine/alignment.h"
#include "engine/math.h"

namespace tw {

class Node;
class Image;
class Text;
class Button;
struct Sprite;

namespace ui {

namespace Palette {
constexpr Color Backdrop = Color::Hex(0x2b1d3a);
constexpr Color Panel = Color::Hex(0xfff4dc);
constexpr Color PanelEdge = Color::Hex(0x5a3b1e);
constexpr Color Dim = Color(0, 0, 0, 0.6f);
constexpr Color Cover = Color::Hex(0x140c1c);  // behind a popup that hides the bout entirely
constexpr Color Primary = Color::Hex(0xff8a1f);    // main action buttons
constexpr Color Secondary = Color::Hex(0x3fa7d6);  // other buttons
constexpr Color Reward = Color::Hex(0x6cc24a);     // video / reward buttons
constexpr Color Danger = Color::Hex(0xe2473f);
constexpr Color Disabled = Color::Hex(0x9a948c);  // buttons that cannot be pressed yet
constexpr Color Gold = Color::Hex(0xffd23f);
constexpr Color TextLight = Color::White();
constexpr Color TextDark = Color::Hex(0x3a2614);
constexpr Color Outline = Color(0.1f, 0.06f, 0.03f, 0.85f);
}  // namespace Palette

// Canvas units on the 1080 x 1920 reference canvas.
namespace FontSize {
constexpr int Small = 34;
constexpr int Body = 44;
constexpr int Button = 54;
constexpr int Heading = 72;
constexpr int Title = 110;
constexpr int Huge = 160;
}  // namespace FontSize

// Where a box sits in its parent: its anchor point (0..1 both ways, y up),
// its offset from that point and its size.
struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{100, 100};
};

// A child anchored at one point of its parent.
Node& Box(Node& parent, std::string name, const Place& place);
// A child that covers its parent.
Node& Stretch(Node& parent, std::string name);

Image& AddImage(Node& node, Color color, const Sprite* sprite = nullptr);
// The game's gold coin (the common atlas's), or a plain gold square while
// that sprite is missing; presses pass through it.
Image& AddCoin(Node& node);
Text& AddText(Node& node, std::string text, int size, Color color = Palette::TextLight,
              Alignment alignment = Alignment::MiddleCenter);

Node& Panel(Node& parent, std::string name, const Place& place, Color color = Palette::Panel);
// A popup's card: a panel with a dark rim. Returns the face, where the
// content goes (the place is the face's; the rim lies outside it).
Node& Card(Node& parent, std::string name, const Place& place, float rim = 10);
Node& Label(Node& parent, std::string name, std::string text, const Place& place, int size,
            Color color = Palette::TextLight, Alignment alignment = Alignment::MiddleCenter);
// An image with a button and a centred label child named "Label".
Node& TextButton(Node& parent, std::string name, std::string text, const Place& place, Color color,
                 std::function<void()> onClick);
// A full-screen dimmer that swallows presses under a popup.
Node& Dimmer(Node& parent, std::string name, Color color = Palette::Dim);

// A screen's root, detached and hidden, covering its parent once attached:
// the builder fills it in, then attaches it, so nothing wakes half-built.
std::unique_ptr<Node> ScreenRoot(std::string name);
// Turns a screen root into a popup: a dimmer and a framed card ("Card") of
// the given size at its centre. Returns the card.
Node& PopupCard(Node& root, Vector2 size);

}  // namespace ui
}  // namespace tw
