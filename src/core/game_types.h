#pragma once
// Small enumerations shared across the game's layers. Their numeric values are
// stored in the save and index tables, so they never change.
#include <cstdint>

namespace tw {

enum class CostumeType : int32_t { Weapon = 0, Dress = 1, Challenge = 2 };

// Level mode is 0; in challenge mode the mode number is the challenge number.
enum class GameMode : int32_t {
    Infinite = 0,
    Challenge1 = 1,
    Challenge2 = 2,
    Challenge3 = 3,
    Challenge4 = 4,
    Challenge5 = 5,
    Challenge6 = 6,
    Challenge7 = 7,
    Challenge8 = 8,
    Challenge9 = 9,
    Challenge10 = 10,
};

enum class ItemKind : int32_t { TimeUp = 0, GaugeUp = 1, Defence = 2, SpeedDown = 3 };

enum class LeaderboardKind : int32_t { TouchTimes = 0, InfiniteLevel = 1 };

enum class ScreenKind : int32_t { Title = 0, Ingame = 1, Costume = 2 };

enum class BannerSlot : int32_t { Bottom = 0, Middle = 1 };

// The value is the index into the sound lists.
enum class SoundId : int32_t {
    TitleButton = 0,
    Bounce = 1,
    ButtonClick = 2,
    Slide = 3,
    ItemGet = 4,
    GoldGet = 5,
    Pancake = 6,
    IngameNewScore = 7,
    PlayerShout = 8,
    PlayerPerfectShout = 9,
    EnemyShout = 10,
    Defence = 11,
    EnemyHit = 12,
    GameOver = 13,
    Countdown = 14,
    Score = 15,
    Strike = 16,
    ResultNewScore = 17,
    DropGold = 18,
    NewCostumeLightEffect = 19,
    NewCostumeBodyEffect = 20,
    FallBounce = 21,
    CoinIn = 22,
    BallRise = 23,
    GoldGetPrev = 24,
    Count = 25,
};

}  // namespace tw
