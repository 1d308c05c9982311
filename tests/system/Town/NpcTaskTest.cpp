// The NPC dialog, its buttons and the task dialog: the greeting and the
// buttons it ends on, the task road (story, dialog, accept, hand-in and the
// completion chain), hearsay, talk and the present, and what stays sound
// when a story, a task row or a task record is missing.
#include <gtest/gtest.h>

#include "cfg_msg/npc.pb.h"
#include "cfg_msg/task.pb.h"
#include "host/Tavu/QZ.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "client/task.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/CommonView/ECDTopWidgetDialog.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"
#include "system/CommonView/StuffInfoDialog.h"
#include "system/CommonView/UIUnLockDialog.h"
#include "system/ComController/JumpController.h"
#include "system/Story/StoryController.h"
#include "system/Town/NpcButtons.h"
#include "system/Town/NpcController.h"
#include "system/Town/NpcDialog.h"
#include "system/Town/TaskInteractiveDialog.h"
#include "system/Town/TownFixture.h"
#include "util/tavu/Random.h"

namespace layer::towntest {
namespace {

using Enum::Opcode;
using Tavu::LogLevel;

// A task row changed for one test and put back after.
class RowEdit {
public:
    // The const_cast writes into the loaded table itself, so the code under test sees the change.
    // The id must name an existing row, because the row is copied at once.
    explicit RowEdit(std::int32_t id) : row_(const_cast<cfg_gen::task_row*>(_cfg.get_task(id))), saved_(*row_) {}
    // Runs also when a failed ASSERT leaves the test early, and before the fixture's TearDown, so
    // a changed row does not reach the next test.
    ~RowEdit() { *row_ = saved_; }
    cfg_gen::task_row* operator->() { return row_; }

private:
    // Must stay declared before saved_: members are initialised in this order, and saved_ copies
    // from row_.
    cfg_gen::task_row* row_;
    cfg_gen::task_row saved_;
};

class NpcTaskTest : public TownFixture {
protected:
    // Some tests set a fixed random source. It is put back here even if a test stopped early, so
    // that later tests do not inherit it.
    void TearDown() override {
        Random::Reset();
        TownFixture::TearDown();
    }
    // The NPC's dialog opened by the jump service, its greeting tapped to the
    // row that shows the buttons.
    void TalkTo(int npc, int taps = 1) {
        // The jump service opens the dialog as the game does. The taps go to the story layer, one
        // for each row of the greeting to pass; with taps at 0 the greeting would stay on its
        // first row.
        JumpController::JumpToNpc(npc);
        Frames(30);
        ASSERT_EQ(NpcDialog::Ins->ViewState, BaseView::Show);
        for (int i = 0; i < taps; ++i) ASSERT_TRUE(Click(P(kNpc, "script_story/event_layer/btn_click")));
        Frames(2);
    }
    // Takes the name of the button's container, such as script_main, and clicks the btn_click
    // below it. The result is false if the click finds nothing.
    static bool Tap(std::string_view button) { return Click(P(kButtons, std::string(button) + "/btn_click")); }
    // Ignores whether the click landed, unlike TalkTo, so the checks after it have to show that
    // the story moved on.
    static void TapStory() { Click(P(kNpc, "script_story/event_layer/btn_click")); }
    // A missing object or label gives a fixed marker instead of a crash; it differs from an empty
    // label, so the comparison fails with a readable message.
    static std::string Text(std::string_view path) {
        Tavu::GameObject* g = Find(path);
        auto* t = g ? g->GetComponent<Tavu::UI::UIText>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Reads the instance without a null check. Tests also call it before the first opening, so the
    // instance has to exist by then.
    static BaseView::State TaskDialog() { return TaskInteractiveDialog::Ins->ViewState; }
    // Hands task 4 in from its button (ongoing at its goal), the task dialog open.
    void ToHandIn() {
        TalkTo(5);
        ASSERT_TRUE(Tap("script_main"));
        Frames(30);
        ASSERT_EQ(TaskDialog(), BaseView::Show);
        // Stops once the hand-in is clicked; the test delivers the reply of its choice afterwards.
        ASSERT_TRUE(Click(P(kTask, "btn_interactive")));
    }
};

TEST_F(NpcTaskTest, TheGreetingEndsOnTheButtonsWhichOfferTheFirstMainAndBranchTask) {
    // Task 7 (NPC 5, main) can be handed in: it comes before the unaccepted task 4.
    EnterTown("tasksMap { key: 4 value { state: 1 } } tasksMap { key: 7 value { state: 2 value: 2 } }");
    // Opened without TalkTo, because the state before the tap on the greeting is checked too.
    JumpController::JumpToNpc(5);
    Frames(30);
    EXPECT_EQ(NpcController::CfgID, 5);
    // The buttons stay hidden until the greeting reaches the row that shows them.
    EXPECT_FALSE(Active(std::string(kButtons)));
    TapStory();
    Frames(2);
    ASSERT_TRUE(Active(P(kButtons, "script_main")));
    auto* buttons = Tavu::BoundOn<NpcButtons>(Find(std::string(kButtons)));
    ASSERT_NE(buttons, nullptr);
    // In the task records state 1 is not accepted, 2 is ongoing and 3 is completed. Task 7 is
    // ongoing at its goal and so wins over task 4, though its id is higher.
    EXPECT_EQ(buttons->MainTask, 7);
    EXPECT_FALSE(buttons->BranchTask.has_value());
    EXPECT_FALSE(Active(P(kButtons, "script_branch")));
    EXPECT_FALSE(Active(P(kButtons, "script_hearsay")));
    EXPECT_FALSE(Active(P(kButtons, "script_spare")));
    // The present: message 1040.
    ASSERT_TRUE(Tap("script_present"));
    EXPECT_EQ(Text("Canvas/LayoutDialog/UITip/Text"), "Coming soon.");

    // Back closes it; the NPC is forgotten.
    ASSERT_TRUE(Click(P(kNpc, "btn_back")));
    Frames(30);
    EXPECT_NE(NpcDialog::Ins->ViewState, BaseView::Show);
    // The id is an optional that is cleared with the close; until then it names the NPC whose
    // dialog is open.
    EXPECT_FALSE(NpcController::CfgID.has_value());
}

TEST_F(NpcTaskTest, AnNpcWithoutRowPlaysNoGreetingAndSaysSo) {
    EnterTown();
    // Opened directly and not through the jump service, so the missing row is met by the dialog
    // itself.
    UIManager::Ins->OpenDialog<NpcDialog>(ViewArgs::Of(std::int32_t{77}));
    EXPECT_EQ(Errors(), Lines{"NpcDialog.OnShowView: no npc row for 77 ; no greeting"});
    // The id is kept even though no row exists for it.
    EXPECT_EQ(NpcController::CfgID, 77);
    Frames(30);
    // No greeting means no story sections, and without a greeting nothing brings up the buttons.
    EXPECT_TRUE(StoryController::Sections.empty());
    EXPECT_FALSE(Active(std::string(kButtons)));
}

TEST_F(NpcTaskTest, AnNpcWithOnlyABranchTaskShowsTheBranchButtonAlone) {
    // Task 9 is a branch task of NPC 7, not yet accepted, and the only one added here.
    EnterTown("tasksMap { key: 9 value { state: 1 } }");
    TalkTo(7);
    EXPECT_TRUE(Active(P(kButtons, "script_branch")));
    EXPECT_FALSE(Active(P(kButtons, "script_main")));
    EXPECT_EQ(Find(P(kButtons, "script_branch/img_icon"))->GetComponent<Tavu::UI::UIImage>()->sprite,
              "sprite/common/common/tip_mission/icon_sth.png");
}

TEST_F(NpcTaskTest, TheHearsayNpcShowsItsButtonOnceTheTownDataIsKnownEvenEmpty) {
    EnterTown();
    TalkTo(9);
    EXPECT_FALSE(Active(P(kButtons, "script_hearsay"))) << "no town data with hearsay yet";
    UIManager::Ins->CloseDialog<NpcDialog>();
    Frames(30);
    // Creates the data with an empty list. The button depends on the data being there, not on its
    // having entries.
    GameData::Player->HearsayData.emplace();
    TalkTo(9);
    ASSERT_TRUE(Active(P(kButtons, "script_hearsay")));
    // Clears the log, so that a story warning found below can come from this tap alone.
    log.Clear();
    ASSERT_TRUE(Tap("script_hearsay"));
    EXPECT_FALSE(log.Has(LogLevel::Warning, "StoryController:Init:")) << "an empty list plays nothing";
}

TEST_F(NpcTaskTest, TalkPlaysOneOfTheNpcsTalksByTheLayersRandomSource) {
    EnterTown();
    TalkTo(5);
    // A value just below 1 must pick the last talk and 0.0 the first, so both ends of the range
    // are covered and an index past the end would show.
    Random::SetSource([] { return 0.99; });
    ASSERT_TRUE(Tap("script_talk"));
    EXPECT_EQ(StoryController::Story, std::to_string(_cfg.get_npc(5)->talk(_cfg.get_npc(5)->talk_size() - 1)));
    // A talk row shows no buttons: the next talk starts from a new greeting.
    UIManager::Ins->CloseDialog<NpcDialog>();
    Frames(30);
    TalkTo(5);
    Random::SetSource([] { return 0.0; });
    ASSERT_TRUE(Tap("script_talk"));
    // The ids come from the table, so the test holds when talks are added to the NPC.
    EXPECT_EQ(StoryController::Story, std::to_string(_cfg.get_npc(5)->talk(0)));
}

TEST_F(NpcTaskTest, TheAutomaticFlagStartsTheMainTaskOnceAndIsClearedWithTheDialogWhenThereIsNone) {
    EnterTown();
    // Set before the dialog opens and used up when the buttons come: story 30041 then plays
    // without a tap on the main button.
    NpcController::AutoMainTask = true;
    TalkTo(5);
    EXPECT_FALSE(NpcController::AutoMainTask);
    EXPECT_EQ(StoryController::Story, "30041");

    UIManager::Ins->CloseDialog<NpcDialog>();
    Frames(30);
    NpcController::AutoMainTask = true;
    TalkTo(2);  // no main task at NPC 2
    // With no main task to start, the flag outlives the greeting. The close has to clear it, or it
    // would start a task at the next NPC visited.
    EXPECT_TRUE(NpcController::AutoMainTask);
    UIManager::Ins->CloseDialog<NpcDialog>();
    Frames(30);
    EXPECT_FALSE(NpcController::AutoMainTask);
}

TEST_F(NpcTaskTest, AnUnacceptedTaskPlaysItsStoryAndItsLastRowOpensTheTaskDialogOnce) {
    EnterTown();
    TalkTo(5);
    ASSERT_TRUE(Tap("script_main"));
    // The story starts with the tap on the button, but the task dialog waits for its last row,
    // which the next tap reaches.
    EXPECT_EQ(StoryController::Story, "30041");
    EXPECT_NE(TaskDialog(), BaseView::Show);
    TapStory();
    Frames(30);
    ASSERT_EQ(TaskDialog(), BaseView::Show);
    EXPECT_FALSE(Active(std::string(kButtons))) << "hidden while the task dialog is shown";
    // Backwards holds the hooks that wait for a story row. One left here would open the task
    // dialog again during a later story.
    EXPECT_TRUE(StoryController::Backwards.empty()) << "the hook removed itself";
    // The label means accept, the action for a task that is not accepted yet; the tests below see
    // it change to go and to hand in.
    EXPECT_EQ(Text(P(kTask, "text_interactive")), "接受");
    // The progress is appended to the condition in a colour of its own, here for 0 of 5; a
    // finished count gets another colour.
    EXPECT_EQ(Text(P(kTask, "text_condition")), "Hand in 5 Dew Herb<color=#A85255>(0/5)</color>");
    EXPECT_EQ(Text(P(kTask, "text_gold")), "200");
    EXPECT_EQ(Text(P(kTask, "text_exp")), "100");
    // Reward 104: three entries on three cards; an item card opens the item information.
    for (const char* card : {"card1", "card2", "card3"}) EXPECT_TRUE(Active(P(kTask, std::string("group_items/") + card)));
    ASSERT_TRUE(Click(P(kTask, "group_items/card1/itemBtn")));
    Frames(30);
    EXPECT_EQ(StuffInfoDialog::Ins->ViewState, BaseView::Show);
}

TEST_F(NpcTaskTest, ATaskStoryWithoutRowsOpensTheTaskDialogAtOnceAndLeavesNoHook) {
    EnterTown();
    RowEdit row(4);
    // A story id without rows would leave a hook waiting for a last row that never comes; the
    // dialog has to open without it.
    row->set_story("no-such-story");
    TalkTo(5);
    log.Clear();
    ASSERT_TRUE(Tap("script_main"));
    EXPECT_EQ(Errors(), Lines{"NpcButtons.DoTask: the story no-such-story of task 4 has no rows; the task dialog opens at once"});
    Frames(30);
    EXPECT_EQ(TaskDialog(), BaseView::Show);
    // No hook may stay behind on this road either, although no story row ran to remove it.
    EXPECT_TRUE(StoryController::Backwards.empty());
}

TEST_F(NpcTaskTest, ATaskGoneBeforeItsHookRunsOpensNothing) {
    EnterTown();
    TalkTo(5);
    ASSERT_TRUE(Tap("script_main"));
    // The task is deleted between the start of the story and its last row, so the hook has to look
    // it up again when it runs and not rely on the earlier find.
    Change("tasksChange { del: [4] }");
    log.Clear();
    TapStory();
    Frames(30);
    EXPECT_NE(TaskDialog(), BaseView::Show);
    EXPECT_EQ(Errors(), Lines{"NpcButtons.OpenTaskDialog: the player holds no task 4 ; no task dialog opens"});
}

TEST_F(NpcTaskTest, TheActionFollowsTheStateAndGoClosesBothDialogsBeforeTheJump) {
    // Ongoing with 4 of 5: one short of the goal, so the action is to go and not to hand in.
    EnterTown("tasksMap { key: 4 value { state: 2 value: 4 } }");
    TalkTo(5);
    ASSERT_TRUE(Tap("script_main"));  // the chat: one row, the dialog opens with it
    EXPECT_EQ(StoryController::Story, "30042");
    Frames(30);
    ASSERT_EQ(TaskDialog(), BaseView::Show);
    // The label means go; the click below leads to function 406.
    EXPECT_EQ(Text(P(kTask, "text_interactive")), "前往");
    log.Clear();
    ASSERT_TRUE(Click(P(kTask, "btn_interactive")));
    // Logged within the click, before a frame has passed; the change of scene takes the frames
    // that follow.
    EXPECT_TRUE(log.Has(LogLevel::Warning, "JumpToFunc: 406"));
    Frames(60);
    EXPECT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), "GatherController");
    // Both dialogs must be gone in the new scene, the NPC dialog as well as the task dialog above
    // it.
    EXPECT_NE(TaskDialog(), BaseView::Show);
    EXPECT_NE(NpcDialog::Ins->ViewState, BaseView::Show);
}

TEST_F(NpcTaskTest, AConditionWithoutItsObjectShowsTheProgressAlone) {
    EnterTown("tasksMap { key: 4 value { state: 2 value: 5 } }");
    RowEdit row(4);
    // No condition has this id. The count reaches the goal of 5, so the hand-in must still be
    // offered while the text of the condition is lost.
    row->set_complete_condition(999);
    TalkTo(5);
    log.Clear();
    ASSERT_TRUE(Tap("script_main"));
    Frames(30);
    EXPECT_EQ(Text(P(kTask, "text_interactive")), "交付");
    // The progress stands alone, without the words of the condition, and in the colour of a
    // finished count.
    EXPECT_EQ(Text(P(kTask, "text_condition")), "<color=#399239>(5/5)</color>");
    EXPECT_EQ(Errors(), Lines{"TaskInteractiveDialog.Refresh: no condition 999 for task 4"});
}

TEST_F(NpcTaskTest, AcceptSendsTheIdClosesOnTheReplyAndAReplyAfterTheCloseAppliesItsChangeOnce) {
    EnterTown();
    TalkTo(5);
    ASSERT_TRUE(Tap("script_main"));
    TapStory();
    Frames(30);
    ASSERT_TRUE(Click(P(kTask, "btn_interactive")));
    EXPECT_EQ(LastRequest<Veltara::C2G_TaskAccept>().cfgid(), 4);
    // The change block moves the task to state 2, so the record is updated by the reply and not by
    // the click.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_TaskAccept>(
        "changeData { tasksChange { addUpdata { key: 4 value { state: 2 value: 0 } } } } cfgID: 4")));
    EXPECT_EQ(GameData::Player->TaskDic.at(4)->state, Enum::TaskState::TsOngoing);
    EXPECT_TRUE(Active(std::string(kButtons)));
    // The buttons come back with the close and already show the main task in its new state.
    EXPECT_TRUE(Active(P(kButtons, "script_main/rt_main")));
    // Checked before any frame passes: the handler goes as the close begins, which leaves the next
    // reply to the late handler.
    EXPECT_EQ(Handlers(Opcode::G2C_TaskAccept), 0u) << "unregistered as the close begins";
    // A second reply while it closes: the late handler applies its block, once.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_TaskAccept>(
        "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 1300 } } } } cfgID: 4")));
    EXPECT_EQ(GameData::Player->GetGoodsNum(500), 1300);
    Frames(30);
    EXPECT_NE(TaskDialog(), BaseView::Show);
}

