// Scene elves: the controller on the scene-elf prefab, the base handler with
// its skeleton, and the transition index.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_common/player.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/Skeleton.h"
#include "support/LayerFixture.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComController/SceneElfController.h"

namespace layer {
namespace {

using Tavu::LogLevel;

// One list for all handlers, so the order of calls between different handlers shows too. It
// outlives each test, which is why SetUp clears it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

// Writes each life hook into Calls() under its tag and does not call the base class, so the list
// shows just what the controller forwards.
class RecordingHandler : public SceneElfHandler {
public:
    using SceneElfHandler::SceneElfHandler;
    std::string tag = "h";
    void Start() override { Calls().push_back(tag + " start"); }
    void OnUpdate() override { Calls().push_back(tag + " update"); }
    void OnDestroy() override { Calls().push_back(tag + " destroy"); }
};

class SceneElfTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        Calls().clear();
        Veltara::ElfData data;
        data.set_cfgid(70101);
        elf_ = ElfInfo::Create(7, &data);
        // The elf's config row must exist, because the skeleton asset is found through it.
        ASSERT_NE(elf_->Cfg, nullptr);
        scene_ = DefaultSceneObjectInfo::SceneRoot;
    }
    // Owned by the fixture; the handlers are built from a raw pointer to it, so it has to stay
    // alive while they are in use.
    std::unique_ptr<ElfInfo> elf_;
    Tavu::Transform* scene_ = nullptr;
};

TEST_F(SceneElfTest, CreateAttachesTheHandlerBeforeItsStartAndForwardsTheObjectsLife) {
    auto handler = std::make_shared<RecordingHandler>(elf_.get());
    SceneElfController* c = SceneElfController::Create(scene_, LVector3(1, 2, 0), handler);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sceneObject->transform()->localPosition, (Tavu::Vector3{1, 2, 0}));
    // Both links are in place when Create returns, ahead of the first frame, so a handler can use
    // its controller and skeleton from Start on.
    EXPECT_EQ(handler->sceneElfController, c);
    EXPECT_EQ(handler->elfSkeleton, c->elfSkeleton);
    // The skeleton of the elf's fairy row, initialised afresh.
    ASSERT_NE(c->elfSkeleton->skeletonDataAsset, nullptr);
    EXPECT_EQ(c->elfSkeleton->skeletonDataAsset->path(), "spine/fairy/70101/0_SkeletonData.asset");
    EXPECT_EQ(c->elfSkeleton->initializeCount, 1);
    EXPECT_TRUE(c->sceneObject->activeSelf());
    // Create itself calls no hook. Start waits for the first frame and is followed by an update in
    // that same frame, so two frames give one start and two updates.
    EXPECT_TRUE(Calls().empty());
    Frames(2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"h start", "h update", "h update"}));
    Calls().clear();
    c->sceneObject->Destroy();
    // The destroy hook runs inside Destroy(), without waiting for a frame, and the next frame adds
    // neither an update nor a second destroy.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"h destroy"}));
    Frames(1);
    EXPECT_EQ(Calls().size(), 1u);
}

// A handler without an elf is still accepted and a controller comes back, but its object is
// switched off and the skeleton is never given an asset or initialised.
TEST_F(SceneElfTest, WithoutARecordTheElfIsHiddenAndNothingLoads) {
    auto handler = std::make_shared<SceneElfHandler>();
    SceneElfController* c = SceneElfController::Create(scene_, {}, handler);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->sceneObject->activeSelf());
    EXPECT_EQ(c->elfSkeleton->skeletonDataAsset, nullptr);
    EXPECT_EQ(c->elfSkeleton->initializeCount, 0);
    EXPECT_EQ(SceneElfController::GetElfSkeletonDataAsset(std::nullopt), nullptr);
}

TEST_F(SceneElfTest, AnAbsentHandlerDetachesTheOldOneWithoutItsHooks) {
    auto first = std::make_shared<RecordingHandler>(elf_.get());
    SceneElfController* c = SceneElfController::Create(scene_, {}, first);
    // Comes before the first frame, so the handler has not started yet. Once detached it gets no
    // start, no update and no destroy, even when the object goes.
    c->SceneElfRefresh(nullptr);
    Frames(2);
    c->sceneObject->Destroy();
    EXPECT_TRUE(Calls().empty());
    // A handler attached after the controller started gets no Start.
    auto late = std::make_shared<RecordingHandler>(elf_.get());
    late->tag = "late";
    SceneElfController* d = SceneElfController::Create(scene_, {}, nullptr);
    // This frame uses up the controller's own start while no handler is attached. The handler that
    // follows is therefore only updated.
    Frames(1);
    d->SceneElfRefresh(late);
    Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"late update"}));
}

TEST_F(SceneElfTest, AnimationsPlayOnTheSkeletonAndResetReturnsToIdle) {
    auto handler = std::make_shared<SceneElfHandler>(elf_.get());
    SceneElfController* c = SceneElfController::Create(scene_, {}, handler);
    ASSERT_NE(c, nullptr);
    // No arguments: "empty" on track 0, once, without reset.
    auto entry = handler->PlaySkeletonAni();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation, "empty");
    EXPECT_EQ(entry->trackIndex, 0);
    EXPECT_FALSE(entry->loop);
    EXPECT_FALSE(entry->reset);

    auto special = handler->PlaySkeletonAni("special", 1, false, true);
    ASSERT_NE(special, nullptr);
    // Callers learn the length from the entry.
    EXPECT_DOUBLE_EQ(special->AnimationEnd - special->AnimationStart, 1.2);
    // The animation lasts 1.2 seconds. After 71 frames the very same entry still plays on track 1;
    // two frames more and its end has passed. Because it was started with reset, a looping "idle"
    // has taken its place on the same track.
    Frames(71);
    EXPECT_EQ(c->elfSkeleton->AnimationState()->GetCurrent(1), special);
    Frames(2);
    auto now = c->elfSkeleton->AnimationState()->GetCurrent(1);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->animation, "idle");
    EXPECT_TRUE(now->loop);

    log.Clear();
    // A name the skeleton does not have gives null and one error, so callers must expect a null
    // entry.
    EXPECT_EQ(handler->PlaySkeletonAni("fly"), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);

    handler->TurnFace(true);
    EXPECT_EQ(c->elfSkeleton->scaleX, 1);
    handler->TurnFace(false);
    EXPECT_EQ(c->elfSkeleton->scaleX, -1);
    // Set to 1 first, so that the call without an argument has a visible effect: it leaves the
    // scale at -1.
    handler->TurnFace(true);
    handler->TurnFace();
    EXPECT_EQ(c->elfSkeleton->scaleX, -1);
}

// CurIdx gives the target as soon as a transition starts, not when it ends: after 1 to 2 it is 2
// while IsTransition still holds. TransitionEnd makes the start equal to the target. Asking for
// the current index is refused with false and starts nothing.
TEST(TransitionIndex, MovesFromOneIndexToAnother) {
    TransitionIndex t(1);
    EXPECT_EQ(t.CurIdx(), 1);
    EXPECT_FALSE(t.StartTransition(1));
    EXPECT_FALSE(t.IsTransition());
    EXPECT_TRUE(t.StartTransition(2));
    EXPECT_EQ(t.CurIdx(), 2);
    EXPECT_TRUE(t.IsTransition());
    EXPECT_EQ(t.ToString(), "from: 1; to: 2");
    t.TransitionEnd();
    EXPECT_FALSE(t.IsTransition());
    EXPECT_EQ(t.ToString(), "from: 2; to: 2");
}

}  // namespace
}  // namespace layer
