/*
 * Keeps the sign-in state, best scores, achievement progress and the open page in one static
 * State. Authenticate answers later through CallbackQueue, while reports change the maps at once.
 * The two Show calls build a page from those maps, put it on the root canvas and cover the scene;
 * the close button and the back key both lead through CloseView to RemoveView, which undoes this.
 * The configuration comes from the environment unless Configure or Reset has set one first.
 */
#include "platform/game_services.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/life_token.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "platform/callback_queue.h"

namespace tw {
namespace {

struct State {
    std::optional<GameServices::Config> config;
    bool authenticated = false;
    bool initialized = false;
    std::map<std::string, int64_t, std::less<>> scores;
    std::map<std::string, double, std::less<>> progress;
    GameServices::View view = GameServices::View::None;
    Node* viewNode = nullptr;
    // Expires with the page's LifeToken, so it tells whether viewNode still points at a living
    // node when something other than RemoveView destroyed the page.
    std::weak_ptr<char> viewAlive;
    uint64_t generation = 0;  // a Reset voids answers still queued
};

State& TheState() {
    static State state;
    return state;
}

CallRecord& Record() {
    static CallRecord record("Game services");
    return record;
}

const GameServices::Config& CurrentConfig() {
    State& s = TheState();
    // The environment is read at most once between resets; a config that is already set keeps it
    // from being read at all.
    if (!s.config) s.config = GameServices::ConfigFromEnvironment();
    return *s.config;
}

// The view's node owns this, so the services know when the page is gone.
// The page of a view. On a phone the view is another activity: the back key
// closes it and never reaches the game.
class ViewPage : public CloneableComponent<ViewPage> {
public:
    LifeToken life;
    void Update() override {
        if (Input::BackDown()) GameServices::CloseView();
    }
};

Node& Child(Node& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
    Node& n = parent.CreateChild(name);
    RectTransform& t = n.Transform();
    t.anchorMin = anchorMin;
    t.anchorMax = anchorMax;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return n;
}

Text& Label(Node& node, std::string text, int size, Alignment alignment) {
    Text& label = node.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = Color::White();
    label.alignment = alignment;
    // The text is no press target itself, so a press on the close button's cross is left to the
    // button behind it.
    label.raycastTarget = false;
    return label;
}

// Rows come out in id order, as the maps are sorted. The text is built once when the page opens,
// so a report made later shows only after reopening.
std::string ViewLines(GameServices::View view) {
    const State& s = TheState();
    std::string lines;
    if (view == GameServices::View::Leaderboards) {
        for (const auto& [id, score] : s.scores) lines += Concat(id, "   ", score, "\n");
    } else {
        // From 100 percent up a row gets a tick, below that two spaces: 99.5 is still unticked.
        for (const auto& [id, percent] : s.progress)
            lines += Concat(percent >= 100 ? "\u2713 " : "  ", id, "   ", percent, "%\n");
    }
    return lines.empty() ? std::string("Nothing reported yet") : lines;
}

void RemoveView() {
    State& s = TheState();
    // A page that died with its scene leaves viewNode dangling; then the pointer is only cleared,
    // never followed.
    if (s.viewNode && !s.viewAlive.expired()) {
        // Uncover needs the node, so it comes before Destroy.
        if (Scene* scene = Scene::Current()) scene->Uncover(*s.viewNode);
        s.viewNode->Destroy();
    }
    s.viewNode = nullptr;
    s.view = GameServices::View::None;
}

// A page over the whole canvas that takes every press until it is closed.
void OpenView(GameServices::View view) {
    // Any open page goes first, so there is one page and one cover at most, also when switching
    // from one view to the other.
    RemoveView();
    State& s = TheState();
    // Set before the canvas test: with no usable canvas nothing is drawn, yet ShowingView reports
    // this view until it is closed.
    s.view = view;
    Canvas* canvas = Canvas::Root();
    if (!canvas || !canvas->HasNode() || !canvas->GetNode().ActiveInHierarchy()) return;
    auto tree = std::make_unique<Node>("GameServicesView");
    Node& root = *tree;
    // Anchors on opposite corners with a zero sizeDelta stretch the page to the size of its
    // parent.
    root.Transform().anchorMin = {0, 0};
    root.Transform().anchorMax = {1, 1};
    root.Transform().sizeDelta = {0, 0};
    root.AddComponent<Image>().color = Color(0.05f, 0.07f, 0.1f, 0.96f);
    // It has no click handler; it is there to catch presses that miss the close button.
    root.AddComponent<Button>();
    const bool boards = view == GameServices::View::Leaderboards;
    Label(Child(root, "Title", {0.5f, 1}, {0.5f, 1}, {0, -160}, {900, 100}),
          boards ? "Leaderboards" : "Achievements", 64, Alignment::MiddleCenter);
    Label(Child(root, "Entries", {0.5f, 1}, {0.5f, 1}, {0, -900}, {980, 1300}), ViewLines(view), 32,
          Alignment::UpperLeft);
    Node& close = Child(root, "GameServicesCloseButton", {1, 1}, {1, 1}, {-110, -110}, {140, 140});
    close.AddComponent<Image>().color = Color(1, 1, 1, 0.18f);
    close.AddComponent<Button>().onClick = [] { GameServices::CloseView(); };
    Label(Child(close, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 140}), "\u2715", 80, Alignment::MiddleCenter);
    ViewPage& page = root.AddComponent<ViewPage>();
    s.viewAlive = page.life.Watch();
    s.viewNode = &canvas->GetNode().AddChild(std::move(tree));
    // The game pauses under it and gets no input, as under an ad.
    if (Scene* scene = Scene::Current()) scene->Cover(*s.viewNode);
}

}  // namespace

