// The capsule machine: the lever read through the engine's input, the
// vibration's cooldown, and which costume a draw gives.
#include "screens/gacha_machine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/image.h"
#include "platform/android_bridge.h"
#include "support/capsule_scene.h"

namespace tw {
namespace {

using GM = GameManager;

class GachaMachineTest : public test::CapsuleTest {
protected:
    void OpenAtTheLever() {
        GM::TakeGold(100);
        ASSERT_TRUE(GachaScreen::Show(GachaScreen::kPaidMode, nullptr));
        ASSERT_TRUE(WaitForLever());
    }
    int Vibrations() const {
        int n = 0;
        for (const std::string& line : AndroidBridge::Calls().Lines()) n += line.rfind("Vibrate", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(GachaMachineTest, TheIntroDropsTheMachineAndSlidesTheCoinInBeforeTheLeverReads) {
    GM::TakeGold(100);
    ASSERT_TRUE(GachaScreen::Show(GachaScreen::kPaidMode, nullptr));
    EXPECT_FALSE(machine->ReadingLever());
    EXPECT_GT(machine->body->Transform().anchoredPosition.y, 500);  // falling from above
    Pass(1.2);
    EXPECT_FLOAT_EQ(machine->body->Transform().anchoredPosition.y, 0);  // landed
    EXPECT_FALSE(machine->ReadingLever());
    ASSERT_TRUE(WaitForLever());
    EXPECT_TRUE(machine->gold->ActiveSelf());
    EXPECT_FLOAT_EQ(machine->gold->Transform().anchoredPosition.y, machine->settings.lastGoldHeight);
    EXPECT_TRUE(machine->rotationSign->ActiveSelf());
    // A drag before the lever reads, during the intro, never counted.
    EXPECT_FLOAT_EQ(machine->TotalRotation(), 0);
}

// Each case is a series of strokes (each pressed, dragged one frame a point
// and lifted) and the counted turning it must come to.
TEST_F(GachaMachineTest, OnlyClockwiseTurningPastTheFurthestPointCounts) {
    struct Stroke {
        float from, sweep;
        float radiusShare = 1;  // of LeverRadius(); far outside the area counts nothing
    };
    struct Case {
        const char* name;
        std::vector<Stroke> strokes;
        float counted;  // within one step of 12 degrees
        bool draws;
    };
    std::vector<Stroke> backAndForth;
    for (int i = 0; i < 8; ++i) {
        backAndForth.push_back({-5, -100});
        backAndForth.push_back({-105, 100});
    }
    const Case cases[] = {
        {"counter-clockwise, three times round", {{5, 1080}}, 0, false},
        {"back and forth over one arc", backAndForth, 100, false},
        {"above the centre line first: the limit starts at 0", {{90, -90}}, 0, false},
        {"a quarter turn below it", {{0, -90}}, 90, false},
        {"one and a half turns less the seam frame", {{5, -540}}, 528, false},
        {"a little past one and a half turns", {{5, -580}}, 568, true},
        {"lifted and pressed again above the last counted point", {{0, -90}, {90, -270}}, 180, false},
        {"lifted and pressed again further on", {{0, -90}, {-100, -480}}, 558, true},
        {"outside the area", {{5, -720, 3}}, 0, false},
    };
    for (const Case& c : cases) {
        Fresh();
        OpenAtTheLever();
        const Vector2 centre = LeverCentre();
        for (const Stroke& s : c.strokes) Drag(test::Arc(centre, LeverRadius() * s.radiusShare, s.from, s.sweep));
        if (!c.draws) {
            EXPECT_NEAR(machine->TotalRotation(), c.counted, 12.5f) << c.name;
        }
        EXPECT_EQ(machine->Play(), c.draws) << c.name;
        EXPECT_EQ(machine->Picked(), c.draws) << c.name;
        EXPECT_EQ(machine->ReadingLever(), !c.draws) << c.name;
    }
}

TEST_F(GachaMachineTest, TheLeverTurnsWithTheFingerAndTheDrawStartsOnce) {
    OpenAtTheLever();
    const Vector2 centre = LeverCentre();
    Drag(test::Arc(centre, LeverRadius(), 0, -90));
    // Clockwise on screen is a falling angle; the coin holder turns with the lever.
    EXPECT_NEAR(machine->GetLeverAngle(), 270, 12.5f);
    EXPECT_FLOAT_EQ(machine->lever->Transform().localRotationZ, machine->GetLeverAngle());
    EXPECT_FALSE(machine->rotationSign->ActiveSelf());  // the hint leaves at the first counted step
    EXPECT_TRUE(machine->gold->ActiveSelf());
    Drag(test::Arc(centre, LeverRadius(), -95, -120));
    EXPECT_FALSE(machine->gold->ActiveSelf());  // past half a turn the coin has gone in

    Drag(test::Arc(centre, LeverRadius(), -220, -400));
    ASSERT_TRUE(machine->Play());
    const int id = GachaScreen::costumeId;
    const CostumeType kind = GachaScreen::costumeType;
    // More turning while the capsule plays draws nothing more.
    Drag(test::Arc(centre, LeverRadius(), 0, -720));
    machine->StartDraw();
    EXPECT_EQ(GachaScreen::costumeId, id);
    EXPECT_EQ(GachaScreen::costumeType, kind);
    ASSERT_TRUE(RunUntilPrizeShows());
    EXPECT_TRUE(machine->costumeIcon->GetNode().ActiveSelf());
    EXPECT_FALSE(machine->ball->ActiveSelf());
}

TEST_F(GachaMachineTest, TheLeverVibratesAtMostOnceInItsCooldown) {
    struct Case {
        const char* name;
        int holdFrames;  // frames the finger rests after each step of 12 degrees
        int steps;
        int least, most;
    };
    const Case cases[] = {
        // 0.12 s is 7.2 frames: the next vibration comes on the 8th frame.
        {"a fast circle, a step a frame", 0, 40, 5, 6},
        {"a slow circle, a step every 10 frames", 9, 12, 12, 12},
    };
    for (const Case& c : cases) {
        Fresh();
        OpenAtTheLever();
        const int before = Vibrations();
        const std::vector<Vector2> arc = test::Arc(LeverCentre(), LeverRadius(), 5, -12.f * c.steps);
        for (const Vector2& p : arc) {
            for (int i = 0; i <= c.holdFrames; ++i) {
                ui->PointerTo(p, true);
                Frame();
            }
        }
        ui->PointerTo(arc.back(), false);
        Frame();
        const int n = Vibrations() - before;
        EXPECT_GE(n, c.least) << c.name;
        EXPECT_LE(n, c.most) << c.name;
    }
}

TEST_F(GachaMachineTest, TheDrawPicksAnUnownedCostumeOfAKindThatHasOne) {
    struct Case {
        const char* name;
        int weapons, dresses;  // table sizes; the starters 0 are owned
        bool weaponSeen, dressSeen;
        bool resultPopup;
    };
    const Case cases[] = {
        {"only weapons left", 4, 1, true, false, true},
        {"only dresses left", 1, 4, false, true, true},
        {"exactly one left", 2, 1, true, false, false},
        {"both kinds left", 4, 4, true, true, true},
    };
    for (const Case& c : cases) {
        Fresh();
        UseCostumes(c.weapons, c.dresses);
        std::set<CostumeType> kinds;
        for (int draw = 0; draw < 24; ++draw) {
            GachaScreen::SetActive(false);
            ASSERT_TRUE(GachaScreen::Show(GachaScreen::kFreeGiftMode, nullptr, true)) << c.name;
            machine->StartDraw();
            kinds.insert(GachaScreen::costumeType);
            const int id = GachaScreen::costumeId;
            EXPECT_EQ(GM::GetCostumeState(GachaScreen::costumeType, id), 0) << c.name << ": drew an owned costume";
            EXPECT_GE(id, 1) << c.name;
            if (draw == 0) {
                ASSERT_TRUE(RunUntilPrizeShows()) << c.name;
                EXPECT_EQ(ResultShows(), c.resultPopup) << c.name;
            }
        }
        EXPECT_EQ(kinds.count(CostumeType::Weapon) == 1, c.weaponSeen) << c.name;
        EXPECT_EQ(kinds.count(CostumeType::Dress) == 1, c.dressSeen) << c.name;
    }
}

TEST_F(GachaMachineTest, WithNothingLeftToWinTheDrawDoesNothing) {
    UseCostumes(2, 2);
    GM::TakeGold(100);
    ASSERT_TRUE(GachaScreen::Show(GachaScreen::kPaidMode, nullptr, true));
    Own(CostumeType::Weapon, 1);
    Own(CostumeType::Dress, 1);
    machine->StartDraw();
    EXPECT_FALSE(machine->Play());
    EXPECT_FALSE(machine->Picked());
    gacha->OnClickBackButton();
    EXPECT_FALSE(GachaScreen::Active());
    EXPECT_EQ(GM::Gold(), 100);
    // And no opener shows the screen any more.
    EXPECT_FALSE(GachaScreen::Show(GachaScreen::kFreeGiftMode, nullptr));
    EXPECT_FALSE(GachaScreen::Active());
}

}  // namespace
}  // namespace tw
