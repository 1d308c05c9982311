// The handbook dialog: its tabs, the list pages with their locked and new
// entries, the detail views, the elf evolution arrows, and the seen new marks
// reported on leaving.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "client/handbook.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/DialogBg.h"
#include "system/ClientDataStruct/HandbookItemData.h"
#include "system/Data/GameDefineData.h"
#include "system/Handbook/Detail/HandbookMaterialDetail.h"
#include "system/Handbook/Detail/HandbookProductDetail.h"
#include "system/Handbook/HandbookController.h"
#include "system/Handbook/HandbookDialog.h"
#include "system/Handbook/Item/HandbookItem.h"
#include "system/Handbook/Item/HandbookPlantGrow.h"
#include "system/Handbook/Panel/HandbookPanel.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::lobbytest {
namespace {

namespace Ht = Enum::HandbookType;
namespace HC = HandbookController;
using Enum::Opcode;

// Materials 10001 (new), 10002 (new), 10003; plants 20001 (a seed plant) and
// 20003; products 60001 (known, perfect refining in use) and 60002 (unknown
// formula); elves 70101 and 70102 (new), 70103 locked.
std::string BookEnter(const std::string& extra = "") {
    // Puts the book and one formula into the enter text, followed by the extra part. The refining
    // in use is found by its key 7, and its materials are written with 10003 before 10001 on
    // purpose, so that the product test can tell sorting from the order of arrival.
    return EnterText(
        "handbooks {"
        " handbooksMap { key: 10001 value { isNew: true } } handbooksMap { key: 10002 value { isNew: true } }"
        " handbooksMap { key: 10003 value {} }"
        " handbooksMap { key: 20001 value {} } handbooksMap { key: 20003 value {} }"
        " handbooksMap { key: 60001 value {} } handbooksMap { key: 60002 value {} }"
        " handbooksMap { key: 70101 value {} } handbooksMap { key: 70102 value { isNew: true } } }\n"
        "formulas { formulasMap { key: 60001 value { proficiency: 10 highest: 3 useRefiningUID: 7"
        " refinings { key: 7 value { stage: 4 materials { key: 10003 value: 1 } materials { key: 10001 value: 2 } } } } } }\n" +
        extra);
}

// A cell's tilt lies in the band its position picks (by the position modulo 5).
bool InTiltBand(double z, int index0) {
    // The bands are angles in ten-thousandths of pi, and the tilt is their cosine. Cosine falls
    // from 0 to pi, so the lower angle gives the upper limit. For index 1 the band 4000 to 6000
    // allows about 0.309 down to -0.309; index 5 wraps round to the first band.
    static constexpr std::array<std::pair<int, int>, 5> kBands{{{0, 2500}, {4000, 6000}, {7500, 10000}, {2500, 4000}, {6000, 7500}}};
    const auto [lo, hi] = kBands[index0 % 5];
    // The small margin keeps values at the very edge of a band from failing through rounding.
    return z <= std::cos(std::numbers::pi * lo / 10000) + 1e-12 && z >= std::cos(std::numbers::pi * hi / 10000) - 1e-12;
}

// Opens the handbook with a known book and reaches its pages by type and its cells by number, both
// counted from 1. Tab and OpenEntry add a frame after the click, because a page or detail shown
// for the first time is filled in its first start.
class HandbookTest : public LobbyFixture {
protected:
    // The sound manager is one shared instance, so effects from an earlier test would otherwise
    // still be recorded.
    void SetUp() override {
        LobbyFixture::SetUp();
        Veltara::SoundManager::Instance().Reset();
    }
    void Open(const std::string& enter = BookEnter()) {
        EnterLobby(enter);
        // Entering the lobby may have played something; clearing again makes the first recorded
        // effect the handbook's own.
        Veltara::SoundManager::Instance().Reset();
        JumpController::JumpToFunc(Enum::FunctionType::FtHandbook);
        Seconds(0.5);
        ASSERT_NE(HandbookDialog::Ins, nullptr);
        ASSERT_EQ(HandbookDialog::Ins->ViewState, BaseView::Show);
    }
    static Tavu::GameObject* PageNode(std::int32_t type) { return HandbookDialog::Ins->ShowNodeArr[type - 1].get(); }
    static HandbookPanel* Page(std::int32_t type) { return Tavu::BoundOn<HandbookPanel>(PageNode(type)); }
    // Null when the page has no grid or the grid shows no such cell, so callers check it where the
    // cell is in question.
    static HandbookItem* Cell(std::int32_t type, int num) {
        auto* grid = Page(type)->scrollview.get();
        return grid ? dynamic_cast<HandbookItem*>(grid->ShownCell(num - 1)) : nullptr;
    }
    template <typename D>
    static D* Detail(std::int32_t type) {
        return Tavu::BoundOn<D>(Page(type)->panel_detail.get());
    }
    static bool On(const Tavu::Ref<Tavu::GameObject>& node) { return node && node->activeInHierarchy(); }
    static void Tab(std::int32_t type) {
        // Listed in the order of the type numbers, so that type - 1 picks the button.
        const std::array<Tavu::Ref<Tavu::UIEventListener>, 5> tabs{
            HandbookDialog::Ins->btn_material, HandbookDialog::Ins->btn_plant, HandbookDialog::Ins->btn_product,
            HandbookDialog::Ins->btn_elf, HandbookDialog::Ins->btn_attainment};
        ASSERT_TRUE(tabs[type - 1]->Click());
        Frames(1);  // the page's first start
    }
    // Opens an unlocked entry's detail and lets its first start fill it.
    static void OpenEntry(std::int32_t type, int num) {
        ASSERT_TRUE(Cell(type, num)->btn_frame->Click());
        Frames(1);
    }
    static std::vector<std::string> Effects() {
        std::vector<std::string> out;
        for (const auto& e : Veltara::SoundManager::Instance().effects) out.push_back(e.path);
        return out;
    }
    // Counts the messages sent so far in the test, not since the last call; a second report would
    // raise the number to 2.
    static std::size_t SentOf(Opcode op) {
        std::size_t n = 0;
        for (const auto& m : Pyrell::LoginHelper::SentMessages()) n += m.opcode == Enum::OpcodeNumber(op);
        return n;
    }
    // Reads the flag in the data, not the mark on the cell; the two differ between seeing an entry
    // and the server's answer. A locked entry and an unset flag both count as not new.
    static bool EntryNew(std::int32_t type, int num) {
        const HandbookItemData* entry = HC::UnlockedEntry(type, num);
        return entry && entry->IsNew.value_or(false);
    }
};

TEST_F(HandbookTest, OpensOnTheElfPageAndOnlyAnotherTabSwitchesWithItsSound) {
    Open();
    EXPECT_EQ(HC::ShowType, Ht::HtElf);
    EXPECT_EQ(Effects(), (Lines{"sounds/book.wav"}));
    // One pass over the five types checks that the elf page alone is active and that the buttons'
    // animators agree with it.
    for (int type = 1; type <= 5; ++type) {
        EXPECT_EQ(PageNode(type)->activeSelf(), type == Ht::HtElf) << type;
        EXPECT_EQ(HandbookDialog::Ins->BtnAniArr[type - 1]->CurrentState(),
                  type == Ht::HtElf ? "shubendonghua1" : "shubendonghua2")
            << type;
    }
    // The shown tab's tip is hidden; the others show where something is new.
    const auto& tips = HandbookDialog::Ins->TipsArr;
    EXPECT_FALSE(tips[Ht::HtElf - 1]->activeSelf());
    EXPECT_TRUE(tips[Ht::HtMaterial - 1]->activeSelf());
    EXPECT_FALSE(tips[Ht::HtPlant - 1]->activeSelf());
    // A page not shown yet has not woken: it has no cells.
    EXPECT_EQ(Page(Ht::HtMaterial)->scrollview->ItemCount(), 0);

    Tab(Ht::HtElf);
    EXPECT_EQ(Effects().size(), 1u) << "the tab already shown does nothing";
    Tab(Ht::HtMaterial);
    // The second entry comes from the switch to the materials; the tap on the elf tab added none.
    EXPECT_EQ(Effects(), (Lines{"sounds/book.wav", "sounds/book.wav"}));
    EXPECT_EQ(Page(Ht::HtMaterial)->scrollview->listId, Ht::HtMaterial) << "the page took its type when first shown";
    // The tips swap on a switch: the elf tip was hidden while its page was shown, and appears once
    // the page is left with 70102 still new.
    EXPECT_TRUE(tips[Ht::HtElf - 1]->activeSelf()) << "70102 is new";
    EXPECT_FALSE(tips[Ht::HtMaterial - 1]->activeSelf());
}

TEST_F(HandbookTest, TabsTakeNoTapDuringTheOpenClipAndTheDimmerServesTheDialog) {
    EnterLobby(BookEnter());
    JumpController::JumpToFunc(Enum::FunctionType::FtHandbook);
    ASSERT_NE(HandbookDialog::Ins, nullptr);
    // No time passes between the jump and this tap, so it falls into the opening. Its result is
    // not asserted; the unchanged page type shows that it had no effect.
    HandbookDialog::Ins->btn_material->Click();
    EXPECT_EQ(HC::ShowType, Ht::HtElf) << "ignored while the dialog opens";
    Seconds(0.5);
    ASSERT_NE(DialogBg::Ins, nullptr);
    ASSERT_NE(DialogBg::Ins->CurBg, nullptr);
    // The dimmer keeps its client as a DimmerClient, so the dialog is cast to that base to compare
    // like with like.
    EXPECT_EQ(DialogBg::Ins->CurBg->ChainDialog, static_cast<DimmerClient*>(HandbookDialog::Ins));
    // Called directly, and then given time, so that a close begun by the tap would show up in the
    // state.
    HandbookDialog::Ins->OnBgClick();  // a tap on the dimmer closes nothing
    Seconds(0.5);
    EXPECT_EQ(HandbookDialog::Ins->ViewState, BaseView::Show);
    ASSERT_TRUE(HandbookDialog::Ins->btn_material->Click());
    EXPECT_EQ(HC::ShowType, Ht::HtMaterial);
}

TEST_F(HandbookTest, APageWithMostEntriesLockedCountsAndTiltsEveryCell) {
    Open();
    Tab(Ht::HtMaterial);
    HandbookPanel* page = Page(Ht::HtMaterial);
    const int total = HC::CatalogueCount(Ht::HtMaterial);
    ASSERT_EQ(total, 17);
    EXPECT_EQ(page->scrollview->ItemCount(), total);
    EXPECT_EQ(page->text_curCol->text, "3");
    EXPECT_EQ(page->text_totalCol->text, "/17");
    // Counts the cells whose lock button is active. With 3 of the 17 entries unlocked, 14 must
    // remain.
    int locked = 0;
    for (int num = 1; num <= total; ++num) {
        HandbookItem* cell = Cell(Ht::HtMaterial, num);
        ASSERT_NE(cell, nullptr) << num;
        EXPECT_EQ(cell->idx, num);
        // A cell has one number label for the locked look and one for the normal look, and the
        // check takes whichever is filled.
        EXPECT_EQ(cell->text_id_l->text.empty() ? cell->text_id_n->text : cell->text_id_l->text, "No." + std::to_string(num));
        EXPECT_TRUE(InTiltBand(cell->transform->localEulerAngles.z, num - 1)) << num;
        locked += cell->btn_lock->gameObject()->activeSelf();
    }
    EXPECT_EQ(locked, 14);
    // A refill tilts the cell anew, by its position's band.
    Cell(Ht::HtMaterial, 3)->transform->localEulerAngles.z = 5;
    // The 5 set above can be no cosine, so passing proves a new tilt. Index 2 is number 3, whose
    // band runs from about -0.707 to -1.
    page->scrollview->RefreshItemByItemIndex(2);
    EXPECT_TRUE(InTiltBand(Cell(Ht::HtMaterial, 3)->transform->localEulerAngles.z, 2));
    HandbookItem* first = Cell(Ht::HtMaterial, 1);
    EXPECT_TRUE(first->node_normal->activeSelf());
    EXPECT_EQ(first->text_name->text, HC::CatalogueEntry(Ht::HtMaterial, 1)->Name);
    EXPECT_TRUE(first->newMark->activeSelf());
    EXPECT_FALSE(Cell(Ht::HtMaterial, 3)->newMark->activeSelf());

    // A locked cell shakes and opens nothing.
    HandbookItem* lockedCell = Cell(Ht::HtMaterial, 9);
    // The animator is off until the cell is tapped, so the shake does not play by itself when the
    // page appears.
    EXPECT_FALSE(lockedCell->ani_lock->enabled()) << "disabled whenever the cell is enabled";
    ASSERT_TRUE(lockedCell->btn_lock->Click());
    EXPECT_TRUE(lockedCell->ani_lock->enabled());
    EXPECT_EQ(lockedCell->ani_lock->played.back(), "lock_huangdong");
    EXPECT_FALSE(page->panel_detail->activeSelf());
    // No number was chosen, which means the locked tap did not even begin to open a detail.
    EXPECT_FALSE(HC::ShowNumber.has_value());
}

// Follows the new mark of entry 10001 through its life: hidden in the list once seen, recorded
// once for the report, sent on leaving, and cleared in the data when the answer arrives.
TEST_F(HandbookTest, ANewEntryOpenedTwiceIsReportedOnceAndTheDialogClosesOnTheAnswer) {
    Open();
    Tab(Ht::HtMaterial);
    HandbookPanel* page = Page(Ht::HtMaterial);
    OpenEntry(Ht::HtMaterial, 1);
    EXPECT_EQ(HC::ShowNumber, 1);
    EXPECT_TRUE(page->panel_detail->activeSelf());
    EXPECT_FALSE(page->panel_list->activeSelf());
    auto* detail = Detail<HandbookMaterialDetail>(Ht::HtMaterial);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->text_num->text, "No.1");
    EXPECT_EQ(detail->text_name->text, HC::CatalogueEntry(Ht::HtMaterial, 1)->Name);

