/*
 * Checks the screen and canvas sizes read from the host and the ratios, rates and coordinates
 * derived from them. A zero answer is passed on but not kept, while the first non-zero one is
 * cached until the module is unloaded. Tests therefore change the host's size between reads to
 * tell a cached value from a fresh one, and the fixture loads and unloads the module around each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "support/LogCapture.h"
#include "util/tavu/qz_screen_size.h"

namespace layer {
namespace {

class ScreenSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tavu::QZ::Reset();
        ModuleLoader::Require("util/tavu/qz_screen_size");
    }
    void TearDown() override {
        ModuleLoader::UnloadAll();
        Tavu::QZ::Reset();
    }
};

TEST_F(ScreenSizeTest, KeepsAskingTheHostWhileTheAnswerIsZero) {
    Tavu::QZ::SetScreen(0, 0);
    EXPECT_EQ(qz::GetScreenWidth(), 0);
    EXPECT_EQ(qz::GetScreenWidth(), 0);
    // Both zero answers cost a query. The 720 below costs the third and is kept, so the read after
    // the change to 100 adds none.
    EXPECT_EQ(Tavu::QZ::screenWidthQueries, 2);
    Tavu::QZ::SetScreen(720, 1280);
    EXPECT_EQ(qz::GetScreenWidth(), 720);
    Tavu::QZ::SetScreen(100, 100);
    EXPECT_EQ(qz::GetScreenWidth(), 720);
    EXPECT_EQ(Tavu::QZ::screenWidthQueries, 3);
    EXPECT_EQ(qz::GetScreenHeight(), 100);  // first known now
}

TEST_F(ScreenSizeTest, RatioIsKeptFromTheFirstKnownSize) {
    Tavu::QZ::SetScreen(0, 1280);
    EXPECT_DOUBLE_EQ(qz::GetScreenHWRatio(), 1920.0 / 1080);  // the design ratio meanwhile
    Tavu::QZ::SetScreen(720, 1280);
    EXPECT_DOUBLE_EQ(qz::GetScreenHWRatio(), 1280.0 / 720);
    // 1920/1080 and 1280/720 are both 16/9, so this step is the one that shows the cache: a fresh
    // reading would give 1.
    Tavu::QZ::SetScreen(1000, 1000);
    EXPECT_DOUBLE_EQ(qz::GetScreenHWRatio(), 1280.0 / 720);
}

TEST_F(ScreenSizeTest, CanvasSizeAndRates) {
    Tavu::QZ::SetScreen(540, 960);
    Tavu::QZ::SetRealSize({0, 0});
    EXPECT_EQ(qz::GetCanvasRealWidth(), 0);
    Tavu::QZ::SetRealSize({1080, 1920});
    EXPECT_EQ(qz::GetCanvasRealWidth(), 1080);
    EXPECT_EQ(qz::GetCanvasRealHeight(), 1920);
    Tavu::QZ::SetRealSize({10, 10});
    EXPECT_EQ(qz::GetCanvasRealWidth(), 1080);
    // Canvas size over screen size: 1080 / 540 and 1920 / 960, both from the kept canvas and not
    // from the 10 x 10 one.
    EXPECT_DOUBLE_EQ(qz::GetWidthRate(), 2);
    EXPECT_DOUBLE_EQ(qz::GetHeightRate(), 2);
}

TEST_F(ScreenSizeTest, UnknownScreenGivesFiniteRates) {
    Tavu::QZ::SetScreen(0, 0);
    // An unknown width is replaced by the design width as divisor, so the rate never divides by
    // zero.
    EXPECT_DOUBLE_EQ(qz::GetWidthRate(), 1080.0 / qz::DesignWidth);
    EXPECT_TRUE(std::isfinite(qz::GetHeightRate()));
}

// The canvas origin is its centre: a coordinate becomes (x / screen - 0.5) * canvas size. With a
// screen 1000 wide, 500 gives 0, 0 gives -0.5 * 1080 = -540, and on a canvas of 100 the right edge
// gives 50.
TEST_F(ScreenSizeTest, ScreenToCanvas) {
    Tavu::QZ::SetScreen(1000, 2000);
    auto canvas = Tavu::GameObject::Create("Canvas");
    canvas->transform()->sizeDelta = {1080, 1920};
    EXPECT_EQ(qz::ScreenToCanvas(500, 1000, canvas->transform()), LVector3(0, 0, 0));
    EXPECT_EQ(qz::ScreenToCanvas(0, 0, canvas->transform()), LVector3(-540, -960, 0));
    canvas->transform()->sizeDelta = {100, 100};  // read at every call
    EXPECT_EQ(qz::ScreenToCanvas(1000, 2000, canvas->transform()), LVector3(50, 50, 0));
    LogCapture cap;
    EXPECT_EQ(qz::ScreenToCanvas(1, 1, nullptr), LVector3());
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error), std::vector<std::string>{"qz.ScreenToCanvas error, no canvas"});
    // The fixture's teardown does not destroy objects, so the canvas is removed here.
    Tavu::GameObject::DestroyAll();
    Tavu::GameObject::CollectDestroyed();
}

TEST_F(ScreenSizeTest, UnloadForgetsTheCache) {
    EXPECT_EQ(qz::GetScreenWidth(), 1080);
    // The teardown unloads once more, so unloading has to tolerate a repeat.
    ModuleLoader::UnloadAll();
    Tavu::QZ::SetScreen(640, 480);
    EXPECT_EQ(qz::GetScreenWidth(), 640);
}

}  // namespace
}  // namespace layer
