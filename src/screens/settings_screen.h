#pragma once
// The title's settings panel: a column of labelled icon buttons for the
// sound, the platform's achievements and leaderboard, three social pages,
// the cross-promotion screen and the store's review page.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace tw {

class Button;
class Image;
class Text;
struct Sprite;

class SettingsButton : public CloneableComponent<SettingsButton> {
public:
    Image* iconImage = nullptr;
    Text* nameText = nullptr;
    Button* button = nullptr;

    void Init(const std::string& label, const Sprite* icon, std::function<void()> action);
    void SetIcon(const Sprite* icon);
};

class SettingsScreen : public CloneableComponent<SettingsScreen> {
public:
    static constexpr int kButtons = 8;
    static constexpr int kSoundButton = 0;

    SettingsScreen() = default;
    SettingsScreen(const SettingsScreen& other)
        : CloneableComponent(other), buttonsParent(other.buttonsParent), buttonNames(other.buttonNames),
          buttonIcons(other.buttonIcons), soundOffIcon(other.soundOffIcon), backButton(other.backButton) {}

    Node* buttonsParent = nullptr;
    std::vector<std::string> buttonNames;
    std::vector<const Sprite*> buttonIcons;  // entry 0: the sound-on icon
    const Sprite* soundOffIcon = nullptr;
    Button* backButton = nullptr;

    void Awake() override;
    void OnEnable() override;

    void OnClickBackButton();
    // Sound on or off; the click is heard only when it comes on.
    void ToggleSound();
    const std::vector<SettingsButton*>& Buttons() const { return buttons_; }

private:
    std::function<void()> ActionOf(int index);
    std::vector<SettingsButton*> buttons_;
    bool initialized_ = false;
};

// The sound switch of the panel and the settings bar: turns the stored
// sound setting over and returns whether sound is now on.
bool ToggleSoundSetting();

}  // namespace tw
