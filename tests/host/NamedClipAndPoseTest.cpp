// A view's named clips beside its open and close, and an animator's applied
// pose across Play, ApplyPose and the enabled switch.
#include <gtest/gtest.h>

#include "host/Tavu/Animator.h"
#include "host/Tavu/Binders.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<std::string>& Reports() {
    static std::vector<std::string> r;
    return r;
}

class NamedClipProbe : public Object, public Tavu::ViewClipReceiver {
    LAYER_CLASS(NamedClipProbe)
public:
    void DeclareOutlets(Tavu::OutletBinder& b) override {
        b.ClipEvent("OnShine", [] { Reports().push_back("event OnShine"); });
    }
    void OnViewOpenPre(Tavu::ClipArg) override { Reports().push_back("open pre"); }
    void OnViewOpenAft(Tavu::ClipArg) override { Reports().push_back("open aft"); }
    void OnViewClosePre(Tavu::ClipArg) override { Reports().push_back("close pre"); }
    void OnViewCloseAft(Tavu::ClipArg) override { Reports().push_back("close aft"); }
};
LAYER_REGISTER_CLASS(NamedClipProbe);

constexpr std::string_view kCatalogue = R"(
prefabs { path: "t/named" binder: "ViewEnvoy" class_name: "NamedClipProbe"
          clips { name: "open" length: 0.2 } clips { name: "close" length: 0.2 }
          clips { name: "bonus" length: 0.5 events { time: 0.25 method: "OnShine" } } }
prefabs { path: "t/light" children { name: "ani" clips { name: "glow" length: 1 } } }
)";

class NamedClipAndPose : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Catalogue(kCatalogue);
        Reports().clear();
    }
    static Tavu::GameObject* Make(std::string_view path) {
        return Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, DefaultSceneObjectInfo::LayoutDialogTrans);
    }
};

TEST_F(NamedClipAndPose, ANamedClipPlaysBesideOpenAndCloseAndReportsToNoHook) {
    auto* envoy = Make("t/named")->GetComponent<Tavu::ViewEnvoy>();
    ASSERT_NE(envoy, nullptr);
    EXPECT_FALSE(envoy->IsPlayingAni());

    envoy->PlayOpenAni(1);
    envoy->PlayAni("bonus");  // does not end the open
    EXPECT_EQ(Reports(), (std::vector<std::string>{"open pre"}));
    EXPECT_TRUE(envoy->IsPlayingAni());
    Tavu::Engine::Frames(13, kFrame);  // the open has ended, the named clip still runs
    EXPECT_EQ(Reports(), (std::vector<std::string>{"open pre", "open aft"}));
    EXPECT_TRUE(envoy->IsPlayingAni());
    envoy->PlayCloseAni(1);  // nor does a close end it
    Tavu::Engine::Frames(18, kFrame);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"open pre", "open aft", "close pre", "event OnShine", "close aft"}));
    EXPECT_FALSE(envoy->IsPlayingAni()) << "0.5 s have passed";

    // Played again while it runs, it starts over: one clip, its full length.
    envoy->PlayAni("bonus");
    Tavu::Engine::Frames(20, kFrame);
    envoy->PlayAni("bonus");
    EXPECT_EQ(envoy->RunningClips(), 1u);
    Tavu::Engine::Frames(25, kFrame);
    EXPECT_TRUE(envoy->IsPlayingAni());
    Tavu::Engine::Frames(6, kFrame);
    EXPECT_FALSE(envoy->IsPlayingAni());

    // A clip the view lacks ends at the next tick.
    envoy->PlayAni("missing");
    EXPECT_TRUE(envoy->IsPlayingAni());
    Tavu::Engine::Frame(kFrame);
    EXPECT_FALSE(envoy->IsPlayingAni());
}

TEST_F(NamedClipAndPose, ThePoseIsAppliedAtOnceAfterPlayAndHeldWhileDisabled) {
    auto* animator = Make("t/light")->FindChild("ani")->GetComponent<Tavu::Animator>();
    ASSERT_NE(animator, nullptr);
    animator->Play("glow", 0, 0);
    Tavu::Engine::Frames(30, kFrame);
    EXPECT_EQ(animator->AppliedPose().state, "glow");
    EXPECT_NEAR(animator->AppliedPose().time, 0.5, 1e-9);

    // From the start with the pose applied, then disabled: the first pose stays.
    animator->Play("glow", 0, 0);
    EXPECT_NEAR(animator->AppliedPose().time, 0.5, 1e-9) << "a Play alone applies nothing before a tick";
    animator->ApplyPose();
    animator->SetEnabled(false);
    EXPECT_EQ(animator->AppliedPose().time, 0);
    Tavu::Engine::Frames(30, kFrame);
    EXPECT_EQ(animator->AppliedPose().time, 0);

    // Played and applied while disabled: the pose moves there and holds.
    animator->Play("glow", 0, 0.25);
    animator->ApplyPose();
    Tavu::Engine::Frames(10, kFrame);
    EXPECT_NEAR(animator->AppliedPose().time, 0.25, 1e-9);

    animator->SetEnabled(true);
    Tavu::Engine::Frames(15, kFrame);
    EXPECT_NEAR(animator->AppliedPose().time, 0.5, 1e-9);
}

}  // namespace
}  // namespace layer
