/*
 * Feeds task states into the player's data and checks what the task journal makes of them: which
 * tasks are listed, in what order, on which card, and how tall the chapter cells grow. A test puts
 * the tasks in through Hold, opens the journal, then reads the controller's lists and the cells
 * the panel shows. Hold comes before the opening because the expected lists are the ones built
 * there; a change made afterwards is used to test cards that have gone stale. Clicks are followed
 * by Seconds or Frames wherever a dialog or a height needs time to settle.
 */
#include <gtest/gtest.h>

#include "cfg_msg/chapter.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/task.pb.h"
#include "client_common/player.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "system/Data/GameDefineData.h"
#include "system/Data/PlayerData.h"
#include "system/Handaccount/HandaccountBranchItem.h"
#include "system/Handaccount/HandaccountCards.h"
#include "system/Handaccount/HandaccountController.h"
#include "system/Handaccount/HandaccountDialog.h"
#include "system/Handaccount/HandaccountMainItem.h"
#include "system/Handaccount/HandaccountPageItem.h"
#include "system/Handaccount/HandaccountPanel.h"
#include "system/Items/ItemsFixture.h"
#include "system/Story/StoryDialog.h"
#include "system/Town/TipItem.h"
#include "system/ComWidget/ToggleGroup.h"
#include "system/CommonView/StuffInfoDialog.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::itemstest {
namespace {

namespace Ts = Enum::TaskState;
// Heights that the cell sizes are summed from. An expanded chapter with one ongoing card is 100 +
// 240 + 30 = 370 high; with an ongoing and a finished card it is 100 + 240 + 180 + 30 + 8 = 558,
// since the spacing lies between cards and not around them.
constexpr double kHeader = 100, kOngoing = 240, kDone = 180, kPads = 10 + 20, kSpacing = 8;
constexpr int kVillageTab = 6;  // building 86 is the sixth row

using Held = std::vector<std::tuple<int, int, int>>;  // id, state, progress

// Gives the tests 1-based access to chapters, side cards and tabs, while the lists underneath
// count from 0. The panel helpers go through HandaccountDialog::Ins, so they need an opened
// journal.
class HandaccountTest : public ItemsFixture {
protected:
    // Level 5 sits one below what task 14 waits for, which keeps that task out of its building's
    // list in the side tab test. The base set-up has to run first, because the player must exist
    // before the level is written.
    void SetUp() override {
        ItemsFixture::SetUp();
        GameData::Player->Level = 5;
    }
    // Writes the tasks as one text-format change and applies it. Entries are added or updated by
    // id and the tasks already held stay, so a second Hold can move a single task on without
    // repeating the others.
    static void Hold(const Held& tasks) {
        std::string text = "tasksChange { ";
        for (auto [id, state, value] : tasks)
            text += "addUpdata { key: " + std::to_string(id) + " value { state: " + std::to_string(state) +
                    " value: " + std::to_string(value) + " } } ";
        Change(text + "}");
    }
    // Returns void because the ASSERT macros can only be used in functions without a result. The
    // half second lets the dialog open before its instance and panel are looked up.
    static void OpenJournal() {
        UIManager::Ins->OpenDialog<HandaccountDialog>();
        Seconds(0.5);
        ASSERT_NE(HandaccountDialog::Ins, nullptr);
        ASSERT_NE(HandaccountDialog::Ins->script_panel, nullptr);
    }
    static HandaccountPanel* Panel() { return HandaccountDialog::Ins->script_panel; }
    static HandaccountMainItem* Chapter(int position) {
        return dynamic_cast<HandaccountMainItem*>(Panel()->scrollview_main->ShownCell(position - 1));
    }
    static HandaccountBranchItem* Side(int position) {
        return dynamic_cast<HandaccountBranchItem*>(Panel()->scrollview_assistant->ShownCell(position - 1));
    }
    // The tab's script is not a component itself: it hangs behind a ScriptEnvoy on the toggle's
    // object. The loop tries each envoy and returns the first table that is a HandaccountPageItem,
    // or null when none is.
    static HandaccountPageItem* Tab(int index) {
        Veltara::CusUIToggle* toggle = Panel()->tab_group->ToggleArr[static_cast<std::size_t>(index - 1)].get();
        for (const auto& c : toggle->gameObject()->components())
            if (auto* envoy = dynamic_cast<Tavu::ScriptEnvoy*>(c.get()))
                if (auto* tab = dynamic_cast<HandaccountPageItem*>(envoy->CacheTable())) return tab;
        return nullptr;
    }
    // Goes through the toggle group directly, so no click on the tab is involved.
    static void SwitchTo(int index) { Panel()->tab_group->On(index); }
    // Returns a copy of the ids in listed order. Position 1 is the latest chapter, not chapter 1,
    // because the controller's list runs backwards.
    static std::vector<std::int32_t> ChapterTasks(int position) {
        return (*HandaccountController::Chapter)[static_cast<std::size_t>(position - 1)].Tasks;
    }
    static double Height(HandaccountMainItem* cell) { return cell->rt_base->sizeDelta.y; }
};

// Chapter 1 holds tasks 1, 2 and 4 but not 3, so the walk ends at the gap and 4 is dropped
// although it is held. What remains, 1 and 2, is then sorted with the ongoing 2 in front.
TEST_F(HandaccountTest, ChaptersRunLatestFirstEachUpToItsFirstMissingTask) {
    // Chapter 2 lacks its first task (5): left out, no index. Chapter 3 lacks 11: only 10.
    Hold({{1, Ts::TsCompleted, 0}, {2, Ts::TsOngoing, 0}, {4, Ts::TsCompleted, 0}, {6, Ts::TsOngoing, 0},
          {10, Ts::TsOngoing, 0}, {12, Ts::TsCompleted, 0}});
    OpenJournal();
    EXPECT_EQ(HandaccountController::ChapterCount, 2);
    EXPECT_EQ((*HandaccountController::Chapter)[0].cfg->id(), 3);
    EXPECT_EQ(ChapterTasks(1), (std::vector<std::int32_t>{10}));
    EXPECT_EQ(ChapterTasks(2), (std::vector<std::int32_t>{2, 1})) << "chapter 1 stops before 3; ongoing first";

    // The latest chapter is expanded at opening with its one card.
    HandaccountMainItem* latest = Chapter(1);
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(latest->text_title->text, "Chapter 3");
    EXPECT_TRUE(latest->Expanded());
    EXPECT_EQ(latest->CardCount(), 1);
    // ToHeight covers the content without the header: 240 + 30 = 270. The cell itself is 370 high,
    // and the next cell therefore starts at -370, as positions run downwards into the negative.
    EXPECT_EQ(latest->ToHeight, kOngoing + kPads);
    EXPECT_EQ(Height(latest), kHeader + kOngoing + kPads);
    EXPECT_EQ(latest->text_title->color, HandaccountMainItem::kExpandedColor);
    EXPECT_EQ(Chapter(2)->rt_base->anchoredPosition.y, -(kHeader + kOngoing + kPads));
}

// With no card in it the content still counts the padding, so the cell is 100 + 30 = 130 high and
// no spacing is added. The chapter is listed and expanded all the same.
TEST_F(HandaccountTest, AJustBegunChapterWhoseOnlyTaskIsUnacceptedGrowsByThePaddingAlone) {
    Hold({{1, Ts::TsCompleted, 0}, {10, Ts::TsUnaccepted, 0}});
    // Cleared before the opening so that the exact comparison below sees the opening's records
    // alone. It also proves that the missing card is logged once and not again on a refill.
    log.Clear();
    OpenJournal();
    HandaccountMainItem* latest = Chapter(1);
    EXPECT_EQ(latest->text_title->text, "Chapter 3");
    EXPECT_TRUE(latest->Expanded());
    EXPECT_EQ(latest->CardCount(), 0);
    EXPECT_EQ(Height(latest), kHeader + kPads);
    EXPECT_EQ(Errors(), (Lines{"HandaccountController.ShowDetail: no card for task 10 state 1 type 1 npc 8"}));
}

TEST_F(HandaccountTest, TwoCardsCountTheSpacingOnceAndAChapterExpandsOverTheOneBefore) {
    Hold({{1, Ts::TsCompleted, 0}, {2, Ts::TsOngoing, 0}, {5, Ts::TsOngoing, 0}, {10, Ts::TsOngoing, 0}});
    OpenJournal();
    HandaccountMainItem* first = Chapter(1);
    // Three chapters are listed latest first, so position 3 holds chapter 1 with its two cards:
    // task 2 ongoing and task 1 finished.
    HandaccountMainItem* third = Chapter(3);
    ASSERT_TRUE(first && third);
    EXPECT_FALSE(third->Expanded());
    EXPECT_EQ(Height(third), kHeader);

    ASSERT_TRUE(third->btn_show->Click());
    EXPECT_EQ(HandaccountController::MainShowIdx, 3);
    EXPECT_TRUE(third->btn_show->Selected());
    // The target is set at the click, before the cell has grown: 240 + 180 + 30 + 8 = 458 without
    // the header.
    EXPECT_EQ(third->ToHeight, kOngoing + kDone + kPads + kSpacing);
    // Six frames stop in the middle of the resize. The strict comparisons below hold only while
    // both cells are still moving, so a different duration of the resize needs a different frame
    // count here.
    Frames(6);
    EXPECT_GT(Height(third), kHeader);
    EXPECT_LT(Height(third), kHeader + *third->ToHeight);
    EXPECT_LT(Height(first), kHeader + kOngoing + kPads) << "chapter 1 shrinks meanwhile";
    EXPECT_EQ(first->CardCount(), 1) << "its cards go when the shrink ends";
    Seconds(0.2);
    EXPECT_EQ(Height(first), kHeader);
    EXPECT_EQ(first->CardCount(), 0);
    EXPECT_EQ(first->text_title->color, HandaccountMainItem::kCollapsedColor);
    EXPECT_EQ(third->text_name->color, HandaccountMainItem::kExpandedColor);
    // A finished collapse leaves no target height behind, whereas the expanded cell keeps its own.
    EXPECT_FALSE(first->ToHeight.has_value());
    EXPECT_EQ(Height(third), kHeader + kOngoing + kDone + kPads + kSpacing);
    // ItemHeight counts from 0, so 2 is the third chapter. If the list kept an older height, the
    // cells below would be placed wrongly.
    EXPECT_EQ(Panel()->scrollview_main->ItemHeight(2), Height(third)) << "the list heard every step";

    // A click on the expanded chapter collapses it and expands no other, which leaves MainShowIdx
    // empty rather than pointing at the first chapter.
    third->btn_show->Click();
    Seconds(0.3);
    EXPECT_FALSE(HandaccountController::MainShowIdx.has_value());
    EXPECT_FALSE(third->Expanded());
    EXPECT_EQ(Height(third), kHeader);

    // Back to tab 1 from another: chapter 1 is expanded again.
    SwitchTo(kVillageTab);
    SwitchTo(1);
    Seconds(0.3);
    // The index was empty before the tab was left, so the 1 comes from the return to the tab and
    // is not a remembered choice.
    EXPECT_EQ(HandaccountController::MainShowIdx, 1);
    EXPECT_TRUE(Chapter(1)->Expanded());
}

// Calls Sort directly, without a journal. The input order 5, 7, 6, 8 differs from the result, in
// which the ready task leads, followed by unaccepted, ongoing and completed.
TEST_F(HandaccountTest, TheJournalOrderPutsReadyTasksFirstThenByState) {
    struct Case {
        int id, state, value;
    };
    // Task 7's target is its complete_parm: reached, so it can be handed in.
    const cfg_gen::task_row* seven = _cfg.get_task(7);
    ASSERT_NE(seven, nullptr);
    // Owns the task objects; the vector given to Sort only borrows pointers to them, so this one
    // has to live until the order has been read.
    std::vector<std::unique_ptr<TaskInfo>> held;
    // Tasks 7 and 6 are both ongoing, and the value alone separates them: 7 has reached its target
    // and moves to the front, 6 stands at 0 and stays behind the unaccepted 8.
    for (Case c : {Case{5, Ts::TsCompleted, 0}, Case{7, Ts::TsOngoing, seven->complete_parm()},
                   Case{6, Ts::TsOngoing, 0}, Case{8, Ts::TsUnaccepted, 0}}) {
        Veltara::TaskData entry;
        entry.set_state(c.state);
        entry.set_value(c.value);
        held.push_back(TaskInfo::Create(c.id, &entry));
    }
    std::vector<const TaskInfo*> tasks;
    for (const auto& t : held) tasks.push_back(t.get());
    HandaccountController::Sort(tasks);
    std::vector<std::int32_t> order;
    for (const TaskInfo* t : tasks) order.push_back(t->cfg->id());
    EXPECT_EQ(order, (std::vector<std::int32_t>{7, 8, 6, 5}));
}

TEST_F(HandaccountTest, SideTabsListTheirBuildingsTasksWithTheCardOfEachStateAndOneBubble) {
    // Village: 13 not yet accepted, 9 finished. Market: 14 waits for level 6.
    // Church: 16 finished. Pub: 15's NPC is listed by no building here.
    GameData::GameDefine->NpcBuildingID.erase(9);
    Hold({{1, Ts::TsOngoing, 0}, {9, Ts::TsCompleted, 0}, {13, Ts::TsUnaccepted, 0}, {14, Ts::TsUnaccepted, 0},
          {15, Ts::TsOngoing, 0}, {16, Ts::TsCompleted, 0}});
    // Only what the opening logs may count, because the next check compares the whole list of
    // errors. Task 15 must be reported and skipped without disturbing the other buildings.
    log.Clear();
    OpenJournal();
    EXPECT_EQ(Errors(), (Lines{"HandaccountController.BuildBranch: no building lists the NPC 9 of task 15"}));
    EXPECT_EQ(HandaccountController::Branch->at(86), (std::vector<std::int32_t>{13, 9}));
    // The lookup also requires the key to exist: a building with nothing to list has an empty
    // list, not a missing one.
    EXPECT_TRUE(HandaccountController::Branch->at(84).empty()) << "above the player's level";
    EXPECT_TRUE(HandaccountController::Branch->at(87).empty());

    // Tab 1 is the chosen one and is read through text; the Village tab is not chosen yet and is
    // read through text_un.
    EXPECT_EQ(Tab(1)->text->text, "Workshop");
    EXPECT_EQ(Tab(kVillageTab)->text_un->text, "Village");
    EXPECT_TRUE(Tab(1)->tip->sceneObject->activeSelf()) << "chapter 1's first task is under way";
    EXPECT_TRUE(Tab(kVillageTab)->tip->sceneObject->activeSelf());
    EXPECT_EQ(Tab(kVillageTab)->tip->img_bg->sprite.find("_l.png") != std::string::npos, true)
        << Tab(kVillageTab)->tip->img_bg->sprite;
    EXPECT_FALSE(Tab(3)->tip->sceneObject->activeSelf()) << "Church: all finished";
    EXPECT_FALSE(Tab(5)->tip->sceneObject->activeSelf()) << "Market: none listed";

    SwitchTo(kVillageTab);
    EXPECT_EQ(HandaccountController::Page, kVillageTab);
    EXPECT_FALSE(Panel()->node_main->activeSelf());
    EXPECT_TRUE(Panel()->node_assistant->activeSelf());
    // The two cells are tasks 13 and 9 in the order of the Branch list, unaccepted before
    // finished.
    EXPECT_EQ(Panel()->scrollview_assistant->ItemCount(), 2);
    HandaccountBranchItem* open = Side(1);
    HandaccountBranchItem* done = Side(2);
    ASSERT_TRUE(open && done);
    EXPECT_EQ(open->ShownCard(), open->item_unaccepted);
    EXPECT_EQ(open->item_unaccepted->text_info->text, "Weaver Nell有事相求");
    // The template keeps its placeholder after the text was filled, so the same card can be filled
    // again with another name.
    EXPECT_EQ(open->item_unaccepted->Template, "%s有事相求");
    EXPECT_EQ(open->item_unaccepted->text_tag->text, "支线");
    EXPECT_EQ(open->transform->sizeDelta.y, 160);
    EXPECT_EQ(done->ShownCard(), done->item_completed);
    EXPECT_EQ(done->item_completed->img_npc->sprite, "sprite/npc/head_grey/7");
    EXPECT_EQ(done->transform->sizeDelta.y, kDone);
    // The side list adds no header and no gap: the second card starts exactly where the 160 of the
    // first ends.
    EXPECT_EQ(done->transform->anchoredPosition.y, -160) << "below the first card's height";
}

TEST_F(HandaccountTest, TheCardOfATaskInProgressShowsItsConditionRewardsAndTag) {
    Hold({{1, Ts::TsOngoing, 0}});
    OpenJournal();
    HandaccountMainItem* chapter = Chapter(1);
    ASSERT_EQ(chapter->CardCount(), 1);
    // The first child of the content is the chapter's one card. The lookup asks for the ongoing
    // type, so a card of another kind would fail the check that follows.
    auto* card = Tavu::BoundOn<HandaccountOngoingItem>(chapter->rt_content->GetChild(0)->gameObject());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text_title->text, "A New Workshop");
    EXPECT_EQ(card->text_tag->text, "主线");
    EXPECT_EQ(card->img_tag->color, (Tavu::Color{164 / 255.0, 84 / 255.0, 83 / 255.0, 1}));
    EXPECT_EQ(card->img_npc->sprite, "sprite/npc/head/1");
    EXPECT_EQ(card->text_gold->text, "100");
    EXPECT_EQ(card->text_exp->text, "50");
    // Progress 0 of a target of 1, wrapped in the colour tag. The search looks for this part
    // alone, as the wording before it comes from the condition.
    EXPECT_NE(card->text_condition->text.find("<color=#A85255>(0/1)</color>"), std::string::npos)
        << card->text_condition->text;
    // Drop 101 has two entries: two of the three slots, each with its count.
    Tavu::Transform* slots = card->group_items.get();
    EXPECT_TRUE(slots->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(slots->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(slots->GetChild(2)->gameObject()->activeSelf());
    auto* slot = Tavu::BoundOn<StuffSketchItem>(slots->GetChild(0)->gameObject());
    EXPECT_EQ(slot->handler->ItemCfg->id(), 10002);
    EXPECT_EQ(slot->count->text, "3");
    ASSERT_TRUE(slot->itemBtn->Click());
    Seconds(0.5);
    ASSERT_NE(StuffInfoDialog::Ins, nullptr);
    EXPECT_EQ(StuffInfoDialog::Ins->ViewState, BaseView::Show);
}

// Follows three cards: one still current, one whose task changed after it was drawn, and one whose
// task was deleted. In each case the click has to look the task up again instead of relying on
// what the card showed.
TEST_F(HandaccountTest, GoClosesTheJournalFirstThenGoesToTheNpcOrTheTasksFunction) {
    Hold({{1, Ts::TsOngoing, 0}, {13, Ts::TsUnaccepted, 0}, {9, Ts::TsUnaccepted, 0}});
    OpenJournal();
    SwitchTo(kVillageTab);
    HandaccountUnacceptedItem* go13 = Side(2)->item_unaccepted;
    HandaccountUnacceptedItem* go9 = Side(1)->item_unaccepted;
    ASSERT_EQ(go13->TaskInfoId, 13);
    // Entering already sent messages, so the click is measured by the difference.
    const std::size_t sent = Pyrell::LoginHelper::SentMessages().size();
    ASSERT_TRUE(go13->btn_goto->Click());
    // The village is in the town: the jump asks for the town's data first.
    ASSERT_EQ(Pyrell::LoginHelper::SentMessages().size(), sent + 1);
    EXPECT_EQ(Pyrell::LoginHelper::SentMessages().back().opcode, Enum::OpcodeNumber(Enum::Opcode::C2G_GetTownData));
    Seconds(0.5);
    // A closed dialog may have no instance left, and the fallback to Empty makes that count as not
    // shown.
    EXPECT_NE(HandaccountDialog::Ins ? HandaccountDialog::Ins->ViewState : BaseView::Empty, BaseView::Show);

    // A card whose task moved on meanwhile goes to the task's function.
    OpenJournal();
    SwitchTo(kVillageTab);
    go9 = Side(1)->item_unaccepted;
    ASSERT_EQ(go9->TaskInfoId, 9);
    // Applied while the card is on screen, so the card was drawn as unaccepted and the click meets
    // an ongoing task.
    Hold({{9, Ts::TsOngoing, 0}});
    log.Clear();
    go9->btn_goto->Click();
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Warning).at(0), "JumpToFunc: " + std::to_string(_cfg.get_task(9)->link_to()));

