// The item list pop-up, the more-items grid and the unlock showcase.
#include "host/Tavu/QZ.h"
#include "system/CommonView/ItemsDisplayDialog.h"
#include "system/CommonView/UIMoreItemsDialog.h"
#include "system/CommonView/UIUnLockDialog.h"
#include "system/Items/ItemsFixture.h"

namespace layer::itemstest {
namespace {

using ItemLists = ItemsFixture;

// Gets the card widget bound to a pop-up's game object; callers check the result for null where it
// matters.
StuffSketchItem* CardOf(const Tavu::Ref<Tavu::GameObject>& g) { return ItemsFixture::Bound<StuffSketchItem>(g.get()); }

// Five entries meet four cards. keyArr keeps all five ids in ascending order, the cards take the
// first four, and 95001 with its count of 4 gets none.
TEST_F(ItemLists, PopUpShowsTheSmallestIdsAscendingWithTheirCounts) {
    int closes = 0;
    GetIns<ItemsDisplayDialog>()->OpenDialogInItemCfg({{40013, 1}, {20001, 3}, {10001, 2}, {500, 9}, {95001, 4}},
                                                      [&] { ++closes; }, "奖励预览");
    ItemsDisplayDialog* d = ItemsDisplayDialog::Ins;
    ASSERT_EQ(d->cards.size(), 4u);
    EXPECT_EQ(d->keyArr, (std::vector<std::int32_t>{500, 10001, 20001, 40013, 95001}));
    const std::vector<std::string> counts{"9", "2", "3", "1"};
    for (std::size_t i = 0; i < 4; ++i) {
        StuffSketchItem* card = CardOf(d->cards[i]);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->count->text, counts[i]);
        // The text "1" is still written to the last card; it is the label that is hidden. The
        // check on text and the check on visibility are therefore separate.
        EXPECT_EQ(Shown(card->count), i != 3) << i;  // a count of 1 shows none
        EXPECT_TRUE(Shown(card->nameLabel));
    }
    EXPECT_TRUE(d->node_title->activeSelf());
    EXPECT_EQ(d->text_title->text, "奖励预览");
    EXPECT_EQ(Errors(), Lines{});

    // Closed by the host stack: the close action once.
    d->CloseDialog();
    Frames(2);
    EXPECT_EQ(closes, 1);

