// A remote file whose plain-http address redirects: every hop must pass the
// rule the first address meets (plain http only to this machine's own
// addresses), or nothing is fetched from it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/web.h"
#include "support/game_harness.h"
#include "support/local_http_server.h"

namespace tw {
namespace {

constexpr const char* kPacing = "perLevel\t7\nfull\t0\nskip\t1\nnotes\t-\nperFail\t0\nfullFail\t1\nskipFail\t0";

TEST(RemoteRedirectGame, AHopThatLeavesTheAllowedAddressesIsNeverFetched) {
    // Another loopback address, outside what plain http may reach.
    httplib::Server elsewhere;
    std::atomic<int> reached{0};
    elsewhere.Get("/ad.txt", [&](const httplib::Request&, httplib::Response& res) {
        ++reached;
        res.set_content(kPacing, "text/plain");
    });
    const int port = elsewhere.bind_to_any_port("127.0.0.2");
    ASSERT_GT(port, 0);
    std::thread serving([&] { elsewhere.listen_after_bind(); });
    while (!elsewhere.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    test::LocalHttpServer folder;
    folder.Routes().Get("/thumpwell/ad_android.txt", [port](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://127.0.0.2:" + std::to_string(port) + "/ad.txt");
    });
    folder.Routes().Get("/thumpwell/version.txt", [&folder](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(folder.Url("/thumpwell/version-here.txt"));  // a hop that stays allowed
    });
    folder.Routes().Get("/thumpwell/version-here.txt", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("n\t1.0", "text/plain");
    });
    ASSERT_TRUE(folder.Start());

    Log::Capture log;
    {
        test::GameHarness::Options options;
        options.gameState.domain = folder.Url("");
        test::GameHarness game(options);
        const int scenePerLevel = GameManager::CurrentSettings().adShowNumPerLevel;
        ASSERT_NE(scenePerLevel, 7);
        game.Seconds(3);
        EXPECT_EQ(GameManager::CurrentSettings().adShowNumPerLevel, scenePerLevel);
    }
    EXPECT_EQ(reached.load(), 0) << "a hop outside the allowed addresses was fetched";
    EXPECT_TRUE(log.Contains("redirect refused: address not allowed")) << log.Text();
    EXPECT_FALSE(log.Contains("/thumpwell/version.txt failed")) << "the allowed hop was refused";
    Web::Shutdown();
    elsewhere.stop();
    serving.join();
}

}  // namespace
}  // namespace tw
