#include "app/autoplay_bot.h"

#include <SDL.h>

#include <cmath>
#include <numbers>

#include "bout/ingame_screen.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "platform/ad_simulator.h"
#include "screens/gacha_machine.h"
#include "screens/gacha_screen.h"
#include "screens/random_box.h"
#include "screens/random_box_screen.h"
#include "screens/rate_app_screen.h"
#include "screens/score_screen.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/device.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/layout_rebuilder.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_atlas.h"
#include "engine/time.h"

namespace tw {
namespace {

Node* FindShown(Node& root, std::string_view name) {
    if (!root.ActiveInHierarchy()) return nullptr;
    if (root.Name() == name) return &root;
    for (auto& child : root.Children())
        if (Node* n = FindShown(*child, name)) return n;
    return nullptr;
}

Vector2 ScreenCentre(Node& node) {
    LayoutRebuilder::ForceRebuild(node);
    const Canvas* canvas = Canvas::Root();
    const float scale = canvas ? canvas->ScaleFactor() : 1.f;
    return node.Transform().worldRect.Center() * scale;
}

// Seconds the player's strike takes from the tap until it can strike again.
float StrikeCycle() {
    float cycle = 0;
    for (float t : DataManager::PlayerImageTimes()) cycle += t;
    return cycle > 0 ? cycle : 0.13f;
}

}  // namespace

AutoplayBot::Settings AutoplayBot::Beginner() {
    Settings s;
    s.reactionTime = 0.35f;
    s.tapInterval = 0.33f;
    s.tapJitter = 0.07f;
    s.calmOnly = true;
    s.misreadChance = 0.02f;
    return s;
}

AutoplayBot::Settings AutoplayBot::Regular() {
    Settings s;
    s.reactionTime = 0.25f;
    s.tapInterval = 0.24f;
    s.tapJitter = 0.05f;
    return s;
}

AutoplayBot::Settings AutoplayBot::Perfect() {
    Settings s;
    s.reactionTime = 0;
    s.tapInterval = StrikeCycle();
    return s;
}

void AutoplayBot::Tap(Vector2 pixels) {
    const float height = static_cast<float>(Device::ScreenHeight());
    Input::FeedPointer(pixels.x, height - pixels.y, true, height);
    releasePending_ = true;
    ++taps_;
}

void AutoplayBot::Awake() {
    // Over a full-screen ad the game pauses, and this Update with it; a person
    // still closes the ad.
    Scene* scene = Scene::Current();
    if (!scene) return;
    scene->AddEarlyHook([alive = life_.Watch(), this, scene] {
        if (alive.expired() || !IsActiveAndEnabled() || !scene->GameCovered() || !scene->CoverNode()) return;
        if (LiftFinger()) return;
        // A video the bot asked for plays to its end, so its reward comes.
        if (watchingVideo_ && AdSimulator::CountdownRemaining() > 0) return;
        PressAButton(*scene->CoverNode());
    });
}

bool AutoplayBot::LiftFinger() {
    if (!releasePending_) return false;
    const float height = static_cast<float>(Device::ScreenHeight());
    Input::FeedPointer(Input::PointerPosition().x, height - Input::PointerPosition().y, false, height);
    releasePending_ = false;
    return true;
}

void AutoplayBot::Update() {
    if (LiftFinger()) return;
    Node& root = GetNode().Parent() ? *GetNode().Parent() : GetNode();
    if (FindAWayOut(root)) return;
    // The cautions cover every screen, the capsule machine's too.
    for (const char* caution : {"InternetCautionScreen", "AdCautionScreen"}) {
        if (Node* popup = FindShown(root, caution)) {
            PressOneOf(*popup, {"OkButton"});
            return;
        }
    }
    // A rating asked for covers whatever is under it: not now.
    if (RateAppScreen::Active()) {
        PressOneOf(root, {"NotNowButton"});
        return;
    }
    if (PlayTheEconomy()) return;
    if (Node* control = wardrobe_.NextTap(root, settings.buttonDelay)) Tap(ScreenCentre(*control));
    if (wardrobe_.Busy()) return;
    if (PressAButton(root)) return;
    if (IngameScreen::Active()) PlayTheBout();
}

bool AutoplayBot::PressAButton(Node& root) {
    if (PressOneOf(root, settings.buttons)) return true;
    buttonSeen_.clear();
    return false;
}

bool AutoplayBot::PressOneOf(Node& root, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        Node* node = FindShown(root, name);
        if (!node) continue;
        const Button* button = node->GetComponent<Button>();
        if (!button || !button->IsInteractable()) continue;
        // The wall clock: it runs on under an ad, when the game's stands still.
        if (buttonSeen_ != name) {
            buttonSeen_ = name;
            buttonSeenSince_ = Time::realtimeSinceStartup;
        }
        if (Time::realtimeSinceStartup - buttonSeenSince_ >= settings.buttonDelay) {
            Tap(ScreenCentre(*node));
            buttonSeen_.clear();
        }
        return true;
    }
    return false;
}