    // Back to the list: the mark is gone and the grid is at its top.
    page->scrollview->SetVerticalNormalizedPosition(0.3);
    ASSERT_TRUE(detail->btn_tolist->Click());
    EXPECT_TRUE(page->panel_list->activeSelf());
    // The mark goes as soon as the entry has been seen, although the data still calls the entry
    // new until the answer.
    EXPECT_FALSE(Cell(Ht::HtMaterial, 1)->newMark->activeSelf());
    ASSERT_TRUE(page->scrollview->lastMove.has_value());
    // The return to the list moves the grid to the entry last shown, number 1 at index 0, which
    // undoes the scroll made above.
    EXPECT_EQ(page->scrollview->lastMove->index0, 0);
    EXPECT_EQ(page->scrollview->normalizedPosition().y, 1);
    EXPECT_EQ(page->scrollbar->value(), 1) << "the bar follows the grid";

    // The data still says new at this point, so the second visit could record the entry again; the
    // set must still hold one.
    OpenEntry(Ht::HtMaterial, 1);
    ASSERT_TRUE(detail->btn_tolist->Click());
    ASSERT_TRUE(HC::DelNew.has_value());
    EXPECT_EQ(HC::DelNew->at(Ht::HtMaterial).size(), 1u);

    ASSERT_TRUE(HandbookDialog::Ins->btn_back->Click());
    EXPECT_EQ(SentOf(Opcode::C2G_HandbookDelNew), 1u);
    const auto report = LastRequest<Veltara::C2G_HandbookDelNew>();
    // The report carries the book id 10001, not the number 1 under which the page shows the entry.
    EXPECT_EQ(std::vector<std::int32_t>(report.delnewitems().begin(), report.delnewitems().end()),
              (std::vector<std::int32_t>{10001}));
    // The record is emptied when the report is sent, not when it is answered, so a second tap on
    // back would have nothing left to report.
    EXPECT_FALSE(HC::DelNew.has_value());
    Seconds(0.5);
    EXPECT_EQ(HandbookDialog::Ins->ViewState, BaseView::Show) << "open until the answer";
    EXPECT_TRUE(EntryNew(Ht::HtMaterial, 1));

    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_HandbookDelNew>("delNewItems: 10001")));
    Seconds(0.5);
    EXPECT_TRUE(HandbookDialog::Ins == nullptr || HandbookDialog::Ins->ViewState != BaseView::Show);
    EXPECT_FALSE(EntryNew(Ht::HtMaterial, 1));
    // Number 2 was not opened, so its flag must survive an answer that names only 10001.
    EXPECT_TRUE(EntryNew(Ht::HtMaterial, 2));
    EXPECT_FALSE(HC::ShowType.has_value()) << "the fields live for one opening";
}

