#include "engine/single_instance.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/scene.h"

namespace tw {
namespace {

class Keeper : public CloneableComponent<Keeper>, public SingleInstance<Keeper> {
public:
    int awakeWork = 0;
    ~Keeper() override { ReleaseInstance(); }
    void Awake() override {
        if (!ClaimInstance("keeper")) return;
        ++awakeWork;
    }
    void OnDestroy() override { ReleaseInstance(); }
};

TEST(SingleInstance, TheFirstHoldsTheSlotAndALaterOneStandsAside) {
    Scene scene;
    Node& a = scene.Root().CreateChild("A");
    Keeper& first = a.AddComponent<Keeper>();
    EXPECT_EQ(Keeper::instance, &first);

    Log::Capture cap;
    Node& b = scene.Root().CreateChild("B");
    Keeper& second = b.AddComponent<Keeper>();
    EXPECT_EQ(Keeper::instance, &first);
    EXPECT_FALSE(b.ActiveSelf());
    EXPECT_EQ(second.awakeWork, 0) << "the rest of its creation is skipped";
    EXPECT_TRUE(cap.Contains("A second keeper deactivates itself"));

    // A clone is another object: it stands aside too.
    Node& copy = scene.Root().AddChild(a.Clone());
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(Keeper::instance, &first);

    // Once the holder goes the slot is free and a new one takes it; one that
    // stood aside has woken already and stays out.
    scene.Root().RemoveChild(a).reset();
    EXPECT_EQ(Keeper::instance, nullptr);
    b.SetActive(true);
    EXPECT_EQ(Keeper::instance, nullptr);
    Keeper& next = scene.Root().CreateChild("C").AddComponent<Keeper>();
    EXPECT_EQ(Keeper::instance, &next);
    EXPECT_EQ(next.awakeWork, 1);
    scene.Root().RemoveChild(b).reset();
    EXPECT_EQ(Keeper::instance, &next) << "a stood-aside one going frees nothing";
}

}  // namespace
}  // namespace tw