const Sprite* AutoplayBot::EnemyPose() const {
    Node& root = GetNode().Parent() ? *GetNode().Parent() : GetNode();
    Node* enemy = FindShown(root, "Enemy");
    const Image* image = enemy ? enemy->GetComponent<Image>() : nullptr;
    return image ? image->sprite : nullptr;
}

// An attack pose is the one with the red burst behind it.
bool AutoplayBot::LooksLikeAnAttack(const Sprite* pose) {
    if (!pose || !pose->atlas) return false;
    auto found = attackLook_.find(pose);
    if (found != attackLook_.end()) return found->second;
    const SDL_Surface* page = pose->atlas->PageSurface(pose->page);
    long red = 0;
    for (int y = 0; page && y < pose->rect.h; y += 2) {
        const auto* row = static_cast<const Uint8*>(page->pixels) + (pose->rect.y + y) * page->pitch;
        for (int x = 0; x < pose->rect.w; x += 2) {
            const Uint8* p = row + (pose->rect.x + x) * 4;
            red += p[3] > 200 && p[0] > 220 && p[1] < 90 && p[2] < 90;
        }
    }
    const double share = static_cast<double>(red) * 4 / std::max(1, pose->rect.w * pose->rect.h);
    return attackLook_[pose] = share > 0.05;
}

bool AutoplayBot::FindAWayOut(Node& root) {
    const double now = Time::realtimeSinceStartup;
    const bool play = IngameScreen::Play();
    const bool results = ScoreScreen::Active();
    if (progressSince_ < 0 || play != sawPlay_ || results != sawResults_) {
        sawPlay_ = play;
        sawResults_ = results;
        progressSince_ = now;
        return false;
    }
    if (now - progressSince_ < settings.stuckTime) return false;
    progressSince_ = now;
    // The back key first, then what closes or resumes, turn about.
    if (++waysOut_ % 2 == 1) {
        Input::FeedBack();
        return true;
    }
    for (const char* name : {"ResumeButton", "CloseButton", "BackButton", "OkButton", "NoButton", "NoThanksButton",
                             "ReButton", "NextButton", "StartButton"}) {
        Node* node = FindShown(root, name);
        const Button* button = node ? node->GetComponent<Button>() : nullptr;
        if (!button || !button->IsInteractable()) continue;
        Tap(ScreenCentre(*node));
        return true;
    }
    Input::FeedBack();
    return true;
}

// A pose that stands still this long is no tell, whatever the bot learnt:
// the enemy waits for the first tap of a bout, or the first after a step
// change, in its rest pose, and nothing follows until the player strikes.
constexpr double kStillTime = 1.5;

bool AutoplayBot::WaitsForATap(const Sprite* pose, double now) {
    if (pose != stillPose_) {
        stillPose_ = pose;
        stillSince_ = now;
    }
    if (!pose || now - stillSince_ < kStillTime || LooksLikeAnAttack(pose)) return false;
    calm_.insert(pose);
    return true;
}

float AutoplayBot::RandomShare() {
    // Seeded on first use: the settings are set after the bot is added.
    if (!randomSeeded_) {
        random_.seed(settings.seed);
        randomSeeded_ = true;
    }
    return std::uniform_real_distribution<float>(0, 1)(random_);
}

bool AutoplayBot::WaitedForTheNextTap(double now) {
    if (now - lastTap_ < nextGap_) return false;
    lastTap_ = now;
    nextGap_ = settings.tapInterval + (settings.tapJitter > 0 ? settings.tapJitter * RandomShare() : 0);
    return true;
}

bool AutoplayBot::Chance(float chance) { return chance > 0 && RandomShare() < chance; }

Vector2 AutoplayBot::BoutTapPoint() {
    return {static_cast<float>(Device::ScreenWidth()) * 0.5f, static_cast<float>(Device::ScreenHeight()) * 0.42f};
}

