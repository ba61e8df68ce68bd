/*
 * Chooses the enemy's attack string and plays it as timed frames. Init sets the look and the
 * pattern and must run before GameStart, which starts the pattern loop; the loop hands one token
 * at a time to UnitPatternRoutine. The two meet in animatingUnitPattern: the token routine raises
 * it and lowers it when the frames are back at 0, and the loop waits for that. Through BoutHooks
 * the enemy reads the player's strike and reports the end of an attack to the controller.
 */
#include "bout/enemy.h"

#include "bout/bout_hooks.h"
#include "bout/character_item.h"
#include "bout/player.h"
#include "core/content_editor.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/pattern_parser.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/time.h"

namespace tw {
namespace {

constexpr int kFirstFixedLevel = 5;     // level 5 still draws random patterns
constexpr int kLastTabledLevel = 500;   // above it two tabled strings are joined
constexpr float kShoutVolume = 0.5f;

}  // namespace

void Enemy::Awake() {
    Unit::Awake();
    animationSpeed = 1;
    speedDownEffectLeftPositions = SharedArray<Vector2>(kFrameCount);
    speedDownEffectRightPositions = SharedArray<Vector2>(kFrameCount);
}

// A frame outside the flag list counts as no attack.
bool Enemy::IsAttackFrame(int frame) const {
    const bool* action = At(imageActions, frame);
    return action && *action;
}

void Enemy::PlaceSpeedDownEffects() {
    if (speedDownEffectLeft)
        if (const Vector2* p = At(speedDownEffectLeftPositions, curImageNum))
            speedDownEffectLeft->Transform().anchoredPosition = *p;
    if (speedDownEffectRight)
        if (const Vector2* p = At(speedDownEffectRightPositions, curImageNum))
            speedDownEffectRight->Transform().anchoredPosition = *p;
}

void Enemy::ApplyFrame() {
    Unit::ApplyFrame();
    if (!image) return;
    PlaceSpeedDownEffects();
    // Keeps the flag in step with the frame on show, so it changes whenever a frame is applied.
    isInterrupting = IsAttackFrame(curImageNum);
}

void Enemy::SetImageData(const CharacterImageInfo& record) {
    Unit::SetImageData(record);
    speedDownEffectLeftPositions = record.GetSpeedDownEffectLeftPositions();
    speedDownEffectRightPositions = record.GetSpeedDownEffectRightPositions();
    isInterrupting = IsAttackFrame(0);
}

void Enemy::TestSpritePositionSize() {
    Unit::TestSpritePositionSize();
    PlaceSpeedDownEffects();
}

// ---- Set-up --------------------------------------------------------------------------

std::optional<CharacterImageInfo> Enemy::LookRecord(int look) {
    if (look < 0 || look >= kLookCount) {
        Log::Warning("Enemy: look ", look, " does not exist; look 0 is shown");
        look = 0;
    }
    const SharedArray<CharacterImageInfo> looks = DataManager::EnemyImageDataList();
    // A look is not a table row: challengeImageMatch translates it. The record is returned as a
    // copy, so it does not depend on the table array held here.
    if (const CharacterImageInfo* record = At(looks, challengeImageMatch[static_cast<size_t>(look)])) return *record;
    Log::Warning("Enemy: the enemy image table has no row ", challengeImageMatch[static_cast<size_t>(look)],
                 " for look ", look, "; the figure keeps its frames");
    return std::nullopt;
}

// Without a DataManager nothing changes at all. The look goes first, because the SetCurImageNum(0)
// further down should show a frame of the new look.
void Enemy::Init(int look, float speed) {
    if (!DataManager::HasInstance()) return;
    if (const std::optional<CharacterImageInfo> record = LookRecord(look)) SetImageData(*record);

    useInfinitePatterns = false;
    // Fever wins over the level. Otherwise levels 5 and 7 draw at random, level 10 plays its
    // tabled string, and level 505 joins two tabled strings. Only the random case sets
    // useInfinitePatterns, which makes the loop draw again after each round.
    const int level = GameManager::BestLevel();
    std::optional<std::string> chosen;
    if (BoutHooks::FeverMode()) {
        chosen = PickFeverPattern();
    } else if (level % 5 != 0 || level == kFirstFixedLevel) {
        useInfinitePatterns = true;
        chosen = PickInfinitePattern();
    } else {
        const auto levels = DataManager::InfiniteLevelDataList();
        auto tabled = [&levels](int key) -> const std::string* {
            if (!levels) return nullptr;
            const auto it = levels->find(key);
            return it == levels->end() ? nullptr : &it->second.stagePattern;
        };
        if (level <= kLastTabledLevel) {
            if (const std::string* pattern = tabled(level))
                chosen = *pattern;
            else
                Log::Warning("Enemy: no fixed pattern for level ", level, "; the last bout's string plays again");
        } else {
            // The comma makes the two strings one token list. The draws are independent, so the
            // same level can come up twice.
            std::string joined;
            for (int draw = 0; draw < 2; ++draw) {
                if (draw == 1) joined += ",";
                const int key = 5 * Random::Range(1, 100) + 5;  // a tabled boss level, 10 to 500
                if (const std::string* pattern = tabled(key)) joined += *pattern;
            }
            chosen = joined;
        }
    }
    // Nothing is chosen only when a fixed level has no row; the previous string and token list
    // then stay.
    if (chosen) {
        stagePattern = *chosen;
        patterns = DataManager::GetPatterns(stagePattern, 0);
    }

    SetActiveIf(hitEffect, false);
    SetCurImageNum(0);
    animatingUnitPattern = false;
    animationSpeed = speed;
    SetActiveIf(speedDownEffectLeft, false);
    SetActiveIf(speedDownEffectRight, false);
}

// An even chance between the first two fever patterns.
std::string Enemy::PickFeverPattern() const {
    const float r = Random::Range(0.f, 100.f);
    return PatternParser::PickPattern(settings.feverAttackPatterns, r < 50 ? 0 : 1);
}

void Enemy::CacheNormalData() {
    const InfiniteNormalData data = DataManager::InfiniteNormalData();
    waitRatio = data.WaitRatio;
    attackRatio = data.AttackRatio;
    baseLevel = data.BaseLevel;
    infiniteWaitPattern = data.WaitPattern;
    infiniteAttackPatterns = PatternParser::SplitPatternList(data.AttackPattern);
    infiniteScarePatterns = PatternParser::SplitPatternList(data.ScarePattern);
}

std::string Enemy::PickInfinitePattern() {
    const float r = Random::Range(0.f, 100.f);
    // A wait ratio of 0 doubles as the sign that the normal-level data has not been read yet.
    if (waitRatio == 0) CacheNormalData();
    // The ratios are percentages laid end to end, and scare patterns take the remainder. With
    // ratios 20 and 50, a draw of 10 waits, 45 attacks and 85 scares.
    if (r < static_cast<float>(waitRatio)) return infiniteWaitPattern;
    if (r < static_cast<float>(waitRatio + attackRatio)) {
        // The first attack pattern becomes rarer as the level nears baseLevel. Halfway there, t is
        // 0.5 and its chance about 66.7; at baseLevel it is 33.3, and the other two share the rest
        // evenly, a third each. A baseLevel of 0 counts as fully reached, which avoids the
        // division.
        const float t = baseLevel > 0 ? static_cast<float>(GameManager::BestLevel()) / static_cast<float>(baseLevel) : 1.f;
        const float easyChance = Mathf::Lerp(100.f, 33.3f, t);
        if (easyChance > Random::Range(0.f, 100.f)) return PatternParser::PickPattern(infiniteAttackPatterns, 0);
        return PatternParser::PickPattern(infiniteAttackPatterns, Random::Range(0.f, 100.f) < 50 ? 1 : 2);
    }
    const int count = static_cast<int>(infiniteScarePatterns.size());
    // The upper bound is exclusive for integers, so the last index drawn is count - 1.
    return PatternParser::PickPattern(infiniteScarePatterns, Random::Range(0, count));
}

// A running pattern loop plays its own copy of the list, so it must take over patterns after
// calling this.
void Enemy::SetStagePattern(const std::string& pattern) {
    stagePattern = pattern;
    patterns = DataManager::GetPatterns(pattern, 0);
}

// ---- Pattern play --------------------------------------------------------------------

void Enemy::GameStart() {
    StopAllRoutines();
    GetNode().SetActive(true);
    StartAnimateStagePattern();
}

void Enemy::StartAnimateStagePattern() {
    SetCurImageNum(0);
    StopAllRoutines();
    // The stopped token routine can no longer lower this flag. Left raised, it would keep
    // StartLoopRoutine waiting forever.
    animatingUnitPattern = false;
    RoutineUtils::RestartRoutine(*this, startLoopSlot, StartLoopRoutine());
}

Routine Enemy::StartLoopRoutine() {
    while (animatingUnitPattern) co_await Wait::NextFrame();
    RoutineUtils::StopRoutine(*this, unitPatternSlot);
    RoutineUtils::RestartRoutine(*this, patternLoopSlot, PatternLoopRoutine(patterns));
}

// Without a controller or a player this is false, so a pattern loop waiting on it does not begin.
bool Enemy::PlayerShowsStrikeFrame() {
    const Player* player = BoutHooks::controller ? BoutHooks::controller->GetPlayer() : nullptr;
    return player && player->doAction;
}

// The list is taken by value because the routine outlives the call, and patterns may be replaced
// while it runs. The first token waits for the player's first strike.
Routine Enemy::PatternLoopRoutine(std::optional<std::vector<std::string>> list) {
    animatingUnitPattern = false;
    size_t index = 0;
    co_await Wait::Until(&Enemy::PlayerShowsStrikeFrame);
    while (true) {
        if (!list || list->empty()) {
            // An empty string: the middle attack pattern of the normal levels
            // stands in. Boss levels may get here before any random draw, so
            // the normal-level table is read first if need be.
            if (infiniteAttackPatterns.empty()) CacheNormalData();
            SetStagePattern(PatternParser::PickPattern(infiniteAttackPatterns, 1));
            list = patterns;
            const bool redrawn = useInfinitePatterns || BoutHooks::FeverMode();
            if ((!list || list->empty()) && !redrawn) {
                Log::Warning("Enemy: no pattern to play, not even the stand-in; the enemy rests");
                co_return;
            }
        } else {
            // The wait below also holds while timeScale is 0, so no new token starts during a
            // freeze even if the current one has finished.
            RoutineUtils::RestartRoutine(*this, unitPatternSlot, UnitPatternRoutine((*list)[index]));
            // At least one frame, so a token that ends at once cannot spin the loop.
            do {
                co_await Wait::NextFrame();
            } while (animatingUnitPattern || Time::timeScale == 0);
            index = (index + 1) % list->size();
        }
        // Index 0 after a token means the list has been played through. Drawing modes then take a
        // new string and wait for a strike; a fixed level repeats its list at once.
        if (index == 0 && (useInfinitePatterns || BoutHooks::FeverMode())) {
            SetStagePattern(BoutHooks::FeverMode() ? PickFeverPattern() : PickInfinitePattern());
            list = patterns;
            co_await Wait::Until(&Enemy::PlayerShowsStrikeFrame);
        }
    }
}

// Shouts only on entering an attack. If frames 2 and 3 both attack, frame 2 shouts and frame 3 is
// silent, because lastTimedFrame is then 2. Frames with time 0 are passed over and make no sound.
void Enemy::ShoutCheck() {
    if (TimeAt(imageTimes, curImageNum) == 0 || !IsAttackFrame(curImageNum) || IsAttackFrame(lastTimedFrame)) return;
    SoundManager::PlayOneShot(SoundId::EnemyShout, kShoutVolume);
    ActCharacterItems();
}

// The counterpart of ShoutCheck: it reports the moment the last timed frame was an attack and the
// new one is not. Moving between two attack frames reports nothing.
void Enemy::PerfectCheck() {
    if (TimeAt(imageTimes, lastTimedFrame) == 0 || !IsAttackFrame(lastTimedFrame)) return;
    if (!BoutHooks::controller || IsAttackFrame(curImageNum)) return;
    BoutHooks::controller->StartCountPerfectTiming();
}

void Enemy::ActCharacterItems() {
    for (CharacterItem* item : characterItems)
        if (item) item->Action();
}

Routine Enemy::UnitPatternRoutine(std::string token) {
    animatingUnitPattern = true;
    // This replaces the times of the previous token; the look's sprites and attack flags stay the
    // same.
    imageTimes = DataManager::GetImageTimesByPattern(token);
    if (!imageTimes) co_return;  // an unknown token: the enemy holds its frame
    float elapsed = 0;
    SetCurImageNum(0);
    ShoutCheck();
    while (true) {
        const float t = TimeAt(imageTimes, curImageNum);
        // A frame with time 0 is skipped without waiting. The speed scales the elapsed time, so at
        // speed 2 a frame of 0.1 s lasts about 0.05 s.
        if (t != 0 && elapsed <= t) {
            co_await Wait::NextFrame();
            elapsed += Time::deltaTime * animationSpeed;
            continue;
        }
        // The overshoot carries into the next frame, so the rhythm does not drift with the frame
        // rate: 0.12 s spent on a 0.1 s frame leaves 0.02 s.
        elapsed -= t;
        // Must be stored before the frame changes, as both checks compare the new frame with this
        // one.
        if (t != 0) lastTimedFrame = curImageNum;
        SetCurImageNum((curImageNum + 1) % kFrameCount);
        ShoutCheck();
        PerfectCheck();
        // Frame 0 had its time at the start of the token, so coming back to it ends the round.
        if (curImageNum == 0) {
            animatingUnitPattern = false;
            co_return;
        }
    }
}

// ---- Hits and effects ----------------------------------------------------------------

void Enemy::ShowHitEffect(float delay, float showTime) {
    RoutineUtils::RestartRoutine(*this, hitEffectSlot, HitEffectRoutine(delay, showTime));
}

Routine Enemy::HitEffectRoutine(float delay, float showTime) {
    // The delay runs in real time and so passes even when timeScale is 0, whereas the show time is
    // game time. The position is read after the delay, for the frame then on show.
    co_await Wait::Realtime(delay);
    if (!hitEffect) co_return;
    if (const Vector2* p = At(hitEffectPositions, curImageNum)) hitEffect->Transform().anchoredPosition = *p;
    hitEffect->SetActive(true);
    co_await Wait::Seconds(showTime);
    hitEffect->SetActive(false);
}

// The sound has its own slot, so restarting it does not cancel a pending hit effect.
void Enemy::PlayHitSound(float delay) {
    RoutineUtils::RestartRoutine(*this, hitSoundSlot, HitSoundRoutine(delay));
}

Routine Enemy::HitSoundRoutine(float delay) {
    co_await Wait::Realtime(delay);
    SoundManager::PlayOneShot(SoundId::EnemyHit, kShoutVolume);
}

void Enemy::TurnOnSpeedDownEffect() {
    SetActiveIf(speedDownEffectLeft, true);
    SetActiveIf(speedDownEffectRight, true);
}

// The game mode serves as the look index. Init picks the pattern anew and hides the speed-down
// effects, while the current speed is passed back in and kept.
void Enemy::Continue() {
    Init(static_cast<int>(GameManager::CurGameMode()), animationSpeed);
    GameStart();
}

// ---- Developer and authoring controls --------------------------------------------------

void Enemy::StartTestAction() { RoutineUtils::RestartRoutine(*this, testActionSlot, TestActionRoutine()); }

// Plays one round from frame 1 back to frame 0 with the times already loaded. Unlike token play it
// ignores animationSpeed, drops the overshoot, and gives even a frame of time 0 one tick. A strike
// frame shown by the player as an attack frame begins ends it early through GameOver.
Routine Enemy::TestActionRoutine() {
    animatingUnitPattern = true;
    SetCurImageNum(1);
    float elapsed = 0;
    float hold = TimeAt(imageTimes, curImageNum);
    while (true) {
        co_await Wait::NextFrame();
        elapsed += Time::deltaTime;
        if (!(hold < elapsed)) continue;
        SetCurImageNum((curImageNum + 1) % kFrameCount);
        elapsed = 0;
        hold = TimeAt(imageTimes, curImageNum);
        if (IsAttackFrame(curImageNum)) {
            SoundManager::PlayOneShot(SoundId::EnemyShout, kShoutVolume);
            if (PlayerShowsStrikeFrame()) {
                GameOver(1.2f);
                animatingUnitPattern = false;
                co_return;
            }
        }
        if (curImageNum == 0) {
            animatingUnitPattern = false;
            co_return;
        }
    }
}

// Unlike LookRecord, this refuses an unknown look instead of falling back to look 0, and reads the
// table from the resources.
void Enemy::LoadTestLook() {
    if (challengeNum < 0 || challengeNum >= kLookCount) {
        Log::Warning("Enemy: no look ", challengeNum, " to author");
        return;
    }
    const SharedArray<CharacterImageInfo> looks = DataManager::LoadEnemyImageDataFromResources();
    if (const CharacterImageInfo* record = At(looks, challengeImageMatch[static_cast<size_t>(challengeNum)]))
        SetImageData(*record);
    else
        Log::Warning("Enemy: the built-in enemy image table has no row for look ", challengeNum);
}

void Enemy::TestChallengeAnim(int n) {
    challengeNum = n;
    TestChallengeAnim();
    SetCurImageNum(0);
}

void Enemy::TestChallengeAnim() { LoadTestLook(); }

void Enemy::TestNextChallenge() {
    challengeNum = (challengeNum + 1) % kLookCount;
    TestChallengeAnim();
}

void Enemy::TestPrevChallenge() {
    challengeNum -= 1;
    TestChallengeAnim();
}

// The positions are filed under the current look and frame, so both must be selected before
// saving. A missing effect node is saved as (0, 0).
void Enemy::SaveSpeedDownEffectPos() {
    const Vector2 left = speedDownEffectLeft ? speedDownEffectLeft->Transform().anchoredPosition : Vector2{};
    const Vector2 right = speedDownEffectRight ? speedDownEffectRight->Transform().anchoredPosition : Vector2{};
    ContentEditor::SaveEnemySpeedDownEffectPos(challengeNum, curImageNum, left, right);
}

}  // namespace tw
