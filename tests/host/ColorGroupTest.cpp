/*
 * Puts a colour group on each of the upper two of three nested objects and checks the tint that
 * results as the groups are switched on one by one.
 */
#include <gtest/gtest.h>

#include "host/Tavu/UI/ColorGroup.h"
#include "support/LayerFixture.h"

namespace layer {
namespace {

class ColorGroupTest : public LayerFixture {};

// Only groups with tinting on count, and nested groups multiply.
TEST_F(ColorGroupTest, TintingGroupsAboveAnObjectMultiplyTheirColours) {
    auto root = Tavu::GameObject::Create("root");
    auto mid = Tavu::GameObject::Create("mid", root.get());
    auto leaf = Tavu::GameObject::Create("leaf", mid.get());
    auto* outer = root->AddComponent<Tavu::ColorGroup>();
    auto* inner = mid->AddComponent<Tavu::ColorGroup>();
    outer->SetColor({0.5, 0.5, 0.5, 1});
    inner->SetColor({0.5, 1, 0, 1});
    EXPECT_EQ(Tavu::ColorGroup::TintOf(leaf.get()), (Tavu::Color{1, 1, 1, 1})) << "tinting is off at first";
    outer->isColor = true;
    EXPECT_EQ(Tavu::ColorGroup::TintOf(leaf.get()), (Tavu::Color{0.5, 0.5, 0.5, 1}));
    inner->isColor = true;
    // Channel by channel: 0.5 * 0.5, 0.5 * 1 and 0.5 * 0.
    EXPECT_EQ(Tavu::ColorGroup::TintOf(leaf.get()), (Tavu::Color{0.25, 0.5, 0, 1}));
    // An object's own group counts, the one below it does not.
    EXPECT_EQ(Tavu::ColorGroup::TintOf(root.get()), (Tavu::Color{0.5, 0.5, 0.5, 1}));
    // Switching isColor on is not counted as setting a colour.
    EXPECT_EQ(inner->colorSets, 1);
}

}  // namespace
}  // namespace layer
