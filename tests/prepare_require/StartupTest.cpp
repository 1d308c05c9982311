/*
 * Checks the order in which a launch loads the layer's modules, and what a shutdown followed by
 * another launch resets or keeps. The test bodies start with the layer already launched, so they
 * can read the load order at once. The relaunch tests call Shutdown before Launch and compare the
 * state on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/Tavu/PrefabCacheUtil.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/init.h"
#include "support/LayerFixture.h"

namespace layer {
namespace {

class Startup : public LayerFixture {};

TEST_F(Startup, FoundationThenPreloadListInTheirFixedOrder) {
    const auto& order = ModuleLoader::LoadOrder();
    // The foundation comes first, in its order, then the modules of the
    // pre-load list that this build holds, in theirs.
    std::vector<std::string_view> expected;
    for (auto m : FoundationModules()) {
        // This one entry stands for a whole list: it is recorded itself first, and the pre-load
        // modules follow directly after it, before the next foundation module.
        if (m == "prepare_require/load_other_script_file") {
            expected.push_back(m);
            for (auto p : PreloadModules())
                if (std::find(order.begin(), order.end(), p) != order.end()) expected.push_back(p);
            continue;
        }
        if (std::find(order.begin(), order.end(), m) != order.end()) expected.push_back(m);
    }
    // The loop below indexes order by the positions of expected, so order must be at least as
    // long. It may be longer, since further modules come after both lists.
    ASSERT_GE(order.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(order[i], expected[i]) << "position " << i;
    // After the lists, the host loaded every other module once.
    auto known = ModuleLoader::KnownModules();
    for (const auto& m : known) EXPECT_TRUE(ModuleLoader::IsLoaded(m)) << m;
    // Sorting a copy brings equal names together, because adjacent_find compares neighbours only.
    std::vector<std::string> sorted(order.begin(), order.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a module loaded twice";
}

TEST_F(Startup, RelaunchingInOneProcessStartsFromScratch) {
    // This has to be a copy, since Shutdown empties the load order before the comparison.
    auto first = ModuleLoader::LoadOrder();
    Shutdown();
    EXPECT_TRUE(ModuleLoader::LoadOrder().empty());
    Launch(SampleLaunchOptions());
    EXPECT_EQ(ModuleLoader::LoadOrder(), first);
}

TEST_F(Startup, ARelaunchMayKeepThePrefabCatalogueAsItStands) {
    ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(R"(prefabs { path: "prefabs/kept" })", "kept.txtpb"));
    const std::size_t size = Tavu::PrefabCatalogue::Size();
    Shutdown({.keepCatalogue = true});
    EXPECT_EQ(Tavu::PrefabCatalogue::Size(), size);
    LaunchOptions options = SampleLaunchOptions();
    options.keepCatalogue = true;
    options.prefabDir = "/no/such/folder";  // not read
    Launch(options);
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error), std::vector<std::string>{});
    EXPECT_NE(Tavu::PrefabCatalogue::Find("prefabs/kept"), nullptr);
    EXPECT_EQ(Tavu::PrefabCatalogue::Size(), size);
    // Without the option both read afresh.
    Shutdown();
    EXPECT_EQ(Tavu::PrefabCatalogue::Size(), 0u);
    Launch(SampleLaunchOptions());
    EXPECT_EQ(Tavu::PrefabCatalogue::Find("prefabs/kept"), nullptr);
    // Only the entry added by hand is gone; the sample launch has read the others again.
    EXPECT_EQ(Tavu::PrefabCatalogue::Size(), size - 1);
}

}  // namespace
}  // namespace layer
