/*
 * Checks that the first component loads the tables, that a second one switches its own node off
 * and leaves them alone, and that the tables go when the scene ends.
 */
#include "core/data_manager_component.h"

#include <gtest/gtest.h>

#include "core/data_manager.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"

namespace tw {
namespace {

TEST(DataManagerComponentTest, TheFirstHolderLoadsTheTablesAndASecondStandsAside) {
    // The resource root is shared by the whole test program, so it is put back at the end.
    const std::string previousRoot = Resources::Root();
    Resources::SetRoot(TW_SOURCE_DIR "/assets");
    {
        // The inner scope destroys the scene, and the holder with it, before the last check.
        Scene scene;
        auto& first = scene.Root().CreateChild("DataManager").AddComponent<DataManagerComponent>();
        EXPECT_TRUE(first.HoldsTables());
        ASSERT_TRUE(DataManager::PatternDataList());
        const auto patterns = DataManager::PatternDataList();

        Log::Capture log;
        Node& second = scene.Root().CreateChild("DataManager2");
        EXPECT_FALSE(second.AddComponent<DataManagerComponent>().HoldsTables());
        EXPECT_FALSE(second.ActiveSelf());
        EXPECT_TRUE(log.Contains("second data manager"));
        EXPECT_EQ(DataManager::PatternDataList(), patterns);  // the first one's tables stay
    }
    EXPECT_FALSE(DataManager::HasInstance());
    Resources::SetRoot(previousRoot);
}

}  // namespace
}  // namespace tw
