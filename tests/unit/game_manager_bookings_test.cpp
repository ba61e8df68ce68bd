// Every booking (gold together with what it buys or records) reaches the store
// file whole or not at all: the store fails, or the process ends, at each of
// the booking's writes in turn, and the file holds either everything it held
// before or the whole booking, never a part.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "engine/scene.h"
#include "support/game_state_fixture.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using GM = GameManager;
using Snapshot = std::map<std::string, std::string>;

constexpr int kExitCode = 86;  // the store's fault hook ends the process with it

// Every row of the file, read by a connection of the test's own.
Snapshot FileRows(const std::string& path) {
    Snapshot rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, coalesce(ival, sval) FROM prefs", -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                const auto* value = sqlite3_column_text(s, 1);
                rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
                    value != nullptr ? reinterpret_cast<const char*>(value) : "";
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
}

struct Booking {
    const char* name;
    std::function<void()> make;
};

// Each booking the game makes, from a save with gold to spend.
std::vector<Booking> Bookings() {
    const DateTime now{2024, 6, 1, 9, 30, 0};
    return {
        {GM::kCapsuleDrawBooking, [] { GM::BookCapsuleDraw(CostumeType::Weapon, 3, 100); }},
        {GM::kFreeGiftBooking, [now] { GM::BookFreeGift(CostumeType::Dress, 2, now); }},
        {GM::kAttendanceBooking, [] { GM::BookAttendanceDay(50); }},
        {GM::kShopItemBooking, [] { EXPECT_TRUE(GM::BuyItemTime(ItemKind::GaugeUp, 30, 100)); }},
        {GM::kChallengeBooking, [] { EXPECT_TRUE(GM::BuyChallenge(3, 200)); }},
        {GM::kSocialRewardBooking, [] { GM::BookSocialReward(&GM::SetInstagramButtonClicked, 100); }},
        {GM::kLevelClearBooking, [] { GM::BookLevelClear(10); }},
        {GM::kStageClearBooking, [] { GM::BookStageClear(10, 3); }},
        {GM::kVideoGoldBooking, [] { GM::BookGold(GM::kVideoGoldBooking, 30); }},
        {GM::kRandomBoxBooking, [] { GM::BookGold(GM::kRandomBoxBooking, 40); }},
    };
}

class BookingAllOrNothingTest : public test::GameStateTest {
protected:
    void SetUp() override {
        test::GameStateTest::SetUp();
        ASSERT_TRUE(PlayerPrefs::Open(path));
        GM::TakeGold(1000);
        GM::OwnStarterCostumes();
        GM::UnlockChallenge(1);
        GM::SetChallengeNum(1);
        GM::SetStageNum(4);
        GM::UnlockStage(1, 4);
        PlayerPrefs::Close();
        fs::copy_file(path, baseline);
        before = FileRows(path);
    }
    void TearDown() override {
        PlayerPrefs::ClearFault();
        PlayerPrefs::Close();
        test::GameStateTest::TearDown();
    }

    // The store file as it was before any booking.
    void Restore() {
        PlayerPrefs::Close();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
        fs::copy_file(baseline, path);
    }

    // The file after the booking made without a fault.
    Snapshot Whole(const Booking& booking) {
        Restore();
        EXPECT_TRUE(PlayerPrefs::Open(path));
        booking.make();
        PlayerPrefs::Close();
        return FileRows(path);
    }

    test::TempFolder folder;
    std::string path = folder / "prefs.db";
    std::string baseline = folder / "baseline.db";
    Snapshot before;
    Scene scene;
    GameManager& gm = scene.Root().CreateChild("GameManager").AddComponent<GameManager>();
};

TEST_F(BookingAllOrNothingTest, AStoreThatFailsAtAnyWriteOfABookingKeepsNoneOfItUntilItTakesAll) {
    for (const Booking& booking : Bookings()) {
        SCOPED_TRACE(booking.name);
        const Snapshot whole = Whole(booking);
        ASSERT_NE(whole, before) << "the booking wrote nothing";
        int writes = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(Concat("failing write ", n));
            Restore();
            ASSERT_TRUE(PlayerPrefs::Open(path));
            PlayerPrefs::SetFault(booking.name, n, PlayerPrefs::Fault::Fail);
            booking.make();
            if (PlayerPrefs::HeldWrites() == 0) {  // the booking has fewer writes: it landed
                EXPECT_EQ(FileRows(path), whole);
                break;
            }
            writes = n;
            EXPECT_EQ(FileRows(path), before) << "a part of the booking landed";
            for (int frame = 0; frame < 8 && PlayerPrefs::HeldWrites() > 0; ++frame) PlayerPrefs::Pump();
            EXPECT_EQ(PlayerPrefs::HeldWrites(), 0);
            EXPECT_EQ(FileRows(path), whole) << "the held booking did not land whole";
        }
        EXPECT_GE(writes, 1);
    }
}

TEST_F(BookingAllOrNothingTest, AProcessEndedAtAnyWriteOfABookingLeavesTheFileAsBeforeIt) {
    for (const Booking& booking : Bookings()) {
        SCOPED_TRACE(booking.name);
        const Snapshot whole = Whole(booking);
        for (int n = 1;; ++n) {
            SCOPED_TRACE(Concat("ended at write ", n));
            Restore();
            const std::string told = path + ".booking-before";
            fs::remove(told);
            // A connection must not be carried across fork: the child opens its own.
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (!PlayerPrefs::Open(path)) _exit(2);
                PlayerPrefs::SetFault(booking.name, n, PlayerPrefs::Fault::Exit);
                booking.make();
                PlayerPrefs::Close();
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
            if (WEXITSTATUS(status) == 0) {  // the booking has fewer writes: it was made whole
                EXPECT_GT(n, 1) << "a booking has a first write";
                EXPECT_EQ(FileRows(path), whole);
                break;
            }
            ASSERT_EQ(WEXITSTATUS(status), kExitCode);
            EXPECT_TRUE(fs::exists(told));
            EXPECT_EQ(FileRows(path), before) << "a part of the booking landed";
            ASSERT_TRUE(PlayerPrefs::Open(path));  // the next start
            EXPECT_EQ(PlayerPrefs::HeldWrites(), 0);
            PlayerPrefs::Close();
            EXPECT_EQ(FileRows(path), before);
        }
    }
}

}  // namespace
}  // namespace tw