TEST_F(HandbookTest, BackClosesAtOnceWithNothingSeenOrAfterAnErrorAnswer) {
    Open();
    // Nothing new was seen, so there is nothing to report and back closes without waiting for a
    // server.
    ASSERT_TRUE(HandbookDialog::Ins->btn_back->Click());
    Seconds(0.5);
    EXPECT_EQ(SentOf(Opcode::C2G_HandbookDelNew), 0u);
    EXPECT_NE(HandbookDialog::Ins ? HandbookDialog::Ins->ViewState : BaseView::Empty, BaseView::Show);

    JumpController::JumpToFunc(Enum::FunctionType::FtHandbook);
    Seconds(0.5);
    Tab(Ht::HtMaterial);
    OpenEntry(Ht::HtMaterial, 2);
    ASSERT_TRUE(HandbookDialog::Ins->btn_back->Click());
    ASSERT_EQ(SentOf(Opcode::C2G_HandbookDelNew), 1u);
    // The error answer also names 10002, which shows that the ids in it are ignored as a whole
    // once an error is set.
    Deliver(Parse<Veltara::G2C_HandbookDelNew>("error { code: 2 } delNewItems: 10002"));
    Seconds(0.5);
    EXPECT_EQ(HandbookDialog::Ins->ViewState, BaseView::Show) << "an error answer runs no handler";
    EXPECT_TRUE(EntryNew(Ht::HtMaterial, 2));
    ASSERT_TRUE(HandbookDialog::Ins->btn_back->Click());
    Seconds(0.5);
    // Sending had already emptied the record, so this back finds nothing to report and closes. The
    // failed report is not sent again, and the entry stays new.
    EXPECT_EQ(SentOf(Opcode::C2G_HandbookDelNew), 1u) << "nothing pending: the next back closes";
    EXPECT_NE(HandbookDialog::Ins ? HandbookDialog::Ins->ViewState : BaseView::Empty, BaseView::Show);
}

