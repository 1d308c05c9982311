// The achievements page of the handbook: which achievements are listed and in
// what order, what a cell shows, the reward preview, and a claim with its answer.
#include <gtest/gtest.h>

#include "cfg_msg/achievement.pb.h"
#include "client/handbook.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "util/tavu/VeltaraTool.h"
#include "host/Pyrell/LoginHelper.h"
#include "system/ClientDataStruct/AchievementInfo.h"
#include "system/ComController/ConditionController.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"
#include "system/CommonView/ItemsDisplayDialog.h"
#include "system/Handbook/HandbookController.h"
#include "system/Handbook/HandbookDialog.h"
#include "system/Handbook/Item/HandbookAchievementItem.h"
#include "system/Handbook/Panel/HandbookAchievementPanel.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::lobbytest {
namespace {

namespace Ht = Enum::HandbookType;
namespace HC = HandbookController;
using Enum::Opcode;

// "id:state:value" entries of the achievement data.
std::string Achievements(std::initializer_list<std::array<int, 3>> entries) {
    // Writes one map entry for each triple. For example {6, kOngoing, 3} becomes key 6 with the
    // ongoing state and the value 3. Ids that are not named are simply not in the player's data.
    std::string text = "achievements {";
    for (const auto& [id, state, value] : entries)
        text += " achievementsMap { key: " + std::to_string(id) + " value { state: " + std::to_string(state) +
                " value: " + std::to_string(value) + " } }";
    return text + " }\n";
}
constexpr int kOngoing = Enum::AchievementState::AsOngoing;
constexpr int kDone = Enum::AchievementState::AsCompleted;

// Loads achievements into a fresh lobby and reads them back at two levels: Listed gives the ids
// the controller chose, Cell gives what the page drew for them. Cell numbers start at 1.
class AchievementTest : public LobbyFixture {
protected:
    // The data has to be in the player before the jump, because the handbook builds its list when
    // it opens.
    void Open(const std::string& achievements) {
        EnterLobby(EnterText(achievements));
        JumpController::JumpToFunc(Enum::FunctionType::FtHandbook);
        Seconds(0.5);
        ASSERT_NE(HandbookDialog::Ins, nullptr);
    }
    // The handbook opens on another page, and a page has no cells until it is first shown, so this
    // must come before Page or Cell is read.
    void ToPage() { ASSERT_TRUE(HandbookDialog::Ins->btn_attainment->Click()); }
    static HandbookAchievementPanel* Page() {
        return Tavu::BoundOn<HandbookAchievementPanel>(HandbookDialog::Ins->ShowNodeArr[Ht::HtAttainment - 1].get());
    }
    static HandbookAchievementItem* Cell(int idx) {
        return dynamic_cast<HandbookAchievementItem*>(Page()->scrollview->ShownCell(idx - 1));
    }
    // An unset list and an empty one look the same here; a test that must tell them apart asks
    // HC::Achievements itself.
    static std::vector<std::int32_t> Listed() { return HC::Achievements.value_or(std::vector<std::int32_t>{}); }
    static std::size_t SentOf(Opcode op) {
        std::size_t n = 0;
        for (const auto& m : Pyrell::LoginHelper::SentMessages()) n += m.opcode == Enum::OpcodeNumber(op);
        return n;
    }
    // Accepts null, as a dialog that was not opened may have no instance.
    static bool Shown(const AniView* view) { return view && view->ViewState == BaseView::Show; }
};

TEST_F(AchievementTest, TheVisibleAchievementsSortByStateFactorThenId) {
    // 4 ongoing with a successor (4), 6 ongoing last (60), 7 completed last
    // (700), 3 completed last (300), 5 behind the ongoing 4 (not listed), 1
    // and 2 completed with successors (not listed).
    Open(Achievements({{7, kDone, 10}, {6, kOngoing, 0}, {5, kOngoing, 0}, {4, kOngoing, 2}, {3, kDone, 50},
                       {2, kDone, 20}, {1, kDone, 5}}));
    // The factors in ascending order are 4, 60, 300 and 700, which puts the ongoing entries before
    // the completed ones and an ongoing last step behind an ongoing earlier one.
    EXPECT_EQ(Listed(), (std::vector<std::int32_t>{4, 6, 3, 7}));
    // Counts 1, 2, 3 and 7. The finished steps 1 and 2 are counted although their successors have
    // taken their place in the list.
    EXPECT_EQ(HC::AchievementCompletedCount, 4);
    ToPage();
    EXPECT_EQ(Page()->scrollview->ItemCount(), 4);
    EXPECT_EQ(Page()->text_curCol->text, "4");
    EXPECT_EQ(Page()->text_totalCol->text, "/7") << "every achievement row";
}

TEST_F(AchievementTest, AChainShowsOneStepAtATimeAsItMovesThroughItsStates) {
    // Chain 1 -> 2 -> 3, all ongoing, then completed one by one.
    Open(Achievements({{1, kOngoing, 0}, {2, kOngoing, 0}, {3, kOngoing, 0}}));
    EXPECT_EQ(Listed(), (std::vector<std::int32_t>{1}));
    // Each pair is the step to complete and the list expected afterwards. Step 3 has no successor,
    // so it stays listed once completed.
    const std::vector<std::pair<int, std::vector<std::int32_t>>> steps = {{1, {2}}, {2, {3}}, {3, {3}}};
    for (const auto& [completed, listed] : steps) {
        Change("achievementsChange { achievementsMap { key: " + std::to_string(completed) +
               " value { state: 2 value: 99 } } }");
        // A plain data change is applied here without a claim, so the test asks for the new list
        // itself.
        HC::AchievementSort();
        EXPECT_EQ(Listed(), listed) << "after " << completed;
    }
    EXPECT_EQ(GameData::Player->AchievementDic.at(3)->SortNumber(), 300);
    EXPECT_EQ(HC::AchievementCompletedCount, 3);
}

// Covers the three looks of a cell. Entry 7 has passed its target: the text keeps the real 12/10
// while the bar stops at 1.
TEST_F(AchievementTest, ACellShowsProgressTheBonusStateAndTheCondition) {
    // 6 at 3 of 10, 7 at 12 of 10, 3 completed.
    Open(Achievements({{6, kOngoing, 3}, {7, kOngoing, 12}, {3, kDone, 50}, {1, kDone, 5}, {2, kDone, 20}}));
    ToPage();
    ASSERT_EQ(Listed(), (std::vector<std::int32_t>{6, 7, 3}));
    HandbookAchievementItem* doing = Cell(1);
    HandbookAchievementItem* claimable = Cell(2);
    HandbookAchievementItem* done = Cell(3);
    ASSERT_TRUE(doing && claimable && done);
    EXPECT_EQ(doing->text_progress->text, "3/10");
    EXPECT_DOUBLE_EQ(doing->progress->value, 0.3);
    EXPECT_EQ(doing->img_bonus->sprite, "sprite/handbook/achievement/bonus_normal.png");
    EXPECT_FALSE(doing->canget->activeSelf());
    EXPECT_FALSE(doing->t_fix->activeSelf());
    EXPECT_EQ(doing->text_title->text, "Alchemist");
    EXPECT_EQ(doing->image->sprite, "sprite/handbook/achievement/6.png");
    EXPECT_EQ(doing->img_fx->sprite, doing->image->sprite);
    const auto& cond = GetIns<ConditionController>()->GetCond(107);
    // The description is optional, and the fallback makes a missing one equal to the empty text a
    // cell shows.
    EXPECT_EQ(doing->text_condition->text, cond.Desc(10, 0).value_or(""));

    EXPECT_EQ(claimable->text_progress->text, "12/10");
    EXPECT_DOUBLE_EQ(claimable->progress->value, 1);
    EXPECT_TRUE(claimable->canget->activeSelf());
    EXPECT_TRUE(claimable->t_fix->activeSelf());
    EXPECT_EQ(claimable->img_bonus->sprite, "sprite/handbook/achievement/bonus_award.png");

    EXPECT_TRUE(done->node_done->activeSelf());
    EXPECT_FALSE(done->node_doing->activeSelf());
    // The bar of a completed cell is left at 0, not full; it does not matter to the player because
    // node_doing is hidden.
    EXPECT_DOUBLE_EQ(done->progress->value, 0);
    EXPECT_FALSE(done->btn_bonus->touchEnabled);
    // Bypasses the disabled button to show that the handler has its own check and sends no request
    // for a completed entry.
    done->OnBtnBonus();  // a tap the button would not take
    EXPECT_EQ(SentOf(Opcode::C2G_AchievementAward), 0u);
}

// The row is changed between entering and opening, so the steps of Open are written out here.
TEST_F(AchievementTest, ATargetOfZeroIsAFullBarAndAMissingConditionLeavesOnlyItsTextEmpty) {
    EnterLobby(EnterText(Achievements({{6, kOngoing, 0}})));
    // The configuration is shared and handed out as const, hence the cast and the copy that is put
    // back below.
    auto* row = const_cast<cfg_gen::achievement_row*>(_cfg.get_achievement(6));
    const auto saved = *row;
    row->set_condition_parm1(0);
    row->set_achievement_condition(999);
    JumpController::JumpToFunc(Enum::FunctionType::FtHandbook);
    Seconds(0.5);
    log.Clear();
    ToPage();
    HandbookAchievementItem* cell = Cell(1);
    *row = saved;
    // The row is restored before the first ASSERT, because a failing ASSERT returns at once and
    // would leave the changed row to later tests.
    ASSERT_NE(cell, nullptr);
    // 0 of 0 would be a division by zero; it is treated as a reached target instead.
    EXPECT_DOUBLE_EQ(cell->progress->value, 1);
    EXPECT_EQ(cell->text_progress->text, "0/0");
    EXPECT_EQ(cell->text_condition->text, "");
    EXPECT_EQ(cell->text_title->text, "Alchemist") << "the rest is filled";
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Error, "HandbookAchievementItem.ScrollCellIndex: no condition 999 for achievement 6"));
}

