#pragma once
// A bar of the settings actions (sound, achievements, leaderboard, the three
// social pages, the store review) that grows out of a gear button and
// shrinks back. The game places none; it is kept for screens that want one.
#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class CanvasGroup;
class Image;
class Node;
class RectTransform;
struct Sprite;
class UIAnimation;

class SettingsBar : public CloneableComponent<SettingsBar> {
public:
    struct Settings {
        float minLength = 170;
        float maxLengthAndroid = 980;
        float switchTime = 0.25f;
        float vanishAnimTime = 0.2f;
    };

    SettingsBar() = default;
    SettingsBar(const SettingsBar& other)
        : CloneableComponent(other), settings(other.settings), buttonsParent(other.buttonsParent),
          soundButtonImage(other.soundButtonImage), soundOnImage(other.soundOnImage),
          soundOffImage(other.soundOffImage), settingsButton(other.settingsButton), testButtons(other.testButtons) {}

    Settings settings;
    Node* buttonsParent = nullptr;
    Image* soundButtonImage = nullptr;  // shows one of the two looks below
    const Sprite* soundOnImage = nullptr;
    const Sprite* soundOffImage = nullptr;
    UIAnimation* settingsButton = nullptr;  // the gear
    Node* testButtons = nullptr;            // developer buttons, when any

    void Awake() override;
    void OnEnable() override;

    void OnClickSettingsButton();
    void OnClickSoundButton();
    void OnClickAchievementButton();
    void OnClickRankingButton();
    void OnClickFacebookButton();
    void OnClickInstagramButton();
    void OnClickTwitterButton();
    void OnClickReviewButton();
    void Vanish(float unused);

    bool Expanded() const { return expanded; }
    bool Resizing() const { return resizing; }
    float Width() const;

private:
    void Reset();
    void SetWidth(float width);
    void ShowSoundLook();
    Routine Resize(float from, float to);

    RectTransform* rect_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Image* background_ = nullptr;
    bool expanded = false;
    bool resizing = false;
    RoutineSlot resize_;
    RoutineSlot showButtons_;
};

}  // namespace tw
