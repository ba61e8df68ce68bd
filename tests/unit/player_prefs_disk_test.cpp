// The store on a nearly full disk: its log stays small, a write that finds no
// space folds the log back and tries again, and writes held while the disk
// is full all land once space returns.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/player_prefs.h"
#include "support/faulty_disk.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsDiskTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerPrefs::Close(); }

    // About the game's store: a few dozen counters, costume states and lists.
    void FillLikeAGame() {
        for (int i = 0; i < 120; ++i) PlayerPrefs::SetInt(Concat("W", i), i % 3);
        PlayerPrefs::SetString("OrderOfTakeWeapon", std::string(400, '1'));
        PlayerPrefs::Save();
    }
    int64_t LogBytes() const {
        std::error_code ec;
        const auto size = fs::file_size(path + "-wal", ec);
        return ec ? 0 : static_cast<int64_t>(size);
    }

    test::TempFolder folder;
    std::string path = folder / "prefs.db";
    test::FaultyDisk disk;  // installed before the store opens
};

// 1 MB free and a long session: every write lands, the log never holds more
// than a few hundred KB, and nothing is reported lost at exit.
TEST_F(PlayerPrefsDiskTest, ALongSessionOnADiskWithOneMegabyteFreeLosesNothing) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    FillLikeAGame();
    disk.SetQuota(disk.Used() + 1024 * 1024);
    int64_t largestLog = 0;
    for (int i = 1; i <= 3000; ++i) {
        PlayerPrefs::SetInt("BestLevel", i);
        PlayerPrefs::SetInt(Concat("W", i % 120), i);
        PlayerPrefs::Pump();
        largestLog = std::max(largestLog, LogBytes());
    }
    EXPECT_EQ(PlayerPrefs::HeldWrites(), 0);
    EXPECT_EQ(disk.FullWrites(), 0) << "the log outgrew the free space";
    EXPECT_LE(largestLog, 512 * 1024);
    Log::Capture log;
    PlayerPrefs::Close();
    EXPECT_FALSE(log.Contains("lost")) << log.Text();
    disk.LiftQuota();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("BestLevel"), 3000);
    EXPECT_EQ(PlayerPrefs::GetInt("W0"), 3000);
}

// The log has grown (no checkpoint yet) and the disk is full to the byte: the
// next write fails for space, the log is folded back into the file, and the
// write lands on the room that freed.
TEST_F(PlayerPrefsDiskTest, AWriteThatFindsNoSpaceFoldsTheLogBackAndLands) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    FillLikeAGame();
    for (int i = 0; i < 30; ++i) PlayerPrefs::SetInt("TouchTimes", i);
    ASSERT_GT(LogBytes(), 30 * 4096);
    disk.SetQuota(disk.Used());
    PlayerPrefs::SetInt("TouchTimes", 100);
    EXPECT_EQ(PlayerPrefs::HeldWrites(), 0);
    EXPECT_GE(disk.FullWrites(), 1) << "the disk was not full";
    PlayerPrefs::Close();
    disk.LiftQuota();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("TouchTimes"), 100);
}

// A disk with no room at all: writes and a booking are held in memory, and
// once space returns they all land, the booking whole.
TEST_F(PlayerPrefsDiskTest, WritesHeldOnAFullDiskAllLandOnceSpaceReturns) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    FillLikeAGame();
    disk.SetQuota(disk.Used());
    PlayerPrefs::SetInt("BestLevel", 59);
    {
        PlayerPrefs::Transaction booking("capsule draw");
        PlayerPrefs::SetInt("Gold", 400);
        PlayerPrefs::SetInt("W7", 1);
        PlayerPrefs::SetString("OrderOfTakeWeapon", "0,7");
    }
    for (int i = 0; i < 200; ++i) PlayerPrefs::Pump();
    EXPECT_GT(PlayerPrefs::HeldWrites(), 0) << "the disk was not full";
    disk.LiftQuota();
    for (int i = 0; i < 200 && PlayerPrefs::HeldWrites() > 0; ++i) PlayerPrefs::Pump();
    EXPECT_EQ(PlayerPrefs::HeldWrites(), 0);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("BestLevel"), 59);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 400);
    EXPECT_EQ(PlayerPrefs::GetInt("W7"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("OrderOfTakeWeapon"), "0,7");
}

}  // namespace
}  // namespace tw