TEST_F(HandbookTest, AnAnswerNamingUnknownBookIdsAppliesTheRest) {
    Open();
    Tab(Ht::HtMaterial);
    OpenEntry(Ht::HtMaterial, 1);
    ASSERT_TRUE(HandbookDialog::Ins->btn_back->Click());
    log.Clear();
    // The unknown id stands in front, so the handler has to go on past it to reach 10001.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_HandbookDelNew>("delNewItems: [ 999999, 10001 ]")));
    EXPECT_FALSE(EntryNew(Ht::HtMaterial, 1));
    EXPECT_FALSE(Errors().empty());
    EXPECT_NE(Errors().front().find("999999"), std::string::npos) << Errors().front();
}

// Walks between the forms of one elf inside the same detail view. The arrows depend on the
// neighbouring form being present and unlocked, so each step has to set both anew.
TEST_F(HandbookTest, TheEvolutionArrowsLeadOnlyToUnlockedFormsAndRecordNoRemoval) {
    Open();
    HandbookPanel* page = Page(Ht::HtElf);
    OpenEntry(Ht::HtElf, 1);
    auto* detail = Detail<HandbookElfDetail>(Ht::HtElf);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->text_speciality->text, "草原 湖泊");
    EXPECT_EQ(detail->image->sprite, "sprite/common/elf/body/70101.png");
    EXPECT_FALSE(detail->btn_down->gameObject()->activeSelf());
    EXPECT_TRUE(detail->btn_up->gameObject()->activeSelf());
    // Next holds the number of the following form within the page, while the list in the detail is
    // keyed by the book id.
    EXPECT_EQ(detail->Next, 2);
    EXPECT_EQ(detail->scrollview->listId, 70101);

    // Up to the new 70102: its mark stays, and 70103 beyond is locked.
    ASSERT_TRUE(detail->btn_up->Click());
    EXPECT_EQ(HC::ShowNumber, 2);
    EXPECT_EQ(detail->text_num->text, "No.2");
    EXPECT_EQ(detail->scrollview->listId, 70102);
    EXPECT_TRUE(detail->btn_down->gameObject()->activeSelf());
    // 70103 exists in the catalogue but is locked, so the arrow up is hidden just as if there were
    // no further form.
    EXPECT_FALSE(detail->btn_up->gameObject()->activeSelf());
    // 70102 is new and was shown, yet arriving by arrow records nothing. Only an entry opened from
    // the list is reported as seen.
    EXPECT_FALSE(HC::DelNew.has_value());
    ASSERT_TRUE(detail->btn_down->Click());
    EXPECT_EQ(HC::ShowNumber, 1);

    // Back on the list the entry seen last is drawn again; 70102 is still new.
    ASSERT_TRUE(detail->btn_tolist->Click());
    EXPECT_TRUE(page->panel_list->activeSelf());
    // The mark is still there after the redraw, matching the missing record above.
    EXPECT_TRUE(Cell(Ht::HtElf, 2)->newMark->activeSelf());
}

