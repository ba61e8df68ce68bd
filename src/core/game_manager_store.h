#pragma once
// Key helpers shared by the game state's source files (not for other code).
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/game_types.h"
#include "engine/player_prefs.h"

namespace tw::game_store {

// How a stored yes/no value is read: only a 1 counts, or anything but 0.
enum class ReadRule { EqualsOne, NonZero };

struct FlagKey {
    const char* key;
    int defaultValue;
    ReadRule rule;
};

inline bool ReadFlag(const FlagKey& k) {
    const int v = PlayerPrefs::GetInt(k.key, k.defaultValue);
    return k.rule == ReadRule::EqualsOne ? v == 1 : v != 0;
}
inline void WriteFlag(const FlagKey& k, bool v) { PlayerPrefs::SetInt(k.key, v ? 1 : 0); }

inline int ReadInt(std::string_view key, int defaultValue = 0) { return PlayerPrefs::GetInt(key, defaultValue); }
inline void WriteInt(std::string_view key, int v) { PlayerPrefs::SetInt(key, v); }

// Per-run lists and flags of one costume kind.
struct CostumeLists {
    std::vector<int> own, used, unused;
    std::vector<int> all;  // table ids, built on first use
    bool allBuilt = false;
    bool unlockedNew = false;
    bool haveToUseNew = false;
};

// Everything of the game state that lives for one run and is never stored.
struct RunState {
    bool changedChallengeStageData = false;
    bool changedCurGameMode = false;
    bool updatedLastAccess = false;
    bool haveToUseNewCostume = false;
    bool playGame = false;
    int showedAdNumForFever = 0;
    bool showedSkipAd = false;
    bool showedSkipAdAtFail = false;
    CostumeLists weapon, dress;
    DateTime defaultDate;
    // Sound reads off from creation until the logo hides.
    bool soundMuted = false;
    // Screen metrics, measured once at creation.
    float notchHeight = 0;
    float screenRatio = 0;
    float diagonalInches = 0;
};

RunState& Run();
// The weapon lists for every kind but Dress; callers check the kind first.
CostumeLists& Lists(CostumeType kind);

}  // namespace tw::game_store
