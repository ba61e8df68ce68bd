#pragma once
// A clean save for game-state tests: an empty in-memory store, fresh per-run
// state, a clock the test sets, a seeded random source and an empty record of
// service calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/game_manager.h"
#include "core/service_hooks.h"
#include "engine/player_prefs.h"
#include "engine/random.h"

namespace tw::test {

class GameStateTest : public ::testing::Test {
protected:
    DateTime now{2024, 5, 31, 10, 0, 0};

    void SetUp() override {
        PlayerPrefs::DeleteAll();
        GameManager::ResetRunState();
        GameManager::SetCostumeIdSource(nullptr);
        GameManager::SetClock([this] { return now; });
        ServiceHooks::ClearCalls();
        Random::Seed(12345);
    }
    void TearDown() override {
        GameManager::SetClock(nullptr);
        GameManager::SetCostumeIdSource(nullptr);
        PlayerPrefs::DeleteAll();
    }

    static const std::vector<std::string>& Calls() { return ServiceHooks::Calls(); }
};

}  // namespace tw::test