TEST_F(NpcTaskTest, AHandInRunsShelfBarUnlockShowcaseAndStoryInOrderAndTheLinkJumpsAtItsLastRow) {
    // Task 5 (NPC 3 at the school) unlocks two things; its story has three rows.
    EnterTown("tasksMap { key: 5 value { state: 2 value: 1 } }");
    RowEdit row(5);
    // The row gets a link for this test, so the end of its story can be seen as a jump in the log.
    row->set_story_link(406);
    TalkTo(3);
    ASSERT_TRUE(Tap("script_main"));
    Frames(30);
    ASSERT_TRUE(Click(P(kTask, "btn_interactive")));
    EXPECT_EQ(LastRequest<Veltara::C2G_TaskAccomplish>().taskid(), 5);
    // The level change brings the experience bar and the item brings the shelf, so the whole chain
    // has something to show.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_TaskAccomplish>(
        "changeData { ostrelanChange { level: 5 exp: 120 guideID: 2 isCheckin: true } "
        "tasksChange { addUpdata { key: 5 value { state: 3 value: 1 } } } "
        "itemsChange { itemsMap { key: 10006 value { cfgId: 10006 num: 4 } } } } taskId: 5")));
    Frames(30);
    ASSERT_EQ(ItemDisplayShelfDialog::Ins->ViewState, BaseView::Show);
    ASSERT_EQ(ItemDisplayShelfDialog::Ins->itemList, (std::vector<ItemIdNumStruct>{{10006, 4}}));
    ItemDisplayShelfDialog::Ins->OnBgClick();
    // Steps one frame at a time up to 5 seconds, since the length of the shelf's animation is not
    // fixed here. The limit lets a broken chain fail at the check below instead of hanging.
    for (int i = 0; i < 300 && ECDTopWidgetDialog::Ins->ViewState != BaseView::Show; ++i) Frames(1);
    ASSERT_EQ(ECDTopWidgetDialog::Ins->ViewState, BaseView::Show) << "the experience bar follows the shelf";
    for (int i = 0; i < 600 && UIUnLockDialog::Ins->ViewState != BaseView::Show; ++i) Frames(1);
    ASSERT_EQ(UIUnLockDialog::Ins->ViewState, BaseView::Show) << "the showcase follows the bar";
    EXPECT_EQ(UIUnLockDialog::Ins->UnlockIcon.size(), 2u);
    // Checked while the showcase is still open; the story may start only after it has closed.
    EXPECT_NE(StoryController::Story, "30053") << "the story waits for the showcase";
    // Taps until the showcase closes, at most four times with half a second between, because two
    // unlocked things may take more than one tap.
    for (int i = 0; i < 4 && UIUnLockDialog::Ins->ViewState == BaseView::Show; ++i) {
        UIUnLockDialog::Ins->OnBgClick();
        Frames(30);
    }
    ASSERT_EQ(StoryController::Story, "30053");
    EXPECT_TRUE(Find(std::string(kButtons))->activeSelf()) << "the buttons are back for the story's function rows";
    log.Clear();
    // The story is on its first row. This tap reaches the second of three, where the link must not
    // jump yet; the next tap reaches the third and jumps.
    TapStory();
    EXPECT_FALSE(log.Has(LogLevel::Warning, "JumpToFunc: 406"));
    TapStory();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "JumpToFunc: 406"));
    EXPECT_TRUE(StoryController::Backwards.empty());
}