TEST_F(HandbookTest, PlantStagesAndTheSmallPotOnlyForASeedPlant) {
    Open();
    Tab(Ht::HtPlant);
    OpenEntry(Ht::HtPlant, 1);
    auto* detail = Detail<HandbookPlantDetail>(Ht::HtPlant);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->text_speciality->text, "草原");
    // The stage cells are found through the group's children; their order is the order of growth,
    // so the first must carry idx 1.
    auto* group = detail->sceneObject->FindChild("grow_group");
    ASSERT_NE(group, nullptr);
    int n = 0;
    for (const auto& child : group->children()) {
        auto* grow = Tavu::BoundOn<HandbookPlantGrow>(child.get());
        ASSERT_NE(grow, nullptr);
        ++n;
        EXPECT_EQ(grow->idx, n);
        // The picture is chosen by plant and stage, for example p_2 of 20001 in the second cell.
        EXPECT_EQ(grow->img_plant->sprite, "sprite/plant/20001/p_" + std::to_string(n) + ".png");
        EXPECT_TRUE(grow->img_little_pot->activeSelf());
    }
    // One stage text per cell: the first cell's picture is the sprout, the last the ripe crop.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(Tavu::BoundOn<HandbookPlantGrow>(group->children()[0].get())->text->text, "1.Sprout");
    EXPECT_EQ(Tavu::BoundOn<HandbookPlantGrow>(group->children()[2].get())->text->text, "3.Ripe");

    // 20003 is a fruit: no pot on any stage.
    ASSERT_TRUE(detail->btn_tolist->Click());
    OpenEntry(Ht::HtPlant, 3);
    // The same three cells are used again for another plant, so a pot left on from 20001 would be
    // caught here.
    for (const auto& child : group->children())
        EXPECT_FALSE(Tavu::BoundOn<HandbookPlantGrow>(child.get())->img_little_pot->activeSelf());
}

