// The dimmer under the front dialog: its two backgrounds, their fades and clicks.
#include "ui/UiFixture.h"

namespace layer::uitest {
namespace {

using Lines = std::vector<std::string>;
using Item = DialogBg::BgItem;

class Dimmer : public UiFixture {
protected:
    static Item* Bg(int i) { return DialogBg::Ins->BgArr[static_cast<std::size_t>(i)].get(); }
    static Item* ServedBy(DimmerClient* d) {
        for (int i = 0; i < 2; ++i)
            if (Bg(i)->ChainDialog == d) return Bg(i);
        return nullptr;
    }
    static bool ClickBg(Item* item) { return item->block && item->block->Click(); }
};

TEST_F(Dimmer, BackgroundFadesInJustBelowTheFrontDialog) {
    Open("ChainA");
    Item* bg = ServedBy(ChainA::Ins);
    ASSERT_EQ(bg, Bg(0));
    EXPECT_EQ(DialogBg::Ins->CurBg, bg);
    EXPECT_EQ(bg->bgSate, Item::Ani);
    EXPECT_TRUE(bg->bgImg->enabled);
    EXPECT_DOUBLE_EQ(bg->bgImg->color.a, 0.5);
    Tavu::Transform* a = ChainA::Ins->transform.get();
    EXPECT_EQ(bg->transform->parent(), a->parent());
    EXPECT_EQ(bg->transform->GetSiblingIndex() + 1, a->GetSiblingIndex());
    // The fade lasts as long as the dialog's open: 0.25 s clip played in 0.2 s.
    auto& req = DialogBg::Ins->LiveEnvoy()->requests.back();
    EXPECT_EQ(req.clip, "bgImg1");
    EXPECT_DOUBLE_EQ(req.speed, 0.25 / 0.2);
    Seconds(0.2);
    EXPECT_EQ(bg->bgSate, Item::Open);
}

TEST_F(Dimmer, ClickDuringTheFadeIsIgnoredAndAfterItQueuesTheDialogsClose) {
    Open("ChainA");
    Item* bg = ServedBy(ChainA::Ins);
    EXPECT_TRUE(ClickBg(bg));
    EXPECT_EQ(ChainA::Ins->bgClicks, 0);
    Seconds(0.2);
    EXPECT_TRUE(ClickBg(bg));
    EXPECT_EQ(ChainA::Ins->bgClicks, 1);
    EXPECT_EQ(ChainA::Ins->ViewState, BaseView::Hide);
    EXPECT_EQ(bg->bgSate, Item::Ani);
    Seconds(0.3);
    EXPECT_EQ(bg->bgSate, Item::Close);
    EXPECT_FALSE(bg->bgImg->enabled);
}

TEST_F(Dimmer, NotAlliedCoverHidesTheOldBackgroundAndTakesOneAgain) {
    Open("ChainA");
    Seconds(0.2);
    Open("ChainB");
    EXPECT_EQ(ServedBy(ChainA::Ins), nullptr);
    EXPECT_EQ(Bg(0)->bgSate, Item::Ani);  // fading out over A's close
    EXPECT_EQ(DialogBg::Ins->CurBg, Bg(1));
    Seconds(0.3);
    EXPECT_EQ(ServedBy(ChainB::Ins), Bg(0));  // GetAnotherBg gives item 1 again
    Close();
    Seconds(0.3);
    EXPECT_EQ(ServedBy(ChainB::Ins), nullptr);
    Seconds(0.2);
    EXPECT_NE(ServedBy(ChainA::Ins), nullptr);
}

TEST_F(Dimmer, AlliedCoverKeepsTheBackgroundOfTheOneBehind) {
    Open("ChainA");
    Seconds(0.2);
    Open("AllyAll");
    Seconds(0.1);
    EXPECT_EQ(ServedBy(ChainA::Ins), Bg(0));
    EXPECT_EQ(ServedBy(AllyAll::Ins), Bg(1));
    EXPECT_EQ(DialogBg::Ins->CurBg, Bg(1));
    Seconds(0.2);
    // A click on the background of the dialog that lost focus reaches it;
    // the close it asks for is refused.
    EXPECT_TRUE(ClickBg(Bg(0)));
    EXPECT_EQ(ChainA::Ins->bgClicks, 1);
    EXPECT_EQ(Errors(), Lines{"该弹窗可能已经被关闭了. dialog: ChainA"});
    Close();
    Seconds(0.3);
    EXPECT_EQ(DialogBg::Ins->CurBg, Bg(0));
    Seconds(0.1);
    EXPECT_EQ(ServedBy(ChainA::Ins), Bg(0));  // still there: nothing changed
    EXPECT_EQ(Bg(0)->bgSate, Item::Open);
}

TEST_F(Dimmer, OneBackgroundPerDialogAndAZeroSecondFadeAtSpeedHundred) {
    Open("ChainA");
    DialogBg::Ins->OpenView(ChainA::Ins);
    EXPECT_EQ(ServedBy(ChainA::Ins), Bg(0));
    EXPECT_EQ(Bg(1)->ChainDialog, nullptr);
    DialogBg::Ins->CloseViewDirectly();
    Bg(0)->BgShow(ChainA::Ins, ChainA::Ins->transform.get(), ChainA::Ins->transform->parent(), 0, 1, "");
    EXPECT_DOUBLE_EQ(DialogBg::Ins->LiveEnvoy()->requests.back().speed, 100);
    Frames(1);
    EXPECT_EQ(Bg(0)->bgSate, Item::Open);
}

TEST_F(Dimmer, ShowOverAHideStillRunningIsNotUndoneByIt) {
    Open("ChainA");
    Seconds(0.2);
    Close("ChainA");
    Open("ChainB");  // the only chain dialog closed without a wait; B takes item 1 back
    EXPECT_EQ(ServedBy(ChainB::Ins), Bg(0));
    Seconds(0.5);
    EXPECT_EQ(Bg(0)->bgSate, Item::Open);
    EXPECT_TRUE(Bg(0)->bgImg->enabled);
}

}  // namespace
}  // namespace layer::uitest