void AutoplayBot::PlayTheBout() {
    const double now = Time::unscaledTime;
    const bool waiting = WaitsForATap(EnemyPose(), now);
    seen_.push_back({now, EnemyPose()});
    while (seen_.size() > 1 && seen_[1].time <= now - settings.reactionTime) seen_.pop_front();
    if (seen_.front().time > now - settings.reactionTime) return;  // nothing seen yet
    const Sprite* pose = seen_.front().pose;

    const bool attack = LooksLikeAnAttack(pose);
    if (attack && lastPerceived_ && !lastWasAttack_) warnings_.insert(lastPerceived_);
    const bool attackJustEnded = lastWasAttack_ && !attack;
    if (attackJustEnded && pose) calm_.insert(pose);
    if (pose != lastPerceived_) {
        lastPerceived_ = pose;
        lastWasAttack_ = attack;
        misreading_ = warnings_.count(pose) && Chance(settings.misreadChance);
    }
    if (attack) return;
    const bool wary = warnings_.count(pose) || (settings.calmOnly && !calm_.count(pose));
    if (wary && !misreading_ && !waiting) return;
    if (attackJustEnded) {
        lastTap_ = now;
    } else if (!WaitedForTheNextTap(now)) {
        return;
    }
    Tap(BoutTapPoint());
}

// ---- The costume economy -------------------------------------------------------------

bool AutoplayBot::PlayTheEconomy() {
    if (!leverPath_.empty()) {
        FeedLeverDrag();
        return true;
    }
    // An ad covers the screens: a video asked for plays to its end, so its
    // reward comes, and then the ad is closed like any other.
    if (AdSimulator::FullScreenShowing()) return watchingVideo_ && AdSimulator::CountdownRemaining() > 0;
    watchingVideo_ = false;
    if (GachaScreen::Active()) return PlayTheCapsuleMachine();
    if (RandomBoxScreen::Active()) return PlayTheRandomBox();
    if (!ScoreScreen::Active()) {
        boxOfferTaken_ = false;
        return false;
    }
    return TakeTheScoreScreensOffer();
}

bool AutoplayBot::TakeTheScoreScreensOffer() {
    Node& root = GetNode().Parent() ? *GetNode().Parent() : GetNode();
    // One upper button shows at a time; the random box's video is tried once
    // a result, and only online.
    std::vector<std::string> offers{"FreeGiftButton", "GachaButton"};
    const bool boxOffered = !boxOfferTaken_ && GameManager::InternetEnabled() && FindShown(root, "RandomBoxbutton");
    if (boxOffered) offers.push_back("RandomBoxbutton");
    const int tapsBefore = taps_;
    if (!PressOneOf(root, offers)) return false;
    if (boxOffered && taps_ > tapsBefore) {
        // Its video plays out, so the reward comes.
        boxOfferTaken_ = true;
        watchingVideo_ = true;
    }
    return true;
}

bool AutoplayBot::PlayTheCapsuleMachine() {
    GachaScreen& screen = *GachaScreen::instance;
    GachaMachine* machine = screen.gachaMachine;
    if (!machine || machine->Play()) return true;
    if (machine->Picked()) return PressOneOf(screen.GetNode(), {"NoThanksButton", "BackButton"});
    if (!machine->ReadingLever() || !machine->touchArea) return true;
    // Twice round clockwise, a step a frame, from the right of the lever.
    const Vector2 centre = ScreenCentre(*machine->touchArea);
    const Canvas* canvas = Canvas::Root();
    const float radius = machine->touchArea->Transform().sizeDelta.x * 0.3f * (canvas ? canvas->ScaleFactor() : 1.f);
    constexpr float kStep = 15;
    for (float a = 5; a >= 5 - 720; a -= kStep) {
        const float r = a * std::numbers::pi_v<float> / 180;
        leverPath_.push_back({centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)});
    }
    ++draws_;
    FeedLeverDrag();
    return true;
}

void AutoplayBot::FeedLeverDrag() {
    const float height = static_cast<float>(Device::ScreenHeight());
    const Vector2 p = leverPath_.front();
    leverPath_.pop_front();
    Input::FeedPointer(p.x, height - p.y, true, height);
    // The finger comes up on the frame after the last point.
    if (leverPath_.empty()) releasePending_ = true;
}

bool AutoplayBot::PlayTheRandomBox() {
    if (!RandomBoxScreen::pickable) return PressOneOf(RandomBoxScreen::instance->GetNode(), {"NoThanksButton"}) || true;
    for (RandomBox* box : RandomBoxScreen::instance->Boxes()) {
        if (box->Opened()) continue;
        if (buttonSeen_ != "RandomBox") {
            buttonSeen_ = "RandomBox";
            buttonSeenSince_ = Time::unscaledTime;
        }
        // The boxes come to rest before a person taps one.
        if (Time::unscaledTime - buttonSeenSince_ >= settings.buttonDelay) {
            Tap(ScreenCentre(box->GetNode()));
            buttonSeen_.clear();
        }
        return true;
    }
    return true;
}

}  // namespace tw