    // A card whose task has gone: closed, one record, nowhere to go.
    OpenJournal();
    SwitchTo(kVillageTab);
    // Task 9 is ongoing by now and sorts behind the unaccepted 13, which has moved from the second
    // place to the first.
    HandaccountUnacceptedItem* gone = Side(1)->item_unaccepted;
    ASSERT_EQ(gone->TaskInfoId, 13);
    Change("tasksChange { del: 13 }");
    log.Clear();
    gone->btn_goto->Click();
    EXPECT_EQ(Errors(), (Lines{"HandaccountUnacceptedItem.OnGoto: not TaskInfo 13"}));
    // The jump would leave a warning, as in the case before; an empty list shows that none was
    // tried.
    EXPECT_TRUE(log.Messages(Tavu::LogLevel::Warning).empty());
}

TEST_F(HandaccountTest, ReviewReplaysTheStoryTheTaskBeganWith) {
    Hold({{1, Ts::TsCompleted, 0}, {2, Ts::TsOngoing, 0}});
    OpenJournal();
    HandaccountCompletedItem* done = nullptr;
    // The ongoing task 2 has a card here as well, so the children are searched by type instead of
    // relying on a position.
    for (int i = 0; i < Chapter(1)->rt_content->childCount(); ++i)
        if (auto* c = Tavu::BoundOn<HandaccountCompletedItem>(Chapter(1)->rt_content->GetChild(i)->gameObject())) done = c;
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->img_npc->sprite, "sprite/npc/head_grey/1");
    ASSERT_TRUE(done->btn_review->Click());
    Seconds(0.2);
    ASSERT_NE(StoryDialog::Ins, nullptr);
    EXPECT_NE(StoryDialog::Ins->ViewState, BaseView::Empty);

    log.Clear();
    // A card without an id cannot be reached by a normal fill. The handler is called directly to
    // show that it logs one record and stops.
    done->TaskInfoId.reset();
    done->OnReview();
    EXPECT_EQ(Errors(), (Lines{"not TaskInfo"}));
}

}  // namespace
}  // namespace layer::itemstest
