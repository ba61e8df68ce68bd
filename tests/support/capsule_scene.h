#pragma once
// The score screen with its random box and the capsule screen on a phone
// canvas (see ScreenTest), costumes 0 to 5 of each kind, and the moves a
// player makes on them: turning the lever through the engine's input,
// picking a box, closing.
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "screens/gacha_machine.h"
#include "screens/gacha_screen.h"
#include "screens/gacha_screen_builder.h"
#include "screens/random_box.h"
#include "screens/random_box_screen.h"
#include "screens/score_screen.h"
#include "screens/score_screen_builder.h"
#include "support/lever_drag.h"
#include "support/screen_scene.h"

namespace tw::test {

class CapsuleTest : public ScreenTest {
protected:
    static constexpr int kCostumes = 6;  // ids 0 to 5 of each kind

    Node* panel = nullptr;
    ScoreScreen* score = nullptr;
    GachaScreen* gacha = nullptr;
    GachaMachine* machine = nullptr;

    void SetUp() override {
        ScreenTest::SetUp();
        UseCostumes(kCostumes, kCostumes);
        GameManager::SetTakeFreeGiftTime(now);  // the gift was just taken
        panel = &BuildScoreScreen(CanvasNode());
        score = panel->GetComponent<ScoreScreen>();
        gacha = &BuildGachaScreen(CanvasNode());
        machine = gacha->gachaMachine;
        for (Node* screen : {panel, &gacha->GetNode()}) {
            screen->SetActive(true);  // each registers as it wakes
            screen->SetActive(false);
        }
        Frame();
    }
    // A new scene for the next case of a table. The old scene goes first:
    // it puts the device and the input back to their defaults as it goes.
    void Fresh() {
        TearDown();
        SetUp();
    }
    // Ids 0 to n - 1 of each kind; the starters are owned.
    static void UseCostumes(int weapons, int dresses) {
        GameManager::SetCostumeIdSource([weapons, dresses](CostumeType kind) {
            std::vector<int> ids(static_cast<size_t>(kind == CostumeType::Dress ? dresses : weapons));
            for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int>(i);
            return ids;
        });
        GameManager::OwnStarterCostumes();
        GameManager::BuildCostumeLists();
    }
    static void Own(CostumeType kind, int id) {
        if (kind == CostumeType::Dress)
            GameManager::TakeDress(id);
        else
            GameManager::TakeWeapon(id);
        GameManager::BuildCostumeLists();
    }

    // ---- The lever, through the engine's input ---------------------------------
    Vector2 LeverCentre() {
        ui->Layout();
        return ui->CentreOf(*machine->touchArea);
    }
    float LeverRadius() const { return 200; }  // inside the area at this screen size
    bool WaitForLever(double seconds = 6) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !machine->ReadingLever(); ++i) Frame();
        return machine->ReadingLever();
    }
    // Pressed at the first point, one frame per point, released at the last.
    void Drag(const std::vector<Vector2>& points) {
        for (const Vector2& p : points) {
            ui->PointerTo(p, true);
            Frame();
        }
        ui->PointerTo(points.back(), false);
        Frame();
    }
    // A steady clockwise circle from the right, twice round.
    void TurnLever() { Drag(Arc(LeverCentre(), LeverRadius(), 5, -720)); }
    bool RunUntilPrizeShows(double seconds = 8) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && (machine->Play() || !machine->Picked()); ++i) Frame();
        return machine->Picked() && !machine->Play();
    }
    bool ResultShows() const { return Shown(gacha->GetNode(), "ResultScreen"); }

    // ---- Reading the store ---------------------------------------------------
    // Costumes of both kinds the store holds as owned.
    static int OwnedInStore() {
        int n = 0;
        for (const char* kind : {"W", "D"})
            for (int id = 0; id < kCostumes; ++id) n += PlayerPrefs::GetInt(Concat(kind, id), 0) > 0 ? 1 : 0;
        return n;
    }
    static int GoldInStore() { return PlayerPrefs::GetInt("Gold", 0); }
    static int GiftHourInStore() { return PlayerPrefs::GetInt("TakeFreeGiftHour", -1); }
    static bool OwnedInStore(CostumeType kind, int id) {
        return PlayerPrefs::GetInt(Concat(kind == CostumeType::Dress ? "D" : "W", id), 0) > 0;
    }
};

}  // namespace tw::test
