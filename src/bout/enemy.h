#pragma once
// Enemy: the opponent of a bout. At set-up it takes its look and a pattern
// string (drawn at random on normal levels, the level's fixed string on boss
// levels, a fever string in the fever bout), expanded into unit-pattern
// tokens; it then plays the tokens one after another, each giving the
// display times of its four frames. While an attack frame shows,
// isInterrupting is set and a strike of the player is a hit on the player;
// leaving an attack frame opens the bout controller's perfect window.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bout/unit.h"

namespace tw {

class CharacterItem;

class Enemy : public Unit {
public:
    struct Settings {
        // The two pattern strings of the fever bout.
        std::vector<std::string> feverAttackPatterns{"S90", "S91"};
    };

    static constexpr int kFrameCount = 4;
    static constexpr int kLookCount = 11;
    static constexpr int kFeverLook = 4;
    // Look index to row of the enemy image table.
    static constexpr std::array<int, kLookCount> challengeImageMatch{0, 2, 1, 6, 4, 3, 8, 5, 9, 7, 10};

    Enemy() = default;
    Enemy(const Enemy&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Enemy>(*this); }

    Settings settings;

    Node* speedDownEffectLeft = nullptr;
    Node* speedDownEffectRight = nullptr;
    SharedArray<Vector2> speedDownEffectLeftPositions;
    SharedArray<Vector2> speedDownEffectRightPositions;
    // The frame shown is an attack frame.
    bool isInterrupting = false;
    // Props that act when the enemy shouts.
    std::vector<CharacterItem*> characterItems;
    std::string stagePattern;
    std::optional<std::vector<std::string>> patterns;
    // Multiplies the flow of time of the patterns.
    float animationSpeed = 1;
    std::vector<std::string> infiniteAttackPatterns;
    std::vector<std::string> infiniteScarePatterns;
    std::string infiniteWaitPattern;
    // This bout draws a new random string each time the list is used up.
    bool useInfinitePatterns = false;
    // Cached from the normal-level table; 0 until the first random draw.
    int waitRatio = 0;
    int attackRatio = 0;
    int baseLevel = 0;
    // The last frame left whose display time was not 0.
    int lastTimedFrame = 0;
    // Look index of the authoring operations.
    int challengeNum = 0;

    void Awake() override;
    void ApplyFrame() override;
    void TestSpritePositionSize() override;
    void SetImageData(const CharacterImageInfo& record) override;

    // Takes the look, chooses the pattern string and resets the figure.
    void Init(int look, float speed);
    // The image row of a look (look 0 for one that does not exist); nothing,
    // logged, when the table lacks it.
    static std::optional<CharacterImageInfo> LookRecord(int look);
    // Starts the patterns.
    void GameStart();
    // Restarts the pattern loop from frame 0.
    void StartAnimateStagePattern();
    void SetStagePattern(const std::string& pattern);
    void ShowHitEffect(float delay, float showTime);
    void PlayHitSound(float delay);
    void TurnOnSpeedDownEffect();
    void Continue();
    void StartTestAction();

    // Authoring controls; they read the built-in look table.
    void TestChallengeAnim(int n);
    void TestChallengeAnim();
    void TestNextChallenge();
    void TestPrevChallenge();
    void SaveSpeedDownEffectPos();

    // Pattern choice, public for tests: each returns the drawn string.
    std::string PickFeverPattern() const;
    std::string PickInfinitePattern();

protected:
    // Plays one unit-pattern token's four frames (the developers' preview too).
    Routine UnitPatternRoutine(std::string token);
    void ActCharacterItems();
    RoutineSlot unitPatternSlot;

private:
    Routine StartLoopRoutine();
    Routine PatternLoopRoutine(std::optional<std::vector<std::string>> list);
    Routine HitEffectRoutine(float delay, float showTime);
    Routine HitSoundRoutine(float delay);
    Routine TestActionRoutine();

    void CacheNormalData();
    bool IsAttackFrame(int frame) const;
    void ShoutCheck();
    void PerfectCheck();
    void PlaceSpeedDownEffects();
    void LoadTestLook();
    static bool PlayerShowsStrikeFrame();

    RoutineSlot patternLoopSlot;
    RoutineSlot startLoopSlot;
    RoutineSlot hitEffectSlot;
    RoutineSlot hitSoundSlot;
    RoutineSlot testActionSlot;
};

}  // namespace tw
