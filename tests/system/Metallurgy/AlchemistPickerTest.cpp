// The alchemist picker: its list order, the preselected alchemist, choosing
// and unchoosing through the figure, the confirm request and its reply, the
// cards and the comparison of the upper widget.
#include <gtest/gtest.h>

#include "client/alchemy.pb.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComWidget/BaseElfCardItem.h"
#include "system/ComWidget/ElfShowItem.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Metallurgy/Item/ElfMetShowWidget.h"
#include "system/Metallurgy/MetElfSelHandler.h"
#include "system/Metallurgy/MetallurgyFixture.h"

namespace layer::metallurgytest {
namespace {

// Gives the same answer for whichever elf it is asked about; what limits it to one elf is where
// the test registers it.
std::optional<bool> Busy(const ElfInfo&) { return true; }

class AlchemistPickerTest : public MetallurgyFixture {
protected:
    // Waits out the open animation, then makes sure the handler exists. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void OpenPicker() {
        ASSERT_TRUE(W().elfSel->Click());
        Seconds(0.6);
        ASSERT_NE(ElfSelDialog::Ins, nullptr);
        ASSERT_EQ(ElfSelDialog::Ins->ViewState, BaseView::Show);
        ASSERT_NE(H(), nullptr);
    }
    static MetElfSelHandler* H() { return MetElfSelHandler::Current(); }
    // Null as long as no handler is current, so the tests assert it before following its pointers.
    static ElfMetShowWidget* Widget() { return H() ? H()->Widget() : nullptr; }
    static bool Confirmable() { return ElfSelDialog::Ins->confirmBtn->touchEnabled; }
    // Takes a position counted from 1, like the handler's indexes, and turns it into the grid's
    // count from 0.
    static BaseElfCardItem* Card(int idx) {
        return dynamic_cast<BaseElfCardItem*>(ElfSelDialog::Ins->loopGrid->ShownCell(idx - 1));
    }
    // A position without a card counts as not selected.
    static bool Selected(int idx) { return Card(idx) && Card(idx)->tran_curSelFrame->gameObject()->activeSelf(); }
};

TEST_F(AlchemistPickerTest, IdleElvesComeFirstByAlchemyAndTheAlchemistIsPreselected) {
    OpenAlchemy();
    // Elf 2 is away: it goes last whatever its value.
    GameData::Player->ElfDic.at(2)->RegisterElfInWorkCall(ElfInWorkTest::Bind<&Busy>(), this);
    OpenPicker();
    // The list holds elf keys. Elf 3 leads elf 1 by its alchemy value, and elf 2 closes the list
    // because it is busy.
    EXPECT_EQ(ElfSelDialog::Ins->ElfList, (std::vector<std::uint32_t>{3, 1, 2}));
    // A position in ElfList, not a key: position 2 holds elf 1, the current alchemist.
    EXPECT_EQ(H()->curAlchemyElfIdx, 2);
    EXPECT_EQ(H()->curSelElfIdx, 2);
    EXPECT_FALSE(Confirmable()) << "choosing the alchemist again changes nothing";
    EXPECT_TRUE(Selected(2));
    EXPECT_FALSE(ElfSelDialog::Ins->ConsumptionBtn->activeSelf());
    // The card shows the attribute on the elf's main land and the day's bonus flag.
    const ElfInfo& pip = *GameData::Player->ElfDic.at(1);
    ElfPropertyArgs onMain;
    onMain.land = pip.Cfg->sort1();
    // The expected number is worked out from the elf itself, so the test does not depend on
    // particular table values.
    EXPECT_EQ(Card(2)->text_atrText->text, std::to_string(pip.ElfPanelShowProperty(3, onMain)));
    EXPECT_TRUE(Card(2)->tran_upFlag->gameObject()->activeSelf()) << "grassland is the land of the day";
    EXPECT_FALSE(Card(1)->tran_upFlag->gameObject()->activeSelf());
    // The figure shows the alchemist; equal values show one number and the mark.
    ASSERT_NE(Widget(), nullptr);
    EXPECT_EQ(Widget()->elf->paramArr->showType, ElfShowItem::Normal);
    EXPECT_TRUE(Widget()->attrCom->sameFlag->activeSelf());
    EXPECT_FALSE(Widget()->attrCom->arrow->gameObject()->activeSelf());

    // Moving to another card makes the choice differ from the alchemist and enables the button;
    // going back to card 2 disables it again.
    ASSERT_TRUE(Card(1)->listener_clicker->Click());
    EXPECT_EQ(H()->curSelElfIdx, 1);
    EXPECT_TRUE(Confirmable());
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(2));
    ASSERT_TRUE(Card(2)->listener_clicker->Click());
    EXPECT_FALSE(Confirmable());

    // A dimmer tap keeps the picker open.
    ElfSelDialog::Ins->OnBgClick();
    // Long enough for a close to have shown, had the tap started one.
    Seconds(0.5);
    EXPECT_EQ(ElfSelDialog::Ins->ViewState, BaseView::Show);
    // The callback was registered under this test object, so it is removed before that object goes
    // away.
    GameData::Player->ElfDic.at(2)->UnRegisterElfInWorkCall(this);
}

