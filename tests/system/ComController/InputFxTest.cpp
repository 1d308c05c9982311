/*
 * Drives the input manager with simulated pointer events and checks that each release adds a click
 * effect under the UI canvas and plays the click sound. The effects are counted as canvas
 * children, and running frames lets them expire.
 */
#include <gtest/gtest.h>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/RayCastTool.h"
#include "host/Veltara/SoundManager.h"
#include "support/LayerFixture.h"

namespace layer {
namespace {

class InputFxTest : public LayerFixture {
protected:
    static int Effects() {
        int n = 0;
        // Destroyed children are skipped, so one still listed under the canvas does not count as a
        // visible effect.
        for (const auto& c : DefaultSceneObjectInfo::CanvasUITrans->gameObject()->children())
            if (!c->destroyed() && c->name() == "fx_dianji") ++n;
        return n;
    }
};

TEST_F(InputFxTest, EveryReleaseShowsTheEffectAtThePointerAndPlaysTheClick) {
    DefaultSceneObjectInfo::CanvasUITrans->localScale = {0.01, 0.01, 1};
    DefaultSceneObjectInfo::CanvasUITrans->SetPosition({1, 2, 0});
    Tavu::QZ::SetPointerCanvasPos({100, -200, 0});
    auto& input = Veltara::InputManager::Instance();
    input.PointerUp();
    ASSERT_EQ(Effects(), 1);
    Tavu::GameObject* fx = Tavu::GameObject::FindByPath("Canvas/fx_dianji");
    ASSERT_NE(fx, nullptr);
    // Canvas position times scale plus canvas origin: x is 100 * 0.01 + 1 = 2 and y is -200 * 0.01
    // + 2 = 0.
    EXPECT_NEAR(fx->transform()->position().x, 2, 1e-12);
    EXPECT_NEAR(fx->transform()->position().y, 0, 1e-12);
    const auto& click = Veltara::SoundManager::Instance().effects.back();
    EXPECT_EQ(click.path, "sounds/click_b.wav");
    EXPECT_EQ(click.volume, 1);
    EXPECT_TRUE(click.playIfQuiet);

    // After a drag and without any object under the pointer, too.
    Veltara::RayCastTool::SetPointerHit(nullptr);
    input.PointerDown();
    input.PointerMove(30, 0);
    input.PointerUp();
    EXPECT_EQ(Effects(), 2);
    EXPECT_EQ(Veltara::SoundManager::Instance().effects.size(), 2u);
}

TEST_F(InputFxTest, SpentEffectsRemoveThemselves) {
    auto& input = Veltara::InputManager::Instance();
    for (int i = 0; i < 20; ++i) {
        input.PointerUp();
        Frames(3);
    }
    // Releases come 3 frames apart and an effect lasts about 30 frames, so roughly 10 overlap,
    // plus one at the boundary.
    EXPECT_LE(Effects(), 11);
    Frames(31);  // half a second after the last release
    EXPECT_EQ(Effects(), 0);
}

}  // namespace
}  // namespace layer