    // Fewer entries and no title: the rest of the cards and the title row hide.
    GetIns<ItemsDisplayDialog>()->OpenDialogInItemCfg({{40013, 2}}, nullptr, std::nullopt);
    d = ItemsDisplayDialog::Ins;
    EXPECT_FALSE(d->node_title->activeSelf());
    EXPECT_TRUE(d->cards[0]->activeSelf());
    EXPECT_FALSE(d->cards[1]->activeSelf());
    // Opened without closing the previous pop-up, so Ins is read again below instead of relying on
    // d. The card that showed 40013 must now be hidden too.
    GetIns<ItemsDisplayDialog>()->OpenDialogInItemCfg({}, nullptr, std::nullopt);
    for (const auto& c : ItemsDisplayDialog::Ins->cards) EXPECT_FALSE(c->activeSelf());
}

// Unlike the pop-up, the grid keeps the order it was given: 40013 is in cell 0 although 10001 has
// the smaller id. The list sits in the static MoreItemsController::Items, which outlives a dialog
// and so has to be reset when the dialog goes.
TEST_F(ItemLists, MoreItemsGridShowsEveryEntryAndForgetsTheListWhenGone) {
    ui->OpenDialog<UIMoreItemsDialog>(ViewArgs::Of(UIMoreItemsDialog::Args{{40013, 1}, {10001, 7}, {70101, 2}}));
    UIMoreItemsDialog* d = UIMoreItemsDialog::Ins;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gridview->ItemCount(), 3);
    auto* second = dynamic_cast<StuffSketchItem*>(d->gridview->ShownCell(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->count->text, "7");
    EXPECT_TRUE(Shown(second->count));
    auto* first = dynamic_cast<StuffSketchItem*>(d->gridview->ShownCell(0));
    // The count of 1 is hidden here as well.
    EXPECT_FALSE(Shown(first->count));
    auto* elf = dynamic_cast<StuffSketchItem*>(d->gridview->ShownCell(2));
    EXPECT_EQ(elf->text_elf_awake->text, "");  // not owned: no awakening gain
    ASSERT_TRUE(MoreItemsController::Items.has_value());
    Seconds(0.3);
    ui->CloseDialog<UIMoreItemsDialog>();
    // Items is checked after the close has had time to finish, not straight after the call.
    Seconds(0.3);
    EXPECT_FALSE(MoreItemsController::Items.has_value());

    // An empty list is valid input: the grid opens with no cells and logs no error.
    ui->OpenDialog<UIMoreItemsDialog>(ViewArgs::Of(UIMoreItemsDialog::Args{}));
    EXPECT_EQ(UIMoreItemsDialog::Ins->gridview->ItemCount(), 0);
    EXPECT_EQ(Errors(), Lines{});
}

// Opens the unlock showcase with three parallel lists, where one index gives the picture, text and
// scale of one entry. The callback counter and the number of sounds played show how far the taps
// have gone.
class UnlockShowcase : public ItemsFixture {
protected:
    void Open(std::vector<std::string> icons, std::vector<std::string> texts, std::vector<std::string> scales) {
        ui->OpenDialog<UIUnLockDialog>(
            ViewArgs::Of(UIUnLockDialog::Args{std::move(icons), std::move(texts), std::move(scales), [this] { ++after; }}));
        d = UIUnLockDialog::Ins;
        ASSERT_NE(d, nullptr);
    }
    // Counts all effects recorded so far, so it serves as a count of shown entries as long as each
    // entry plays one sound.
    [[nodiscard]] static int Sounds() { return static_cast<int>(Effects().size()); }
    UIUnLockDialog* d = nullptr;
    int after = 0;
};

TEST_F(UnlockShowcase, OneEntryPerTapTheTapAfterTheLastClosesThenTheCallback) {
    // Set before opening, because the first entry is shown during the open and takes its size from
    // the picture. The key carries ".png", which the dialog adds to the bare path it is given.
    Tavu::QZ::SetPictureSize("ui/unlock/a.png", {200, 100});
    Open({"ui/unlock/a", "ui/unlock/b", "ui/unlock/c", "ui/unlock/d"}, {"A", "B", "C"}, {"0.5", "1", "2", "1"});
    // The lists hold 4, 3 and 4 entries, so three are shown and picture d is never reached.
    EXPECT_EQ(d->MaxCount, 3);  // the shortest list
    EXPECT_EQ(d->img_object->sprite, "ui/unlock/a.png");
    EXPECT_EQ(d->img_object->gameObject()->transform()->sizeDelta.x, 200);
    EXPECT_EQ(d->img_object->gameObject()->transform()->localScale.x, 0.5);
    EXPECT_EQ(d->text_des->text, "A");
    EXPECT_EQ(d->ani_title->CurrentState(), "shengli_lvye");
    EXPECT_EQ(d->ani_object->CurrentState(), "lvup_sth");
    EXPECT_TRUE(Veltara::SoundManager::Instance().effects.back().stopPre);
    Seconds(0.3);
    // A is already on show from the open, so two taps lead to B and then C, with three sounds in
    // all.
    d->OnBgClick();
    d->OnBgClick();
    EXPECT_EQ(d->text_des->text, "C");
    EXPECT_EQ(Sounds(), 3);
    EXPECT_EQ(after, 0);
    // No entry is left for this tap: it closes without a sound, and the callback waits until the
    // close has run.
    d->OnBgClick();  // closes
    EXPECT_EQ(Sounds(), 3);
    EXPECT_EQ(after, 0);
    Seconds(0.3);
    EXPECT_EQ(after, 1);
}

// No tap is made here. With nothing to show the dialog closes by itself, plays no sound and still
// runs the callback, so a caller waiting on it is not left hanging.
TEST_F(UnlockShowcase, EmptyListsCloseAtOnceAndStillCallBack) {
    Open({}, {}, {});
    Seconds(1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Sounds(), 0);
}

// A bad scale does not stop the entry: it is shown at scale 1, and the single error quotes the
// text that could not be read.
TEST_F(UnlockShowcase, AScaleThatIsNoNumberReadsAsOneWithARecord) {
    Open({"ui/unlock/a"}, {"A"}, {"big"});
    EXPECT_EQ(d->img_object->gameObject()->transform()->localScale.x, 1);
    EXPECT_EQ(Errors(), Lines{"UIUnLockDialog.ShowNext: the scale is not a number, 1 is used: big"});
}

}  // namespace
}  // namespace layer::itemstest
