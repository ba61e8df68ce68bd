// The main road under every ad weather: filled, no fill, failing loads,
// offline and the ads-off flag. The stand-in player goes through several
// cleared levels (interstitials, forced videos, the gold offers) and a lost
// bout must always lead on; no flow may wait for an ad that never comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "app/autoplay_bot.h"
#include "core/game_manager.h"
#include "engine/node.h"
#include "platform/ad_simulator.h"
#include "support/game_harness.h"

namespace tw {
namespace {

struct AdWeather {
    const char* name;
    AdSimulator::Fill fill;
    bool online;
    bool adsOff;
};

// The weather, and whether the second ad network serves.
class AdPathsGame : public ::testing::TestWithParam<std::tuple<AdWeather, bool>> {};

TEST_P(AdPathsGame, TheRoadGoesOnThroughLevelsAndAds) {
    const AdWeather& w = std::get<0>(GetParam());
    test::GameHarness::Options options;
    options.useAdMob = !std::get<1>(GetParam());
    options.ads.fill = w.fill;
    options.ads.adLength = 2;
    options.online = w.online;
    options.beforeBoot = [&] { GameManager::SetVIPState(w.adsOff); };
    test::GameHarness game(options);
    game.Frame();
    game.Canvas().CreateChild("AutoplayBot").AddComponent<AutoplayBot>();
    EXPECT_TRUE(game.RunUntil([] { return GameManager::BestLevel() > 6; }, 12 * 60))
        << "stuck at level " << GameManager::BestLevel();
    const auto& calls = AdSimulator::Calls().Lines();
    const auto shows = std::count_if(calls.begin(), calls.end(), [](const std::string& line) {
        return line.rfind("Show Interstitial", 0) == 0 || line.rfind("Show Rewarded", 0) == 0;
    });
    const auto interstitials = std::count_if(calls.begin(), calls.end(), [](const std::string& line) {
        return line.rfind("Show Interstitial", 0) == 0;
    });
    // Only a filled network with ads on gets as far as showing full-screen
    // ads; with ads off only the videos the player asks for (the random box)
    // still show.
    if (w.fill == AdSimulator::Fill::Fill && w.online && !w.adsOff) {
        EXPECT_GT(shows, 0);
    } else if (w.adsOff) {
        EXPECT_EQ(interstitials, 0);
    } else {
        EXPECT_EQ(shows, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Weathers, AdPathsGame,
                         ::testing::Combine(::testing::Values(AdWeather{"filled", AdSimulator::Fill::Fill, true, false},
                                           AdWeather{"no_fill", AdSimulator::Fill::NoFill, true, false},
                                           AdWeather{"failing", AdSimulator::Fill::Fail, true, false},
                                           AdWeather{"offline", AdSimulator::Fill::Offline, false, false},
                                           AdWeather{"ads_off", AdSimulator::Fill::Fill, true, true}),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_second_network" : "");
                         });

}  // namespace
}  // namespace tw