TEST_F(NpcTaskTest, WithoutALevelChangeOrShowcaseTextsTheFollowUpRunsAtTheShelfsCloseAndAShortStoryLinksAtOnce) {
    // Ongoing at its goal of 5, so the button of the task dialog hands in at once.
    EnterTown("tasksMap { key: 4 value { state: 2 value: 5 } }");
    RowEdit row(4);
    row->set_unlock_icon("sprite/common/func/icon_400");  // no texts: no showcase
    row->set_complete_story("30042");                     // one row
    ToHandIn();
    // Without a level change in the block there is no experience bar, and the follow-up has to
    // hang on the close of the shelf instead.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_TaskAccomplish>(
        "changeData { tasksChange { addUpdata { key: 4 value { state: 3 value: 5 } } } } taskId: 4")));
    Frames(30);
    log.Clear();
    ItemDisplayShelfDialog::Ins->OnBgClick();
    // Ends at the first frame with the jump in the log, or after 5 seconds without one.
    for (int i = 0; i < 300 && !log.Has(LogLevel::Warning, "JumpToFunc: 406"); ++i) Frames(1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "JumpToFunc: 406")) << "the link of a one-row story jumps at once";
    EXPECT_NE(ECDTopWidgetDialog::Ins->ViewState, BaseView::Show);
    EXPECT_NE(UIUnLockDialog::Ins->ViewState, BaseView::Show);
    EXPECT_TRUE(StoryController::Backwards.empty()) << "no hook is left for a later story";
}

