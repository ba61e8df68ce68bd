/*
 * Checks how CommandLine::Parse turns an argument list into settings. One test passes a full list
 * and reads the fields back, the other passes faulty lists one at a time. On failure the result
 * tests false and the reason stands in the error string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace tw {
namespace {

TEST(CommandLine, ParsesEveryFlag) {
    std::string error;
    auto cl = CommandLine::Parse({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/x",
                                  "--screenshot", "out.png", "--assets", "/a", "--demo", "--dev",
                                  "--web-folder", "https://example.org/tw"},
                                 error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 120);
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_EQ(cl->screenshot, "out.png");
    EXPECT_EQ(cl->assetsDir, "/a");
    EXPECT_TRUE(cl->demo);
    EXPECT_TRUE(cl->dev);
    EXPECT_EQ(cl->webFolder, "https://example.org/tw");
}

TEST(CommandLine, RefusesMistakesWithAReason) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "ten"}, "positive whole number"},
        {{"--frames", "0"}, "positive whole number"},
        {{"--frames", "-5"}, "positive whole number"},
        {{"--seed", "1.5"}, "whole number"},
        {{"--screenshot", "a.png"}, "needs --frames"},
        {{"--wat"}, "unknown option"},
    };
    for (const auto& [args, reason] : cases) {
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        // Looks for a fragment only, so the wording around it may change.
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tw
