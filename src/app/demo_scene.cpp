/*
 * Builds a small canvas and joins its badge, caption and button through a DemoController. A click
 * runs OnClick, which updates the caption and starts the Spin routine; Spin then changes the badge
 * frame by frame. The tree is built detached and joins the scene in the last step.
 */
#include "app/demo_scene.h"

#include "app/command_line.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/time.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// Counts clicks and swings the badge round once per click.
class DemoController : public CloneableComponent<DemoController> {
public:
    // This and the caption must be set before the first click: they are used without a null check.
    Image* badge = nullptr;
    Text* caption = nullptr;

    void OnClick() {
        ++clicks_;
        caption->text = Concat("Clicked ", clicks_);
        Log::Info("Demo button clicked ", clicks_);
        // Ends a spin still running; otherwise two routines would write the badge's fill and angle
        // in the same frames.
        StopRoutine(spin_.handle);
        spin_.handle = StartRoutine(Spin());
    }

private:
    Routine Spin() {
        constexpr float kDuration = 0.6f;
        // At t = 0.3 the badge is half filled and turned 180 degrees.
        for (float t = 0; t < kDuration; t += Time::deltaTime) {
            badge->fillAmount = t / kDuration;
            badge->GetNode().Transform().localRotationZ = 360 * t / kDuration;
            co_await Wait::NextFrame();
        }
        // The loop leaves at the first t of 0.6 or more, so its last step falls short of a full
        // turn; the exact rest pose is set here.
        badge->fillAmount = 1;
        badge->GetNode().Transform().localRotationZ = 0;
    }

    int clicks_ = 0;
    RoutineSlot spin_;
};

}  // namespace

void BuildDemoScene(Scene& scene, const CommandLine&) {
    auto canvasTree = std::make_unique<Node>("DemoCanvas");
    Node& root = *canvasTree;
    root.AddComponent<Canvas>();
    root.AddComponent<EventSystem>();
    ui::AddImage(ui::Stretch(root, "Backdrop"), ui::Palette::Backdrop);

    ui::Label(root, "Title", "Thumpwell", {{0.5f, 0.8f}, {0, 0}, {1000, 200}}, ui::FontSize::Title,
              ui::Palette::Gold);
    Node& badgeNode = ui::Panel(root, "Badge", {{0.5f, 0.55f}, {0, 0}, {360, 360}}, ui::Palette::Primary);
    Image& badge = *badgeNode.GetComponent<Image>();
    badge.type = Image::Type::Filled;
    badge.fillMethod = Image::FillMethod::Radial360;
    Node& caption = ui::Label(root, "Caption", "Press the button", {{0.5f, 0.38f}, {0, 0}, {1000, 120}},
                              ui::FontSize::Heading);

    auto& controller = root.AddComponent<DemoController>();
    controller.badge = &badge;
    controller.caption = caption.GetComponent<Text>();
    // The lambda refers to the component itself, not to a local copy, so it still works after this
    // function returns.
    ui::TextButton(root, "DemoButton", "TAP ME", {{0.5f, 0.22f}, {0, 0}, {560, 200}}, ui::Palette::Secondary,
                   [&controller] { controller.OnClick(); });

    scene.Root().AddChild(std::move(canvasTree));
}

}  // namespace tw
