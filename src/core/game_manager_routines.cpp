// Game state: the gold counters and the delay and effect routines it runs for
// every screen.
#include "core/game_manager.h"
#include "core/gold_info_receiver.h"
#include "core/routine_utils.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"

namespace tw {
namespace {

Node* FindActive(Node& node, std::string_view name) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.Name() == name) return &node;
    for (const auto& child : node.Children())
        if (Node* found = FindActive(*child, name)) return found;
    return nullptr;
}

GameManager* RoutineHost(const char* what) {
    if (!GameManager::instance) Log::Warning(what, ": no game-state object to run it on");
    return GameManager::instance;
}

}  // namespace

// ---- Gold counters ------------------------------------------------------------------

void GameManager::UpdateGoldInfo() {
    Scene* scene = Scene::Current();
    Node* canvas = scene ? FindActive(scene->Root(), "MainCanvas") : nullptr;
    if (!canvas) return;
    const int gold = Gold();
    for (GoldInfoReceiver* counter : canvas->GetComponentsInChildren<GoldInfoReceiver>())
        counter->SetGoldInfoNumber(gold);
}

void GameManager::UpdateGoldInfo(float delay) {
    if (GameManager* host = RoutineHost("UpdateGoldInfo"))
        RoutineUtils::InvokeDelayed(*host, delay, [] { UpdateGoldInfo(); }, true);
}

// ---- Delays -------------------------------------------------------------------------

RoutineHandle GameManager::StartStaticCoroutine(Routine routine) {
    GameManager* host = RoutineHost("StartStaticCoroutine");
    return host ? host->StartRoutine(std::move(routine)) : RoutineHandle{};
}

Routine GameManager::DelayExecuteCoroutine(float seconds, std::function<void()> action) {
    return RoutineUtils::DelayedAction(seconds, std::move(action), true);
}

void GameManager::DelayExecute(float seconds, std::function<void()> action) {
    StartStaticCoroutine(DelayExecuteCoroutine(seconds, std::move(action)));
}

Routine GameManager::DelayExecuteCoroutine(float seconds, std::function<void(bool)> action, bool value) {
    return RoutineUtils::DelayedAction(
        seconds, [action = std::move(action), value] { if (action) action(value); }, true);
}

void GameManager::DelayExecute(float seconds, std::function<void(bool)> action, bool value) {
    StartStaticCoroutine(DelayExecuteCoroutine(seconds, std::move(action), value));
}

Routine GameManager::SetActiveRoutine(Node& object, float seconds, bool value) {
    return RoutineUtils::DelayedSetActive(object, value, seconds, false);
}

void GameManager::DelaySetActive(Node& object, float seconds, bool value) {
    StartStaticCoroutine(SetActiveRoutine(object, seconds, value));
}

Routine GameManager::DelaySetActiveRealTimeCoroutine(Node& object, float seconds, bool value) {
    return RoutineUtils::DelayedSetActive(object, value, seconds, true);
}

void GameManager::DelaySetActiveRealTime(Node& object, float seconds, bool value) {
    StartStaticCoroutine(DelaySetActiveRealTimeCoroutine(object, seconds, value));
}

void GameManager::SwitchGameObject(Node& object) { object.SetActive(!object.ActiveInHierarchy()); }

// ---- Effect lines ---------------------------------------------------------------------

// The line is reached through its handle after every frame: a line destroyed
// meanwhile ends the sweep.
Routine GameManager::MoveEffectLineOnce(Node& line, float from, float to, float duration) {
    const NodeRef node(line);
    const float y = line.Transform().anchoredPosition.y;
    float t = 0;
    while (t < duration) {
        node->Transform().anchoredPosition = {Mathf::Lerp(from, to, t / duration), y};
        co_await Wait::NextFrame();
        if (!node) co_return;
        t += Time::deltaTime;
    }
    node->Transform().anchoredPosition = {to + 10, y};
}

Routine GameManager::MoveEffectLine(Node& line, float from, float to, float duration, float period) {
    const NodeRef node(line);
    const float y = line.Transform().anchoredPosition.y;
    float t = 0;
    while (true) {
        const float x = t < duration ? Mathf::Lerp(from, to, t / duration) : to + 10;
        node->Transform().anchoredPosition = {x, y};
        if (t > period) t = 0;
        co_await Wait::NextFrame();
        if (!node) co_return;
        t += Time::deltaTime;
    }
}

}  // namespace tw