TEST_F(HandbookTest, AKnownPerfectProductShowsItsStarsMarkAndMaterialsAnUnknownOneNothing) {
    Open();
    Tab(Ht::HtProduct);
    // The mark is drawn on the list cell too, before a detail is opened, and only for the product
    // with a perfect refining in use.
    EXPECT_TRUE(Cell(Ht::HtProduct, 1)->rt_perfect->activeSelf());
    EXPECT_FALSE(Cell(Ht::HtProduct, 2)->rt_perfect->activeSelf());
    OpenEntry(Ht::HtProduct, 1);
    auto* detail = Detail<HandbookProductDetail>(Ht::HtProduct);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->text_speciality->text.empty()) << "the rank name";
    ASSERT_EQ(detail->StarArr.size(), 5u);
    // The formula's highest of 3 lights the first three of five stars; the stage of 4 in the
    // refining does not add one.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(detail->StarArr[i]->activeSelf(), i < 3) << i;
    EXPECT_TRUE(detail->rt_perfect->activeSelf());
    ASSERT_EQ(detail->MaterialArr.size(), 4u);
    // Ascending item id, whatever order the record came in.
    EXPECT_TRUE(detail->MaterialArr[0]->node_show->activeSelf());
    // The first slot belongs to 10001 with 2 pieces and the second to 10003 with 1, the reverse of
    // the order in the enter text.
    EXPECT_EQ(detail->MaterialArr[0]->text_number->text, "2");
    EXPECT_EQ(detail->MaterialArr[1]->text_number->text, "1");
    // The recipe has two materials for four slots, and the unused ones show their empty look
    // instead of vanishing.
    EXPECT_FALSE(detail->MaterialArr[2]->node_show->activeSelf());
    EXPECT_TRUE(detail->MaterialArr[2]->node_hide->activeSelf());

    ASSERT_TRUE(detail->btn_tolist->Click());
    // Opened after the full product on purpose: the view is reused, so stars, mark and materials
    // of the first must be cleared.
    OpenEntry(Ht::HtProduct, 2);
    EXPECT_EQ(detail->text_num->text, "No.2");
    EXPECT_EQ(detail->text_speciality->text, "");
    for (const auto& star : detail->StarArr) EXPECT_FALSE(star->activeSelf());
    EXPECT_FALSE(detail->rt_perfect->activeSelf());
    for (auto* cell : detail->MaterialArr) EXPECT_TRUE(cell->node_hide->activeSelf());
}

