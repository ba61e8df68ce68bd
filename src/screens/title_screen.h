#pragma once
// The home of the game: the best level, the three dressed figures (the
// player in the equipped costume, the enemy of the best level, the bucket),
// the start buttons and the menu buttons. A start press plays a short leave
// animation and switches to the in-game screen in level mode. The shell
// shows it when the logo hides and hands it the back key while it shows.
#include "core/single_instance.h"
#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class Node;
class Text;
class TitlePlayer;
class TitleUnit;
class UIAnimation;
class UIAnimationSequence;

class TitleScreen : public CloneableComponent<TitleScreen>, public SingleInstance<TitleScreen>,
                    public InstanceSwitch<TitleScreen> {
public:
    struct Settings {
        // Real seconds from a start press to the switch to the in-game screen.
        float readyToGameStartAnimTime = 0.55f;
        // The title image's curves on showing (it drops in) and on leaving.
        AnimationCurve titleImageStartCurve = AnimationCurve::EaseOut();
        AnimationCurve titleImageEndCurve = AnimationCurve::EaseIn();
        // On 4:3 tablets the title also shrinks and moves this far on leaving.
        float ipadDeltaScaleY = -0.2f;
        float ipadDeltaPosY = 500;
    };

    TitleScreen() = default;
    TitleScreen(const TitleScreen&) = default;

    Settings settings;
    // Scene objects, filled by the builder. The attendance popup and the
    // settings panel are optional.
    Node* attendanceBookScreen = nullptr;
    Node* settingsScreen = nullptr;
    Node* tapToStart = nullptr;
    Text* levelText = nullptr;
    UIAnimationSequence* middleButtons = nullptr;
    UIAnimationSequence* bottomButtons = nullptr;
    UIAnimation* nativeAdButton = nullptr;  // the cross-promotion card, when there is one
    Node* newCostume = nullptr;
    UIAnimation* titleAnimation = nullptr;
    TitlePlayer* player = nullptr;
    TitleUnit* enemy = nullptr;
    TitleUnit* bucket = nullptr;

    // Set by a start press, cleared whenever the title shows; while set the
    // start buttons and the back key do nothing.
    bool startPressed = false;

    void OnClickStartButton();
    void OnClickTapToStartButton();
    // The challenge carousel; a stage chosen there starts with StartChallengeStage.
    void OnClickChallengeButton();
    void StartChallengeStage();
    void OnClickCostumeButton();
    void OnClickShopButton();
    void OnClickBonusButton();
    void OnClickSettingsButton();
    void OnClickRankingButton();
    void OnClickMoreGameButton();
    void OnClickExitButton();
    void OnClickBackButton();
    // Developer control: the sound pool's test scene, loaded by name.
    void OnClickNativeSoundButton();
    void ShowGameStartAnitmation();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartGame(const char* eventName, bool finishEnemy);
    void DressFigures();
    void StartFigures();
    Routine FreeGiftAfterLogoRoutine();
    Routine GameStartRoutine();
    Routine MenuVanishRoutine();
};

}  // namespace tw
