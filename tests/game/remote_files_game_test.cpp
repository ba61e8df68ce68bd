// The version and ad-pacing files over the whole game, served from this
// machine: the offline start, back-off between failed tries, capped bodies,
// and the cached text loader.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/game_manager.h"
#include "engine/component.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "platform/android_bridge.h"
#include "screens/force_update_screen.h"
#include "support/game_harness.h"
#include "support/local_http_server.h"

namespace tw {
namespace {

using test::GameHarness;

// The game's web folder: each file answers with its status and body and
// counts how often it was asked for.
class WebFolder {
public:
    struct File {
        int status = 200;
        std::string body;
        int hits = 0;
    };

    WebFolder() {
        server_.Routes().Get(R"(/thumpwell/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            File& f = files_[req.matches[1]];
            ++f.hits;
            res.status = f.body.empty() && f.status == 200 ? 404 : f.status;
            res.set_content(f.body, "text/plain");
        });
        server_.Start();
    }

    void Serve(const std::string& name, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        files_[name].body = std::move(body);
        files_[name].status = status;
    }
    int Hits(const std::string& name) {
        std::lock_guard lock(mutex_);
        return files_[name].hits;
    }
    std::string Domain() const { return server_.Url(""); }

private:
    test::LocalHttpServer server_;
    std::mutex mutex_;
    std::map<std::string, File> files_;
};

constexpr const char* kPacing = "perLevel\t5\nfull\t0\nskip\t1\nnotes\tfree text\nperFail\t0\nfullFail\t1\nskipFail\t0";

GameHarness::Options Remote(const WebFolder& web, bool online = true) {
    GameHarness::Options o;
    o.gameState.domain = web.Domain();
    o.online = online;
    return o;
}

TEST(RemoteFilesGame, AppliedAtStartWhenOnline) {
    WebFolder web;
    web.Serve("version.txt", "y\t999.0\r\n");
    web.Serve("ad_android.txt", kPacing);
    GameHarness game(Remote(web));
    ASSERT_TRUE(game.RunUntil([] { return ForceUpdateScreen::Active(); }, 3));
    ASSERT_TRUE(game.RunUntil([] { return GameManager::CurrentSettings().adShowNumPerLevel == 5; }, 1));
    const GameManager::Settings& s = GameManager::CurrentSettings();
    EXPECT_EQ(s.adShowNumPerLevel, 5);
    EXPECT_FALSE(s.showFullAd);
    EXPECT_EQ(s.adShowNumPerFail, 0);
    EXPECT_FALSE(s.showSkipAdAtFail);
    EXPECT_FALSE(GameManager::GetFailAdTiming(0));
    game.Seconds(5);
    EXPECT_EQ(web.Hits("version.txt"), 1) << "fetched once a start, never again";
    EXPECT_EQ(web.Hits("ad_android.txt"), 1);
}

TEST(RemoteFilesGame, AnOfflineStartPlaysOnBuiltInValuesAndFetchesOnceOnline) {
    WebFolder web;
    web.Serve("version.txt", "y\t999.0");
    web.Serve("ad_android.txt", kPacing);
    GameHarness game(Remote(web, false));
    game.Seconds(5);
    EXPECT_EQ(web.Hits("version.txt"), 0);
    EXPECT_EQ(web.Hits("ad_android.txt"), 0);
    EXPECT_EQ(GameManager::CurrentSettings().adShowNumPerLevel, GameManager::Settings{}.adShowNumPerLevel);
    EXPECT_FALSE(ForceUpdateScreen::Active());

    AndroidBridge::SetOnline(true);
    game.Seconds(1.1f);  // the connection is tested once a second
    EXPECT_EQ(web.Hits("version.txt"), 1);
    EXPECT_EQ(web.Hits("ad_android.txt"), 1);
    EXPECT_TRUE(ForceUpdateScreen::Active());
    EXPECT_EQ(GameManager::CurrentSettings().adShowNumPerLevel, 5);
}

TEST(RemoteFilesGame, FailedTriesBackOffInRealTime) {
    WebFolder web;
    web.Serve("version.txt", "busy", 503);
    web.Serve("ad_android.txt", "busy", 503);
    GameHarness game(Remote(web));
    // Tries at about 0, 1, 3, 7 and 15 seconds; a paused game clock does not hold them.
    Time::timeScale = 0;
    const std::pair<float, int> samples[] = {{0.5f, 1}, {2, 2}, {5, 3}, {10, 4}, {20, 5}};
    float now = 0;
    for (const auto& [at, hits] : samples) {
        game.Seconds(at - now);
        now = at;
        EXPECT_EQ(web.Hits("version.txt"), hits) << "at " << at << " s";
        EXPECT_EQ(web.Hits("ad_android.txt"), hits) << "at " << at << " s";
    }
    Time::timeScale = 1;
    web.Serve("ad_android.txt", kPacing);
    game.Seconds(16.5f);  // the next try, 16 s after the last
    EXPECT_EQ(GameManager::CurrentSettings().adShowNumPerLevel, 5);
    EXPECT_FALSE(ForceUpdateScreen::Active());
}

TEST(RemoteFilesGame, AnOversizedBodyIsRefusedAndTheValuesStay) {
    WebFolder web;
    web.Serve("version.txt", "y\t999.0\n" + std::string(GameManager::kMaxRemoteTextBytes, '#'));
    web.Serve("ad_android.txt", "perLevel\t7\n" + std::string(GameManager::kMaxRemoteTextBytes, '#'));
    Log::Capture log;
    GameHarness game(Remote(web));
    game.Seconds(2);
    EXPECT_TRUE(log.Contains("response too large")) << log.Text();
    EXPECT_FALSE(ForceUpdateScreen::Active());
    EXPECT_EQ(GameManager::CurrentSettings().adShowNumPerLevel, GameManager::Settings{}.adShowNumPerLevel);
    EXPECT_EQ(web.Hits("version.txt"), 2) << "retried after a second";
}

TEST(RemoteFilesGame, NoWebFolderMeansNoRequestsAndPlainHttpElsewhereIsRefused) {
    WebFolder web;
    {
        GameHarness game;  // no domain
        game.Seconds(3);
        EXPECT_EQ(web.Hits("version.txt"), 0);
    }
    Log::Capture log;
    GameHarness::Options o;
    o.gameState.domain = "http://files.example.com";
    GameHarness game(o);
    game.Seconds(3);
    EXPECT_TRUE(log.Contains("only https")) << log.Text();
    EXPECT_EQ(GameManager::CurrentSettings().adShowNumPerLevel, GameManager::Settings{}.adShowNumPerLevel);
}

TEST(RemoteFilesGame, CachedTextComesFromTheFileOnceItIsWritten) {
    WebFolder web;
    web.Serve("controller/list.txt", "first");
    GameHarness game;
    const std::string path = game.DataFolder() + "/cache/controller/list.txt";
    const std::string url = web.Domain() + "/thumpwell/controller/list.txt";
    auto buffer = std::make_shared<std::string>();
    GameManager::StartStaticCoroutine(GameManager::LoadCachedWebTextRoutine(buffer, path, url));
    ASSERT_TRUE(game.RunUntil([&] { return !buffer->empty(); }, 3));
    EXPECT_EQ(*buffer, "first");
    EXPECT_EQ(Files::ReadAll(path), "first");

    web.Serve("controller/list.txt", "second");
    GameManager::StartStaticCoroutine(GameManager::LoadCachedWebTextRoutine(buffer, path, url));
    game.Frames(3);
    EXPECT_EQ(*buffer, "first");
    EXPECT_EQ(web.Hits("controller/list.txt"), 1);

    Log::Capture log;
    auto outside = std::make_shared<std::string>();
    GameManager::StartStaticCoroutine(GameManager::LoadCachedWebTextRoutine(outside, "/tmp/../etc/list.txt", url));
    game.Frames(3);
    EXPECT_TRUE(outside->empty());
    EXPECT_TRUE(log.Contains("outside the data folder"));
}

class FetchHost : public CloneableComponent<FetchHost> {};

TEST(RemoteFilesGame, AnAddressInTheLogNeverCarriesItsQuery) {
    WebFolder web;
    web.Serve("version.txt", "busy", 503);
    GameHarness game;
    game.Frame();
    FetchHost& host = game.GetScene().Root().CreateChild("fetching").AddComponent<FetchHost>();
    Log::Capture log;
    for (const std::string& url : {web.Domain() + "/thumpwell/version.txt?key=SECRET1#SECRET2",
                                  std::string("http://user:SECRET3@files.example.com/a.txt?key=SECRET4")})
        host.StartRoutine(GameManager::LoadWebTextRoutine(std::make_shared<std::string>(), url));
    ASSERT_TRUE(game.RunUntil([&] { return log.Contains("Remote file http") && log.Contains("only https"); }, 3))
        << log.Text();
    EXPECT_TRUE(log.Contains("/thumpwell/version.txt failed")) << log.Text();
    EXPECT_TRUE(log.Contains("files.example.com/a.txt")) << log.Text();
    EXPECT_FALSE(log.Contains("SECRET")) << log.Text();
}

}  // namespace
}  // namespace tw
