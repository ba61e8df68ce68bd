/*
 * Builds the settings list from child nodes: Awake collects the buttons in child order, and that
 * position picks the name, icon and action of each. The first OnEnable wires them; later ones only
 * refresh the sound icon, since the setting can change elsewhere while the panel is hidden.
 * ToggleSoundSetting is shared with the settings bar, so both switch the same state.
 */
#include "screens/settings_screen.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/internet_caution_screen.h"
#include "screens/house_ad_screen.h"

namespace tw {

namespace {

// Adds a listener after the ones the button has.
void AddListener(Button& button, std::function<void()> action) {
    if (!action) return;
    // The old handler is moved into the new one and runs first, so each call adds a layer and
    // replaces nothing.
    button.onClick = [before = std::move(button.onClick), action = std::move(action)] {
        if (before) before();
        action();
    };
}

}  // namespace

bool ToggleSoundSetting() {
    if (GameManager::SoundState()) {
        GameManager::SetSoundState(false);
        return false;
    }
    GameManager::SetSoundState(true);
    // Played only after sound is back on; switching off plays no click.
    SoundManager::PlayOneShot(SoundId::ButtonClick, 0.5f);
    return true;
}

void SettingsButton::Init(const std::string& label, const Sprite* icon, std::function<void()> action) {
    SetIcon(icon);
    if (nameText) nameText->text = label;
    if (button) AddListener(*button, std::move(action));
}

void SettingsButton::SetIcon(const Sprite* icon) {
    if (iconImage) iconImage->sprite = icon;
}

void SettingsScreen::Awake() {
    buttons_.clear();
    if (!buttonsParent) return;
    for (const auto& child : buttonsParent->Children()) {
        // A child without the component takes no index, so the buttons after it move up by one.
        if (auto* b = child->GetComponent<SettingsButton>()) buttons_.push_back(b);
    }
}

void SettingsScreen::OnEnable() {
    // Listeners add up: wiring twice would run ToggleSound twice per tap and leave the sound as it
    // was.
    if (!initialized_) {
        initialized_ = true;
        for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
            const auto index = static_cast<size_t>(i);
            // The lists may be shorter than the row of buttons: one past their end gets an empty
            // name or no icon.
            const std::string name = index < buttonNames.size() ? buttonNames[index] : std::string();
            const Sprite* icon = index < buttonIcons.size() ? buttonIcons[index] : nullptr;
            buttons_[index]->Init(name, icon, ActionOf(i));
        }
        if (backButton) AddListener(*backButton, [this] { OnClickBackButton(); });
    }
    // The sound button shows the setting as it is now.
    if (!buttons_.empty()) {
        // The first icon doubles as the sound-on look.
        buttons_[kSoundButton]->SetIcon(GameManager::SoundState() ? (buttonIcons.empty() ? nullptr : buttonIcons[0])
                                                                  : soundOffIcon);
    }
}

std::function<void()> SettingsScreen::ActionOf(int index) {
    switch (index) {
        case 0: return [this] { ToggleSound(); };
        case 1: return [] { GameManager::OpenAchivementPage(); };
        case 2: return [] { GameManager::OpenRankingPage(); };
        case 3: return [] { GameManager::OpenFacebookPage(); };
        case 4: return [] { GameManager::OpenInstagramPage(); };
        case 5: return [] { GameManager::OpenTwitterPage(); };
        case 6:
            return [] {
                if (GameManager::InternetEnabled()) {
                    HouseAdScreen::Show(false);
                } else {
                    GameManager::SetInternetEnabled(true);
                    InternetCautionScreen::SetActive(true);
                }
            };
        case 7: return [] { GameManager::OpenProductPage(); };
        default:
            Log::Warning("Settings: no action for button ", index);
            // AddListener ignores an empty action, so the button keeps whatever handler it had.
            return nullptr;
    }
}

void SettingsScreen::ToggleSound() {
    const bool on = ToggleSoundSetting();
    if (buttons_.empty()) return;
    buttons_[kSoundButton]->SetIcon(on ? (buttonIcons.empty() ? nullptr : buttonIcons[0]) : soundOffIcon);
}

// Hiding the node is all that closing takes; showing it again runs OnEnable, which refreshes the
// sound icon.
void SettingsScreen::OnClickBackButton() { GetNode().SetActive(false); }

}  // namespace tw
