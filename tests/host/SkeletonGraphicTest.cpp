// The interface skeleton: it takes a data asset by path, is valid only once
// re-initialised with one, and re-initialising clears what played before.
#include <gtest/gtest.h>

#include "host/Tavu/QZ.h"
#include "host/Tavu/SkeletonGraphic.h"
#include "support/LayerFixture.h"

namespace Tavu {
namespace {

class SkeletonGraphicTest : public layer::LayerFixture {};

TEST_F(SkeletonGraphicTest, NewDataTakesEffectOnlyWhenReinitialised) {
    auto node = GameObject::Create("sg_elf");
    auto* sg = node->AddComponent<SkeletonGraphic>();
    EXPECT_FALSE(sg->valid());
    EXPECT_EQ(QZ::SkeletonPlay(sg->AnimationState(), "idle", 0, true, false), nullptr);

    SkeletonData::Register("skeleton/fairy/1/0_SkeletonData.asset", {{"idle", 1.0}, {"cheer", 0.5}});
    sg->skeletonDataAsset = QZ::GetSkeletonData("skeleton/fairy/1/0_SkeletonData.asset");
    EXPECT_FALSE(sg->valid());
    sg->Initialize(true);
    ASSERT_TRUE(sg->valid());
    ASSERT_NE(QZ::SkeletonPlay(sg->AnimationState(), "cheer", 0, false, false), nullptr);

    // Another elf: the old track goes with the re-initialisation.
    sg->skeletonDataAsset = QZ::GetSkeletonData("skeleton/fairy/2/0_SkeletonData.asset");
    sg->Initialize(true);
    EXPECT_EQ(sg->initializeCount, 2);
    EXPECT_EQ(sg->AnimationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(sg->skeletonDataAsset->path(), "skeleton/fairy/2/0_SkeletonData.asset");

    // No data (a path that leaves the data root): invalid again, nothing plays.
    sg->skeletonDataAsset = QZ::GetSkeletonData("../outside/0_SkeletonData.asset");
    sg->Initialize(true);
    EXPECT_FALSE(sg->valid());
    EXPECT_EQ(QZ::SkeletonPlay(sg->AnimationState(), "idle", 0, true, false), nullptr);
}

}  // namespace
}  // namespace Tavu