TEST_F(HandbookTest, ANumberTheCatalogueLacksShowsAnEmptyLockedCellAndALockedDetailFillsNothing) {
    // The gap has to be made after entering and before the jump, so the steps of Open are written
    // out here.
    EnterLobby(BookEnter());
    // The store left out a bad row: number 5 of the materials has no entry.
    GameData::GameDefine->HandBookCfg.at(Ht::HtMaterial).Entries.erase(5);
    log.Clear();
    JumpController::JumpToFunc(Enum::FunctionType::FtHandbook);
    Seconds(0.5);
    Tab(Ht::HtMaterial);
    HandbookItem* gap = Cell(Ht::HtMaterial, 5);
    ASSERT_NE(gap, nullptr);
    // The gap keeps its place and number as a locked cell without a picture, so the numbers after
    // it do not shift.
    EXPECT_TRUE(gap->btn_lock->gameObject()->activeSelf());
    EXPECT_EQ(gap->image_item_l->sprite, "");
    EXPECT_EQ(gap->text_id_l->text, "No.5");
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Error, "HandbookItem.ScrollCellIndex: no handbook entry of type 1 at number 5"));
    EXPECT_TRUE(Cell(Ht::HtMaterial, 6)->btn_lock->gameObject()->activeSelf()) << "the rest is drawn";

    // A detail asked for a locked entry names it and keeps what it showed.
    OpenEntry(Ht::HtMaterial, 1);
    auto* detail = Detail<HandbookMaterialDetail>(Ht::HtMaterial);
    log.Clear();
    // A locked cell does not open a detail, so this path is reached by a direct call.
    detail->Refresh(Ht::HtMaterial, 9);
    EXPECT_EQ(Errors(), (Lines{"HandbookMaterialDetail.Refresh: no unlocked entry of type 1 at number 9"}));
    // The check for an unlocked entry comes before the first label is written; otherwise the view
    // would show a mix of two entries.
    EXPECT_EQ(detail->text_num->text, "No.1");
}

}  // namespace
}  // namespace layer::lobbytest
