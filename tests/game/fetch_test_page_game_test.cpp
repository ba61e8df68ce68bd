// The fetch test is reached from the developer controls only, and its page
// closes back to the game.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/node.h"
#include "engine/text.h"
#include "support/game_harness.h"

namespace tw {
namespace {

using test::GameHarness;

// Opens the fetch page from the developer panel, presses its fetch button and closes it, then
// checks that a default game has neither the button nor the page. The environment variable is
// removed before the game is built, so a value set on the machine cannot replace the expected "no
// configuration" message. The page's node must be absent until its button is clicked, not merely
// hidden.
TEST(FetchTestPage, OpensFromTheDeveloperControlsAndCloses) {
    unsetenv("TW_FETCH_TEST_CONFIG");
    GameHarness::Options o;
    o.devControls = true;
    GameHarness game(o);
    game.Frame();
    EXPECT_EQ(game.Find("HttpTest"), nullptr) << "built only when asked for";
    ASSERT_TRUE(game.Click("DevButton"));
    ASSERT_TRUE(game.Click("DevFetchTestButton"));
    game.Frame();
    ASSERT_TRUE(game.Shows("HttpTest"));
    ASSERT_TRUE(game.Click("FetchButton"));
    game.Frame();
    EXPECT_TRUE(game.Shows("TestText"));
    Node* text = game.Find("TestText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<Text>()->text, "Stopped: no configuration") << "says why nothing comes";
    ASSERT_TRUE(game.Click("HttpTestCloseButton"));
    EXPECT_FALSE(game.Shows("HttpTest"));
    EXPECT_TRUE(game.Shows("TitleScreen"));
}

TEST(FetchTestPage, NotInThePlayersScene) {
    GameHarness game;
    game.Frame();
    EXPECT_EQ(game.Find("DevFetchTestButton"), nullptr);
    EXPECT_EQ(game.Find("HttpTest"), nullptr);
}

}  // namespace
}  // namespace tw