GameServices::Config GameServices::ConfigFromEnvironment() {
    Config c;
    // An unset or empty variable keeps the default silently; an unknown word keeps it with a
    // warning.
    if (const char* v = std::getenv("TW_SIGN_IN"); v && *v) {
        const std::string_view answer = v;
        if (answer == "accept")
            c.signIn = SignIn::Accept;
        else if (answer == "refuse")
            c.signIn = SignIn::Refuse;
        else if (answer == "fail")
            c.signIn = SignIn::Fail;
        else
            Log::Warning("TW_SIGN_IN=\"", answer, "\" is not one of accept, refuse, fail; the sign-in is accepted");
    }
    return c;
}

void GameServices::Initialize() {
    CurrentConfig();
    TheState().initialized = true;
    Record().Add("Initialize");
}

void GameServices::Authenticate(std::function<void(bool)> done) {
    Record().Add("Authenticate");
    const Config& c = CurrentConfig();
    // Answer and generation are copied now, so a Configure made while the answer waits does not
    // change it.
    const SignIn answer = c.signIn;
    const uint64_t generation = TheState().generation;
    CallbackQueue::Post(
        [done = std::move(done), answer, generation] {
            State& s = TheState();
            // For example, a request made at generation 0 is followed by a Reset, which moves the
            // state to 1; the old answer then neither signs the player in nor calls done.
            if (s.generation != generation) return;
            const bool success = answer == SignIn::Accept;
            if (answer == SignIn::Fail) Log::Warning("Game services: sign-in failed (the service did not answer)");
            Record().Add(answer == SignIn::Accept ? "SignedIn" : answer == SignIn::Refuse ? "SignInRefused" : "SignInFailed");
            // A refusal or failure also clears an earlier sign-in, and it is stored before done
            // runs, so the handler can rely on IsAuthenticated.
            s.authenticated = success;
            if (done) done(success);
        },
        c.signInLatency);
}

bool GameServices::IsAuthenticated() { return TheState().authenticated; }

// Reports reach the services whether or not the player is signed in, as
// the real client queues them; only the best value is kept.
void GameServices::ReportScore(std::string_view leaderboardId, int64_t score) {
    Record().Add(Concat("ReportScore ", leaderboardId, " ", score));
    auto& scores = TheState().scores;
    auto it = scores.find(leaderboardId);
    // The first report is stored whatever its value. Starting from a default 0 instead would lose
    // a first score of -5, which is not greater than 0.
    if (it == scores.end())
        scores.emplace(std::string(leaderboardId), score);
    else if (score > it->second)
        it->second = score;
}

void GameServices::ReportProgress(std::string_view achievementId, double percent) {
    Record().Add(Concat("ReportProgress ", achievementId, " ", percent));
    auto& progress = TheState().progress;
    auto it = progress.find(achievementId);
    if (it == progress.end())
        progress.emplace(std::string(achievementId), percent);
    else if (percent > it->second)
        it->second = percent;
}

void GameServices::ShowLeaderboardUI() {
    Record().Add("ShowLeaderboardUI");
    OpenView(View::Leaderboards);
}

void GameServices::ShowAchievementsUI() {
    Record().Add("ShowAchievementsUI");
    OpenView(View::Achievements);
}

const std::map<std::string, int64_t, std::less<>>& GameServices::Scores() { return TheState().scores; }
const std::map<std::string, double, std::less<>>& GameServices::Progress() { return TheState().progress; }

GameServices::View GameServices::ShowingView() {
    State& s = TheState();
    // Notices a page destroyed without CloseView. A null viewNode means the view was opened
    // without a canvas, so it still counts as showing.
    if (s.view != View::None && s.viewNode && s.viewAlive.expired()) s.view = View::None;
    return s.view;
}

void GameServices::CloseView() {
    // Recorded only when a view was open; RemoveView is harmless to repeat.
    if (TheState().view != View::None) Record().Add("CloseView");
    RemoveView();
}

void GameServices::Configure(Config config) { TheState().config = config; }

const CallRecord& GameServices::Calls() { return Record(); }

void GameServices::Reset() {
    // Must come before the state is replaced, which would lose the pointer needed to uncover the
    // scene and destroy the page.
    RemoveView();
    State& s = TheState();
    // Carried over the fresh State, whose generation starts at 0 again and could match an answer
    // still queued.
    const uint64_t generation = s.generation + 1;
    s = State{};
    // A default config is set on purpose: left empty, the next use would read the environment
    // again.
    s.config = Config{};
    s.generation = generation;
    Record().Clear();
}

}  // namespace tw
