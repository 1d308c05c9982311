/*
 * Drives the scene stack through a first load, pushes and pops, and checks both the stack and the
 * events sent to the layer. The stack is static state, so the fixture resets it before and after
 * each test. A recorder put in place of the trigger entry collects the events in order. Loads wait
 * for the next frame, so a test must step the engine before it looks at their result.
 */
#include <gtest/gtest.h>

#include "host/Tavu/SceneUtil.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

using Tavu::SceneUtil;

// The defaulted comparison lets a whole list of recorded events be checked at once, order
// included.
struct SceneEvent {
    int id;
    std::vector<std::string> args;
    friend bool operator==(const SceneEvent&, const SceneEvent&) = default;
};

class SceneUtilTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        SceneUtil::Reset();
        // Works on a copy of the current entries and replaces one, so the others stay as the base
        // fixture left them.
        Tavu::LayerEntries e = Tavu::Engine::Entries();
        e.call_trigger = [this](int id, const std::vector<std::string>& args) { events.push_back({id, args}); };
        Tavu::Engine::SetEntries(e);
    }
    void TearDown() override {
        SceneUtil::Reset();
        HostFixture::TearDown();
    }
    std::vector<SceneEvent> events;
};

TEST_F(SceneUtilTest, PopNamesTheSceneLeftAndReturnsToTheOneBelow) {
    SceneUtil::LoadFirstScene("LoginController");
    SceneUtil::PushScene("LobbyController");
    // Steps a frame after each push, so one load is done before the next is asked for.
    Tavu::Engine::Frame(0.1);
    SceneUtil::PushScene("TownController");
    Tavu::Engine::Frame(0.1);
    ASSERT_EQ(SceneUtil::Stack(), (std::vector<std::string>{"LoginController", "LobbyController", "TownController"}));
    // Drops the events of the loads above, leaving those of the pop.
    events.clear();

    SceneUtil::PopScene();
    EXPECT_TRUE(events.empty());  // the load runs at the next frame
    Tavu::Engine::Frame(0.1);
    // Both events carry the scene left first and the one returned to second.
    EXPECT_EQ(events, (std::vector<SceneEvent>{{SceneUtil::kLoadBeginEvent, {"TownController", "LobbyController"}},
                                               {SceneUtil::kLoadEndEvent, {"TownController", "LobbyController"}}}));
    EXPECT_EQ(SceneUtil::Stack(), (std::vector<std::string>{"LoginController", "LobbyController"}));
    EXPECT_EQ(SceneUtil::GetCurrentSceneName(), "LobbyController");
}

TEST_F(SceneUtilTest, PopWithNothingBelowWarnsAndLoadsNothing) {
    SceneUtil::LoadFirstScene("LoginController");
    events.clear();
    SceneUtil::PopScene();
    // The frame is run even so: a load queued by mistake would send its events here, not during
    // the pop.
    Tavu::Engine::Frame(0.1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Warning, "SceneUtil pop scene: nothing below the current scene"));
    EXPECT_EQ(SceneUtil::Stack(), (std::vector<std::string>{"LoginController"}));
}

}  // namespace
}  // namespace layer
