// The game's web folder as a user or a test gives it: taken apart into the
// domain and the folder, or refused with the settings left as they were.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"

namespace tw {
namespace {

TEST(WebFolderSetting, AcceptsHttpsFoldersAndLocalHttpOnly) {
    struct Case {
        const char* url;
        bool accepted;
        const char* domain;
        const char* folder;
    };
    const Case cases[] = {
        {"https://cdn.example.org/games/thumpwell", true, "https://cdn.example.org/games", "thumpwell"},
        {"https://cdn.example.org/tw/", true, "https://cdn.example.org", "tw"},
        {"http://127.0.0.1:8080/thumpwell", true, "http://127.0.0.1:8080", "thumpwell"},
        {"http://localhost/tw", true, "http://localhost", "tw"},
        {"http://example.org/tw", false, "", ""},   // plain http leaves this machine
        {"https://example.org", false, "", ""},     // no folder
        {"https://example.org/", false, "", ""},
        {"ftp://example.org/tw", false, "", ""},
        {"file:///etc/tw", false, "", ""},
        {"https://example.org/tw?x=1", false, "", ""},
        {"example.org/tw", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        GameManager::Settings s;
        s.domain = "kept";
        s.gameFolder = "kept";
        EXPECT_EQ(GameManager::SetWebFolder(s, c.url), c.accepted);
        EXPECT_EQ(s.domain, c.accepted ? c.domain : "kept");
        EXPECT_EQ(s.gameFolder, c.accepted ? c.folder : "kept");
    }
}

TEST(WebFolderSetting, EmptyMeansNothingIsFetched) {
    GameManager::Settings s;
    s.domain = "https://example.org";
    EXPECT_TRUE(GameManager::SetWebFolder(s, ""));
    EXPECT_TRUE(s.domain.empty());
}

}  // namespace
}  // namespace tw
