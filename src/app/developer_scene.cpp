/*
 * Sets up the common base of a developer scene: manager nodes under the root, then a main canvas
 * returned to the caller. A small component on that canvas turns the back key into a press of the
 * BackButton the caller has put there.
 */
#include "app/developer_scene.h"

#include "core/data_manager_component.h"
#include "core/game_manager.h"
#include "core/image_manager.h"
#include "core/object_pool.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "ui/common_canvas.h"

namespace tw {
namespace {

// The back key leaves a developer scene the way its BACK button does.
class BackKeyPressesBackButton : public CloneableComponent<BackKeyPressesBackButton> {
public:
    void Update() override {
        if (!Input::BackDown()) return;
        // Looked up at each press, so a button added after this component is found too.
        Node* back = GetNode().FindDeep("BackButton");
        Button* button = back ? back->GetComponent<Button>() : nullptr;
        // A hidden, disabled or unconnected button leaves the key without effect.
        if (button && back->ActiveInHierarchy() && button->interactable && button->onClick) button->onClick();
    }
};

}  // namespace

std::unique_ptr<Node> BuildDeveloperScene(Scene& scene, const std::optional<SoundManager::Settings>& sound) {
    Node& root = scene.Root();
    root.CreateChild("GameManager").AddComponent<GameManager>();
    root.CreateChild("DataManager").AddComponent<DataManagerComponent>();
    // DefaultSettings() runs even when sound holds a value, since value_or takes it as an ordinary
    // argument.
    root.CreateChild("SoundManager").AddComponent<SoundManager>(sound.value_or(SoundManager::DefaultSettings()));
    root.CreateChild("ImageManager").AddComponent<ImageManager>();
    root.CreateChild("ObjectPool").AddComponent<ObjectPool>();
    // No logo here to lift the start-up mute.
    GameManager::RestoreSoundState();

    auto canvas = std::make_unique<Node>("MainCanvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<EventSystem>();
    canvas->AddComponent<CommonCanvas>();
    canvas->AddComponent<BackKeyPressesBackButton>();
    return canvas;
}

}  // namespace tw
