#pragma once
// The root of the one game scene: it wakes the top screens so each
// registers, hands over from the logo to the title, swaps the three top
// screens and remembers which one showed before, and routes the back key
// through the fixed chain of popups and screens.
#include "core/game_types.h"
#include "core/notice_records.h"
#include "engine/component.h"
#include "engine/single_instance.h"

namespace tw {

class AdmobBanner;
class Node;
class TopNotification;

class MainScene : public CloneableComponent<MainScene>, public SingleInstance<MainScene> {
public:
    struct Settings {
        // Screen objects (filled by the scene builder; any may be missing).
        Node* titleScreen = nullptr;
        Node* ingameScreen = nullptr;
        Node* costumeScreen = nullptr;
        Node* gachaScreen = nullptr;
        Node* manyGoldEffect = nullptr;
        AdmobBanner* bottomBanner = nullptr;
        Node* blind = nullptr;
        TopNotification* topNotification = nullptr;
        // The developers' fetch test page, once it is built.
        Node* fetchTestPage = nullptr;
        // Real seconds the logo shows at start.
        float logoTime = 2.0f;
    };
    Settings settings;


    // Swaps two top screens, whichever of them shows; PreScreen names the
    // one that showed before.
    void SwitchScreen(ScreenKind from, ScreenKind to);
    // Shows the bottom banner's ad, then shows or hides the screen of that kind.
    void SwitchScreen(ScreenKind kind);
    static ScreenKind PreScreen();
    static Node* Blind();
    static AdmobBanner* BottomBanner();
    Node* GetScreenObject(ScreenKind kind) const;

    // Opens the gold reward popup: the amount, whether it offers the video
    // multiplier (else it closes by itself), and whether the given banner
    // (none: every holder under the popup) hides while it shows.
    static void ShowManyGoldEffect(int amount, bool offerMultiplier, bool hideBanner, AdmobBanner* banner);
    float GetManyGoldEffectAnimTime() const;
    // The top notification banner's entries: they take the record and show
    // nothing (the banner is fed by the developer controls only).
    static void ShowTopNotificationToUnlock(const UnlockNotice& notice);
    static void ShowTopNotificationToProgress(const AchievementProgress& progress);

    // The back key's chain: system popups first, then the panels over the
    // screens (gold shop, shop, fetch page), then the top screen that shows.
    void OnClickBackButton();

    // Developer controls (the --dev buttons).
    void OnClickOpenAllButton();
    void OnClickTestNoAdsButton();
    void OnClickTestAdsButton();
    void OnClickResetAcceptButton();
    void OnClickTestButton(int gold);
    void OnClickTestRateButton();
    // The parts the game itself never feeds, shown to a developer: notices on
    // the top banner, the score achievement's progress (which awards its
    // costumes) told on the banner too, and the attendance calendar.
    void OnClickTestNoticeButton();
    void OnClickTestAchieveButton();
    void OnClickTestAttendanceButton();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool Shows(const Node* screen);
    bool CloseTopPanel();

    ScreenKind preScreen = ScreenKind::Title;
};

}  // namespace tw
