#pragma once
// The banner at the top of the screen that shows news one notice at a time:
// something unlocked (a challenge, a costume) or how far an achievement has
// come (a gauge between two rewards). Notices queue; the banner slides in,
// shows each, and slides out, staying in place between progress notices of
// the same achievement. Nothing in the game feeds it; the developer
// controls do.
#include <deque>
#include <functional>
#include <optional>

#include "core/notice_records.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class Image;
class Node;
class RectTransform;
class Text;
struct Sprite;

enum class TopNotificationKind : int32_t { Unlock = 0, Progress = 1 };

struct TopNotificationItem {
    TopNotificationKind Kind = TopNotificationKind::Unlock;
    std::optional<UnlockNotice> UnlockInfo;
    std::optional<AchievementProgress> ProgressInfo;
};

class TopNotification : public CloneableComponent<TopNotification> {
public:
    static constexpr const char* ChallengeOpenString = "CHALLENGE OPEN";
    static constexpr const char* CostumeUnlockString = "UNLOCK";

    struct Settings {
        float startPosY = 220;  // out of sight above the top edge
        float endPosY = -110;   // in place under it
        float moveTime = 0.3f;  // one slide, real time
        float showTime = 2.5f;  // one notice in place, game time
        float showProgressTime = 1.2f;
        int challengeOpenFontSize = 34;
        int costumeUnlockFontSize = 40;
        // The icon of a reward (a costume's icon, a challenge's preview).
        std::function<const Sprite*(CostumeType, int)> iconOf;
    };

    TopNotification() = default;
    explicit TopNotification(Settings s) : settings(std::move(s)) {}
    TopNotification(const TopNotification& other)
        : CloneableComponent(other), settings(other.settings), unlock(other.unlock), unlockIcon(other.unlockIcon),
          unlockText(other.unlockText), progress(other.progress), gauge(other.gauge), prev(other.prev),
          prevIcon(other.prevIcon), nextIcon(other.nextIcon), progressText(other.progressText) {}

    Settings settings;
    Node* unlock = nullptr;
    Image* unlockIcon = nullptr;
    Text* unlockText = nullptr;
    Node* progress = nullptr;
    Image* gauge = nullptr;
    Node* prev = nullptr;
    Image* prevIcon = nullptr;
    Image* nextIcon = nullptr;
    Text* progressText = nullptr;

    void Awake() override;

    void ShowUnlock(const UnlockNotice& notice);
    void ShowProgress(const AchievementProgress& progress);

    bool Running() const { return running; }
    bool UnlockShowing() const { return unlockShowing; }
    bool ProgressShowing() const { return progressShowing; }
    size_t Queued() const { return queue.size(); }
    float PosY() const;

private:
    void Enqueue(TopNotificationItem item);
    Routine NotificationRunner();
    Routine Slide(float from, float to);
    Routine UnlockShowRoutine();
    Routine ProgressGaugeRoutine(AchievementProgress record);
    void ShowUnlockContent(const UnlockNotice& notice);
    void ShowProgressContent(const AchievementProgress& record);
    void SetGauge(const AchievementProgress& record, float fill, float value);
    void SetPosY(float y);
    const Sprite* Icon(CostumeType kind, int id) const;
    static void SetIcon(Image* image, const Sprite* sprite);

    RectTransform* rect = nullptr;
    bool running = false;
    bool unlockShowing = false;
    bool progressShowing = false;
    std::deque<TopNotificationItem> queue;
};

}  // namespace tw