TEST_F(AlchemistPickerTest, UnchoosingTheAlchemistThroughItsFigureAndConfirmingRemovesIt) {
    OpenAlchemy();
    OpenPicker();
    ASSERT_NE(Widget(), nullptr);
    ASSERT_TRUE(Widget()->elf->clicker->Click());
    // No selection differs from the current alchemist, so it counts as a change that can be
    // confirmed.
    EXPECT_EQ(H()->curSelElfIdx, std::nullopt);
    EXPECT_TRUE(Confirmable()) << "confirming now removes the alchemist";
    EXPECT_EQ(Widget()->elf->paramArr->showType, ElfShowItem::Cucoloris);
    EXPECT_EQ(Widget()->attrCom->num1->text, "0");

    // From here on only new requests count, so the expected single one must come from the confirm
    // button.
    NewRequests();
    ASSERT_TRUE(ElfSelDialog::Ins->confirmBtn->Click());
    EXPECT_EQ(Sent(Enum::Opcode::C2G_AlchemySelectElf), 1);
    // Key 0 stands for no elf; it is also what protobuf reports for a field that was not set.
    EXPECT_EQ(LastRequest<Veltara::C2G_AlchemySelectElf>().alchemyelfkey(), 0u);
    EXPECT_EQ(ElfSelDialog::Ins->ViewState, BaseView::Show) << "open until the reply";

    // The alchemy block comes without selectedElfKey, and that clears the alchemist.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemySelectElf>("changeData { alchemyChange { alchemy { } } }")));
    Seconds(0.6);
    EXPECT_NE(ElfSelDialog::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(GameData::Player->AlchemyElf(), nullptr);
    EXPECT_EQ(W().elfImg->sprite, W().emptyElfPath + ".png");
    EXPECT_FALSE(W().upFlag->activeSelf());
    // A second reply finds the picker closed and closes nothing.
    log.Clear();
    // The reply still changes the player's data and the picture with no picker open; only the
    // closing is left out.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemySelectElf>("changeData { alchemyChange { alchemy { selectedElfKey: 3 } } }")));
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(GameData::Player->AlchemyElfKey, 3u);
    EXPECT_EQ(W().elfImg->sprite, "sprite/common/elf/head/70401.png") << "the picture follows the change";
}

TEST_F(AlchemistPickerTest, WithoutAlchemistNothingIsPreselectedUntilACardIsChosen) {
    // The data leaves out the alchemist, so neither index has a value.
    OpenAlchemy(Books() + Elves());
    OpenPicker();
    EXPECT_EQ(H()->curAlchemyElfIdx, std::nullopt);
    // With no alchemist and no choice there is nothing to change, unlike the unchosen alchemist
    // above.
    EXPECT_FALSE(Confirmable());
    ASSERT_TRUE(Card(1)->listener_clicker->Click());
    EXPECT_TRUE(Confirmable());
    NewRequests();
    ASSERT_TRUE(ElfSelDialog::Ins->confirmBtn->Click());
    // The request carries the elf's key, taken from the list at the chosen position, not the
    // position itself.
    EXPECT_EQ(LastRequest<Veltara::C2G_AlchemySelectElf>().alchemyelfkey(), ElfSelDialog::Ins->ElfList[0]);
}

TEST_F(AlchemistPickerTest, TheComparisonPlacesItsValuesByWhichIsHigher) {
    OpenAlchemy();
    OpenPicker();
    AttrCom& com = *Widget()->attrCom;
    struct Case {
        std::optional<std::int64_t> current, candidate;
        bool two, same;
        double y1, y2, arrowY, arrowScale;
    };
    // The higher value stands at 256 and the lower at 100. For 8 against 16 the candidate is on
    // top and the arrow keeps its scale; for 16 against 8 it is flipped to -1. A missing current
    // value equals a candidate of 0, but two missing values do not show the mark.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, false, 150, 0, 0, 0},
        {8, 8, false, true, 150, 0, 0, 0},
        {std::nullopt, 0, false, true, 150, 0, 0, 0},
        {8, 16, true, false, 100, 256, 163, 1},
        {16, 8, true, false, 256, 100, 190, -1},
    };
    for (const Case& c : cases) {
        // -1 marks a missing value in the trace, so it can be told from a real 0.
        SCOPED_TRACE(std::to_string(c.current.value_or(-1)) + " vs " + std::to_string(c.candidate.value_or(-1)));
        // The same component is used for all cases, so each call also has to undo the layout of
        // the one before.
        com.AttrComInit(c.current, c.candidate);
        EXPECT_EQ(com.alchemy2->gameObject()->activeSelf(), c.two);
        EXPECT_EQ(com.arrow->gameObject()->activeSelf(), c.two);
        EXPECT_EQ(com.sameFlag->activeSelf(), c.same);
        EXPECT_EQ(com.alchemy1->anchoredPosition.y, c.y1);
        EXPECT_EQ(com.num1->text, std::to_string(c.current.value_or(0)));
        // With a single number the second value and the arrow are hidden; the zeros in those rows
        // are never compared.
        if (!c.two) continue;
        EXPECT_EQ(com.alchemy2->anchoredPosition.y, c.y2);
        EXPECT_EQ(com.arrow->gameObject()->transform()->anchoredPosition.y, c.arrowY);
        EXPECT_EQ(com.arrow->gameObject()->transform()->localScale.y, c.arrowScale);
        EXPECT_EQ(com.num2->text, std::to_string(*c.candidate));
    }
}

}  // namespace
}  // namespace layer::metallurgytest