TEST_F(NpcTaskTest, AHandInOfATaskWithoutRowStillBringsTheButtonsBack) {
    EnterTown("tasksMap { key: 4 value { state: 2 value: 5 } }");
    ToHandIn();
    // Hides the buttons by hand, so that their return at the end is due to the reply and not to
    // their never having left.
    TriggerMgr::Trigger(Enum::TriggerMgr::NpcFunctions, {false});
    log.Clear();
    // The reply names a task without a row, so there is no follow-up story to read; the buttons
    // must not depend on one.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_TaskAccomplish>("taskId: 777")));
    EXPECT_EQ(Errors(), Lines{"TaskInteractiveDialog.OnTaskAccomplish: no task row for 777 ; the NPC buttons come back"});
    Frames(30);
    // The shelf is still tapped away here, and the buttons are checked after it has had two
    // seconds to close.
    ItemDisplayShelfDialog::Ins->OnBgClick();
    Frames(120);
    EXPECT_TRUE(Active(std::string(kButtons)));
}

TEST_F(NpcTaskTest, ATaskDialogDestroyedUnclosedTakesItsRegistrationsWithIt) {
    EnterTown("tasksMap { key: 4 value { state: 2 value: 5 } }");
    TalkTo(5);
    // Taken with the NPC dialog open and the task dialog not yet, so the difference below belongs
    // to the task dialog alone.
    const std::size_t accomplish = Listeners(Enum::TriggerMgr::OnTaskAccomplish);
    ASSERT_TRUE(Tap("script_main"));
    Frames(30);
    ASSERT_EQ(Handlers(Opcode::G2C_TaskAccomplish), 1u);
    ASSERT_EQ(Listeners(Enum::TriggerMgr::OnTaskAccomplish), accomplish + 1);
    // Destroys the object without closing the dialog, so the close that normally drops the
    // registrations does not run.
    Tavu::QZ::Destroy(Find(std::string(kTask)));
    // One frame lets the destruction take effect before the counts are read.
    Frames(1);
    EXPECT_EQ(Handlers(Opcode::G2C_TaskAccomplish), 0u);
    EXPECT_EQ(Listeners(Enum::TriggerMgr::OnTaskAccomplish), accomplish);
    // Its reply now reaches the late handler alone: applied once, nothing opens.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_TaskAccomplish>(
        "changeData { tasksChange { addUpdata { key: 4 value { state: 3 value: 5 } } } } taskId: 4")));
    // The change block is applied although no dialog is left to show it, so the player's record
    // does not fall behind the server.
    EXPECT_EQ(GameData::Player->TaskDic.at(4)->state, Enum::TaskState::TsCompleted);
    Frames(30);
    EXPECT_NE(ItemDisplayShelfDialog::Ins->ViewState, BaseView::Show);
}

}  // namespace
}  // namespace layer::towntest
