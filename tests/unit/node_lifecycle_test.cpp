/*
 * Drives small node trees through a Scene and compares the exact order of component hooks with an
 * expected list. Probe components append "tag:hook" strings to a vector owned by the test, so one
 * comparison shows which hooks ran, for which component and in what order. Several tests build a
 * tree, clear the log to drop the awake and enable entries, act, and then call Scene::Step to play
 * a frame. The last part uses a component that reaches into its child from its enable hook, to pin
 * down when the child counts as active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace tw {
namespace {

// Records every hook it receives, with its own tag.
class Probe : public CloneableComponent<Probe> {
public:
    // The log is borrowed, not owned. A cloned Probe keeps both the pointer and the tag, so the
    // copy in the clone test reports as "t:" into the same vector as its template.
    Probe(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    // Takes no part in logging; it gives the clone test a plain value to look for in the copy.
    int setting = 0;

    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { log_->push_back(tag_ + ":" + what); }
    std::vector<std::string>* log_;
    std::string tag_;
};

using Log = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order of declaration, so log has to stay above scene.
    Log log;  // outlives the scene: components write to it while they are destroyed
    Scene scene;
};

TEST_F(LifecycleTest, NodeBuiltInactiveWakesOnFirstActivationInsideTheCall) {
    auto tree = std::make_unique<Node>("screen");
    // The node goes inactive before it gets the component and before it joins the scene, so
    // neither of those steps can wake the probe.
    tree->SetActive(false);
    tree->AddComponent<Probe>(&log, "a");
    Node& screen = scene.Root().AddChild(std::move(tree));
    EXPECT_TRUE(log.empty());
    screen.SetActive(true);
    EXPECT_EQ(log, (Log{"a:awake", "a:enable"}));
    screen.SetActive(false);
    screen.SetActive(true);
    EXPECT_EQ(log, (Log{"a:awake", "a:enable", "a:disable", "a:enable"}));  // no second awake
}

TEST_F(LifecycleTest, DetachedTreeWakesWhenAttached) {
    auto tree = std::make_unique<Node>("template");
    tree->CreateChild("child").AddComponent<Probe>(&log, "c");
    // The child's own flag was never turned off; it is inactive because its tree is not in a scene
    // yet.
    EXPECT_FALSE(tree->GetChild(0)->ActiveInHierarchy());
    EXPECT_TRUE(log.empty());
    scene.Root().AddChild(std::move(tree));
    // Both hooks have run by the time AddChild returns; no Step is needed.
    EXPECT_EQ(log, (Log{"c:awake", "c:enable"}));
}

TEST_F(LifecycleTest, AncestorStateDecidesActiveInHierarchy) {
    Node& parent = scene.Root().CreateChild("parent");
    Node& child = parent.CreateChild("child");
    child.AddComponent<Probe>(&log, "c");
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The probe was already disabled through its parent, so clearing the child's own flag logs
    // nothing more. When the parent comes back on the next line, that flag keeps the probe silent.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"c:awake", "c:enable", "c:disable"}));  // child stays off by its own flag
    child.SetActive(true);
    EXPECT_EQ(log.back(), "c:enable");
}

TEST_F(LifecycleTest, ComponentEnableFlagRunsEnableAndDisableOnly) {
    Node& n = scene.Root().CreateChild("n");
    Probe& p = n.AddComponent<Probe>(&log, "p");
    p.SetEnabled(false);
    p.SetEnabled(true);
    EXPECT_EQ(log, (Log{"p:awake", "p:enable", "p:disable", "p:enable"}));
    // A disabled component on a node that wakes still gets Awake, but no enable.
    auto tree = std::make_unique<Node>("t");
    // The component is disabled while its tree is still detached, so no hook has run for it before
    // AddChild wakes the node.
    tree->AddComponent<Probe>(&log, "q").SetEnabled(false);
    log.clear();
    scene.Root().AddChild(std::move(tree));
    EXPECT_EQ(log, (Log{"q:awake"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateOfActiveComponents) {
    Node& n = scene.Root().CreateChild("n");
    n.AddComponent<Probe>(&log, "p");
    Node& off = scene.Root().CreateChild("off");
    // Turned off before the probe is added, so "q" never wakes and must be missing from the log
    // after both steps.
    off.SetActive(false);
    off.AddComponent<Probe>(&log, "q");
    log.clear();
    scene.Step(1.0 / 60);
    scene.Step(1.0 / 60);
    // Start belongs to Step, not to AddComponent: the first step logs start and update, the second
    // update alone.
    EXPECT_EQ(log, (Log{"p:start", "p:update", "p:update"}));
}

TEST_F(LifecycleTest, UpdatesFollowCreationOrderNotTreeOrder) {
    Node& second = scene.Root().CreateChild("second");
    Node& first = scene.Root().CreateChild("first");
    first.AddComponent<Probe>(&log, "1");
    second.AddComponent<Probe>(&log, "2");
    first.SetAsFirstSibling();
    log.clear();
    scene.Step(1.0 / 60);
    // Start comes right before a component's own first update. The scene does not run the starts
    // of both probes first and their updates afterwards.
    EXPECT_EQ(log, (Log{"1:start", "1:update", "2:start", "2:update"}));
}

TEST_F(LifecycleTest, CloneCopiesSettingsAndStructureButNotState) {
    auto tmpl = std::make_unique<Node>("cell");
    tmpl->Transform().anchoredPosition = {12, 34};
    tmpl->AddComponent<Probe>(&log, "t").setting = 7;
    Node& label = tmpl->CreateChild("label");
    label.SetActive(false);
    label.AddComponent<Probe>(&log, "l").setting = 3;

    // The template is never attached, and cloning it runs no hooks either, so the log is still
    // empty here.
    auto copy = tmpl->Clone();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(copy->Name(), "cell");
    EXPECT_EQ(copy->Transform().anchoredPosition, (Vector2{12, 34}));
    EXPECT_EQ(copy->GetComponent<Probe>()->setting, 7);
    ASSERT_NE(copy->Find("label"), nullptr);
    EXPECT_FALSE(copy->Find("label")->ActiveSelf());
    EXPECT_EQ(copy->Find("label")->GetComponent<Probe>()->setting, 3);
    // Equal settings could also come from a shared component; different addresses show that the
    // copy has its own.
    EXPECT_NE(copy->GetComponent<Probe>(), tmpl->GetComponent<Probe>());

    scene.Root().AddChild(std::move(copy));
    EXPECT_EQ(log, (Log{"t:awake", "t:enable"}));  // the inactive label stays asleep
}

TEST_F(LifecycleTest, DestroyAtEndOfFrameRunsDisableThenDestroy) {
    Node& n = scene.Root().CreateChild("n");
    n.CreateChild("child").AddComponent<Probe>(&log, "c");
    log.clear();
    // Destroy only queues the node. It stays a child of the root until the step ends, so the probe
    // below it still gets its start and update in that last frame, before disable and destroy.
    n.Destroy();
    n.GetChild(0)->Destroy();  // also queued: freed once, with its parent
    EXPECT_EQ(scene.Root().ChildCount(), 1);
    scene.Step(1.0 / 60);
    EXPECT_EQ(scene.Root().ChildCount(), 0);
    EXPECT_EQ(log, (Log{"c:start", "c:update", "c:disable", "c:destroy"}));
}

TEST(SceneShutdown, RunsDestroyButNotDisable) {
    // Declared outside the inner block so it can be read after the scene has been torn down. The
    // fixture's scene would live until the end of the test, too late to check.
    Log log;
    {
        Scene scene;
        scene.Root().CreateChild("n").AddComponent<Probe>(&log, "p");
        log.clear();
    }
    EXPECT_EQ(log, (Log{"p:destroy"}));
}

TEST_F(LifecycleTest, SetParentKeepsActiveComponentsRunning) {
    Node& a = scene.Root().CreateChild("a");
    Node& b = scene.Root().CreateChild("b");
    Node& c = a.CreateChild("c");
    c.AddComponent<Probe>(&log, "c");
    log.clear();
    // Both parents are active, so the move changes nothing for the component and logs no disable
    // or enable pair. The node is moved, not copied: its address stays the same under the new
    // parent.
    c.SetParent(b);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(&c, b.Find("c"));
    EXPECT_EQ(a.ChildCount(), 0);
    // Shows that the new parent now decides the node's state.
    b.SetActive(false);
    EXPECT_EQ(log, (Log{"c:disable"}));
}

TEST_F(LifecycleTest, FindByPathAndSiblingOrder) {
    Node& panel = scene.Root().CreateChild("Panel");
    panel.CreateChild("A");
    Node& ok = panel.CreateChild("Ok");
    // The search path starts below the node it is called on, so "Root" is left out here, while
    // Path() further down includes it.
    EXPECT_EQ(scene.Root().Find("Panel/Ok"), &ok);
    EXPECT_EQ(scene.Root().Find("Panel/Missing"), nullptr);
    ok.SetAsFirstSibling();
    EXPECT_EQ(panel.GetChild(0), &ok);
    EXPECT_EQ(ok.Path(), "Root/Panel/Ok");
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// A parent's enable hook may already start work on its children.
class ChildStarter : public CloneableComponent<ChildStarter> {
public:
    // Stays false if the hook never runs, so the test cannot pass by accident.
    bool childWasActive = false;
    RoutineHandle started;
    // Runs for the child's own ChildStarter as well, where GetChild(0) is the grandchild. The
    // result is used without a null check, so a node carrying this component needs at least one
    // child.
    void OnEnable() override {
        Node* child = GetNode().GetChild(0);
        childWasActive = child->ActiveInHierarchy();
        // The routine belongs to the child's component, while the handle is kept on this one for
        // the test to query.
        if (auto* probe = child->GetComponent<ChildStarter>()) started = probe->StartRoutine(Idle());
    }
    // Never finishes by itself, so a handle that is no longer running means that something stopped
    // it.
    static Routine Idle() {
        for (;;) co_await Wait::NextFrame();
    }
};

TEST(Activation, ChildrenAreActiveWhenTheParentsEnableRuns) {
    Scene scene;
    auto tree = std::make_unique<Node>("parent");
    auto& parent = tree->AddComponent<ChildStarter>();
    Node& child = tree->CreateChild("child");
    // Needed by the child's own enable hook, which reads its first child. It carries no
    // ChildStarter, so the chain ends here.
    child.CreateChild("grandchild");
    child.AddComponent<ChildStarter>();
    scene.Root().AddChild(std::move(tree));
    EXPECT_TRUE(parent.childWasActive);
    // The child's component gets its own activation after the parent's hook has started the
    // routine; that must not stop the routine.
    EXPECT_TRUE(scene.Routines().IsRunning(parent.started));
}

}  // namespace
}  // namespace tw
