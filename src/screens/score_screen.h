#pragma once
// The result panel shown over the in-game screen when a bout ends: a cleared
// level ("LEVEL n", the clear icon, the next button) or a lost bout (the
// game-over animation and the restart button). It adds the bout's score and
// taps to the stored records and offers one upper button chosen from the
// player's state: the free gift, the capsule machine, the random box after a
// video, or a placeholder.
#include "bout/bout_popups.h"
#include "core/single_instance.h"
#include "engine/component.h"
#include "engine/life_token.h"

namespace tw {

class Button;
class Node;
class Text;

class ScoreScreen : public CloneableComponent<ScoreScreen>, public BoutResults, public SingleInstance<ScoreScreen>,
                    public InstanceSwitch<ScoreScreen> {
public:
    static constexpr int kGachaPrice = 100;  // the capsule screen's paid draw
    static constexpr const char* kLevelCheer = "LEVEL UP!";
    static constexpr const char* kStageCheer = "NEXT STAGE!";
    static constexpr const char* kChallengeCheer = "ALL CLEAR!";  // the challenge's last stage

    ScoreScreen() = default;
    ScoreScreen(const ScoreScreen&) = default;
    ~ScoreScreen() override;

    // Result parts.
    Node* levelClearTexts = nullptr;
    Text* levelText = nullptr;
    Node* clearIcon = nullptr;
    Node* newScoreAnim = nullptr;
    Text* cheerText = nullptr;  // on newScoreAnim
    Node* newScoreEffect = nullptr;
    Node* animations = nullptr;     // the game-over animation
    Node* prevAnimation = nullptr;  // its first part
    // The bout's score and the best level, on every result.
    Text* scoreText = nullptr;
    Text* bestText = nullptr;
    // Buttons.
    Node* nextButton = nullptr;
    Node* reButton = nullptr;
    Node* randomBoxbutton = nullptr;
    Button* gachaButton = nullptr;
    Button* freeGiftButton = nullptr;
    Node* diasbledGachaButton = nullptr;
    Node* comingSoonButton = nullptr;
    Node* rewardButton = nullptr;
    // The random box screen, a child of this screen.
    Node* randomBoxScreen = nullptr;

    bool bonusTaken = false;
    bool waitingForAd = false;
    int rewardGold = 50;

    void Init(int gameMode, int score, int maxScore, bool continued, bool cleared) override;
    void OnClickBackButton() override;
    Node& PanelNode() override { return GetNode(); }

    void ShowUpperButton();
    void OnClickNextButton();
    void OnClickRestartButton();
    void OnClickRandomBoxButton();
    void OnClickRewardButton();
    void OnClickRankingButton();
    void OpenGachaForGold();
    void OpenFreeGift();
    void OpenRandomBoxAfterAd();
    void GiveRewardGold();
    void ClearWaitingForAd();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HideAllResultParts();
    void ShowResult(int score, bool cleared);
    void ShowGameOverAnim();
    // A video's reward counts once, and only while its result shows.
    bool RewardDue() const;
    // The ad facade's callbacks for a request of this result; callbacks for
    // an earlier result do nothing.
    void RequestVideo(void (ScoreScreen::*onReward)());

    LifeToken life;
    int resultId = 0;  // one an Init
};

}  // namespace tw