TEST_F(AchievementTest, ThePreviewListsEveryRewardItemUnderItsTitle) {
    Open(Achievements({{6, kOngoing, 3}}));
    ToPage();
    // At 3 of 10 there is nothing to claim, so the same button opens the preview and sends no
    // request.
    Cell(1)->btn_bonus->Click();
    Seconds(0.5);
    ItemsDisplayDialog* preview = ItemsDisplayDialog::Ins;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->text_title->text, "奖励预览");
    EXPECT_EQ(preview->ItemDic, VeltaraTool::RandomDropShowDic(206));
    EXPECT_EQ(SentOf(Opcode::C2G_AchievementAward), 0u);
}

TEST_F(AchievementTest, AClaimSendsItsIdAndTheAnswerRebuildsTheListAndShowsTheGains) {
    Open(Achievements({{1, kOngoing, 7}, {2, kOngoing, 0}, {6, kOngoing, 3}}));
    ToPage();
    ASSERT_EQ(Listed(), (std::vector<std::int32_t>{1, 6}));
    // Whether the cell can be claimed decides what its button does, so this is checked before the
    // tap.
    ASSERT_TRUE(Cell(1)->isAward);
    ASSERT_TRUE(Cell(1)->btn_bonus->Click());
    EXPECT_EQ(LastRequest<Veltara::C2G_AchievementAward>().cfgid(), 1);

    // An error answer changes nothing: the cell stays claimable.
    Deliver(Parse<Veltara::G2C_AchievementAward>("error { code: 2 }"));
    EXPECT_TRUE(Cell(1)->isAward);

    // Scrolls away from the top first; otherwise the later check for the top would pass even if
    // the answer did not move the grid.
    Page()->scrollview->SetVerticalNormalizedPosition(0.2);
    // The answer carries both the completed step and the item gained. The first moves the chain
    // from 1 to 2, the second fills the shelf dialog with item 501.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AchievementAward>(
        "changeData { achievementsChange { achievementsMap { key: 1 value { state: 2 value: 7 } } }"
        " itemsChange { itemsMap { key: 501 value { cfgId: 501 num: 10 } } } }")));
    EXPECT_EQ(Listed(), (std::vector<std::int32_t>{2, 6})) << "the chain moved on";
    EXPECT_EQ(Page()->text_curCol->text, "1");
    EXPECT_EQ(Page()->scrollview->normalizedPosition().y, 1) << "back at the top";
    // The same first cell now shows step 2, so it was filled again and not just kept.
    EXPECT_EQ(Cell(1)->text_title->text, "Explorer II");
    Seconds(0.5);
    ASSERT_TRUE(Shown(ItemDisplayShelfDialog::Ins));
    ASSERT_EQ(ItemDisplayShelfDialog::Ins->itemList.size(), 1u);
    EXPECT_EQ(ItemDisplayShelfDialog::Ins->itemList[0].itemId, 501);
}

TEST_F(AchievementTest, AClaimAnsweredAfterTheDialogWentStillChangesThePlayer) {
    Open(Achievements({{6, kOngoing, 12}}));
    ToPage();
    ASSERT_TRUE(Cell(1)->btn_bonus->Click());
    UIManager::Ins->CloseDialog<HandbookDialog>();
    // Leaves time for the close to finish, so that the answer arrives when the view is gone.
    Seconds(1);
    ASSERT_TRUE(HandbookDialog::Ins == nullptr || HandbookDialog::Ins->ViewState != BaseView::Show);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AchievementAward>(
        "changeData { achievementsChange { achievementsMap { key: 6 value { state: 2 value: 12 } } } }")));
    // The player's data must take the answer whether or not a dialog is there to show it; the
    // view's list stays unset and is not rebuilt.
    EXPECT_TRUE(GameData::Player->AchievementDic.at(6)->IsCompleted());
    EXPECT_FALSE(HC::Achievements.has_value()) << "nothing of the view";
}

}  // namespace
}  // namespace layer::lobbytest
