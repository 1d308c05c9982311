// The host dialog stack's backdrop: a tap on it closes its own pop-up (the
// item list and the gift-code console have no close button), and the input
// block of a pop-up above keeps a tap from reaching a lower backdrop.
#include <gtest/gtest.h>

#include "host/Tavu/DialogMgr.h"
#include "host/Tavu/UIEventListener.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

struct Receiver : Tavu::DialogCloseReceiver {
    int reports = 0;
    void OnCloseFromHost() override { ++reports; }
};

class DialogMgrBackdrop : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Tavu::DialogMgr::Ins()->Reset();
    }
    void TearDown() override {
        Tavu::DialogMgr::Ins()->Reset();
        HostFixture::TearDown();
    }
    static int Push(const char* name, bool isBg, bool isBlock, Receiver* r) {
        return Tavu::DialogMgr::Ins()->Push(
            [name] { return Tavu::GameObject::Create(name, DefaultSceneObjectInfo::LayoutDialogTrans->gameObject())->transform(); },
            Tavu::DialogMgr::kAniNone, isBg, isBlock, r);
    }
    static Tavu::UIEventListener* BackdropOf(int id) {
        const auto* e = Tavu::DialogMgr::Ins()->Find(id);
        return e && e->backdrop ? e->backdrop->GetComponent<Tavu::UIEventListener>() : nullptr;
    }
};

TEST_F(DialogMgrBackdrop, TapOnTheBackdropClosesItsPopupAndReportsOnce) {
    Receiver r;
    const int id = Push("popup", true, true, &r);
    Tavu::UIEventListener* tap = BackdropOf(id);
    ASSERT_NE(tap, nullptr);
    Tavu::Ref<Tavu::GameObject> popup = Tavu::DialogMgr::Ins()->Find(id)->object;
    ASSERT_TRUE(tap->Click());
    EXPECT_EQ(Tavu::DialogMgr::Ins()->Find(id), nullptr);
    EXPECT_FALSE(popup);
    EXPECT_EQ(Tavu::GameObject::FindByPath("Canvas/LayoutDialog/DialogMgrBackdrop"), nullptr);
    EXPECT_EQ(r.reports, 0);  // the report comes at the host's next tick
    Tavu::Engine::Frames(2);
    EXPECT_EQ(r.reports, 1);
}

TEST_F(DialogMgrBackdrop, OnlyTheTopBlockingPopupsBackdropTakesATap) {
    Receiver lower, upper;
    const int low = Push("lower", true, true, &lower);
    Tavu::UIEventListener* lowTap = BackdropOf(low);
    const int high = Push("upper", true, true, &upper);
    EXPECT_FALSE(lowTap->Click()) << "covered by the upper pop-up's block";
    ASSERT_TRUE(BackdropOf(high)->Click());
    EXPECT_NE(Tavu::DialogMgr::Ins()->Find(low), nullptr);
    EXPECT_EQ(Tavu::DialogMgr::Ins()->Find(high), nullptr);
    ASSERT_TRUE(lowTap->Click());
    Tavu::Engine::Frames(1);
    EXPECT_EQ(lower.reports, 1);
    EXPECT_EQ(upper.reports, 1);

    // A pop-up without a backdrop has nothing to tap.
    const int bare = Push("bare", false, false, nullptr);
    EXPECT_EQ(Tavu::DialogMgr::Ins()->Find(bare)->backdrop, nullptr);
}

}  // namespace
}  // namespace layer
