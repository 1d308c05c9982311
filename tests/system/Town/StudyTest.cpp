// The study screen: its story, the offered questions and the questions left,
// asking (refused with none left), the reroll controls and their countdown,
// buying a question after the cost is confirmed, the success popup after
// the change block, and the replies that arrive once the screen has closed.
#include <gtest/gtest.h>

#include "cfg_msg/game.pb.h"
#include "client/town.pb.h"
#include "config_tables/cfg.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/Data/GameDefineData.h"
#include "system/Story/StoryController.h"
#include "system/Metallurgy/Item/FormulaItem.h"
#include "system/Town/Study/StudyDialog.h"
#include "system/Town/Study/StudySuccessDialog.h"
#include "system/Town/TownFixture.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TimeUtil.h"

namespace layer::towntest {
namespace {

using Enum::Opcode;

constexpr std::string_view kStudy = "Canvas/LayoutDialog/AskMainView";
constexpr std::string_view kChoose = "Canvas/LayoutDialog/UITipPopup";

// Formulas 60001 to 60005 (mastered at 1000): the first `unmastered` below it.
std::string Formulas(int unmastered) {
    // The text is one formulas block ending in a newline, so OpenStudy can append the items block
    // to it. With unmastered 3, keys 60001 to 60003 get proficiency 0 and 60004 and 60005 get
    // 1000; 5 leaves all of them unmastered, 0 none.
    std::string text = "formulas {";
    for (int i = 0; i < 5; ++i)
        text += " formulasMap { key: " + std::to_string(60001 + i) +
                " value { proficiency: " + (i < unmastered ? "0" : "1000") + " } }";
    return text + " }\n";
}

// Each test starts with OpenStudy, then feeds replies through Deliver and reads the result from
// the scene paths, the player data and the requests sent. The helpers are static where they need
// no more than the live scene and the singletons.
class StudyTest : public TownFixture {
protected:
    // The town with the formulas and crystals given, then the study data.
    void OpenStudy(const std::string& study, int unmastered = 5, int crystals = 100) {
        // Formulas and items go in with the entry data, before the study reply opens the screen,
        // so the screen finds them on its first refresh. Item 501 is the crystals that pay for
        // bought questions.
        EnterTown("tasksMap { key: 4 value { state: 1 } }",
                  Formulas(unmastered) + "items { itemsMap { key: 500 value { cfgId: 500 num: 1200 } } itemsMap { key: 501 "
                  "value { cfgId: 501 num: " + std::to_string(crystals) + " } } }\n");
        // This reply is what opens the screen; the 30 frames let its open clip end, so later taps
        // are not made during it.
        ASSERT_TRUE(Deliver(Parse<Veltara::G2C_GetStudy>("study { " + study + " }")));
        Frames(30);
        ASSERT_EQ(StudyDialog::Ins->ViewState, BaseView::Show);
        // The result is dropped on purpose: reading the requests empties the list, so a test sees
        // just those sent after the screen stood open. Clearing the log does the same for
        // Errors().
        NewRequests();
        log.Clear();
    }
    static std::string Text(std::string_view path) {
        Tavu::GameObject* g = Find(path);
        auto* t = g ? g->GetComponent<Tavu::UI::UIText>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Slots count from 1 while the offered ids count from 0, so Slot(2, "btn") is the button for
    // the second id in cfgIDs.
    static std::string Slot(int i, std::string_view rest = "") {
        return P(kStudy, "group_formulas/formula" + std::to_string(i)) + (rest.empty() ? "" : "/" + std::string(rest));
    }
    static std::int64_t Now() { return TimeUtil::GetServerSecond(); }
    // The schedule entries of the screen's one-second countdown.
    static int Countdowns() {
        // An entry counts when it is still valid and its callback equals OnUpdate bound to the
        // current dialog instance. A second registration of the same countdown would make this 2.
        int n = 0;
        for (const auto& item : ScheduleUtil::Default()->scheduleList())
            if (item->isValid && item->callback == ScheduleUtil::Callback::Bind<&StudyDialog::OnUpdate>(StudyDialog::Ins))
                ++n;
        return n;
    }
    // The game table with hearsayMax replaced, the definitions read again.
    static void HearsayMax(int value) {
        // The row is changed in a copy, which then goes through the table's own byte loader.
        // GameDefine holds values read from the table, so without the Init afterwards the screen
        // would go on using the old limit.
        cfg_gen::game_list list;
        list.CopyFrom(*_cfg.game.ListMessage());
        for (auto& row : *list.mutable_datas())
            if (row.name() == "hearsayMax") row.set_value_int(value);
        ASSERT_TRUE(_cfg.game.LoadBytes(list.SerializeAsString(), "test"));
        GameData::GameDefine->Init();
    }
};

TEST_F(StudyTest, OpensOnItsDataWithTheStoryTheOfferedQuestionsInTheirSlotsAndTheQuestionsLeft) {
    OpenStudy("cfgIDs: [60003, 60001, 60002] canStudyCount: 2 nextTime: 1");
    // Slots follow the order of the reply, not the ids: 60003 comes first and is the Lake Elixir,
    // 60002 comes third and is the Fire Draught. With three ids the fourth slot is hidden.
    EXPECT_TRUE(Active(Slot(1)));
    EXPECT_EQ(Text(Slot(1, "text")), "请教《Lake Elixir》的问题");
    EXPECT_EQ(Text(Slot(3, "text")), "请教《Fire Draught》的问题");
    EXPECT_FALSE(Active(Slot(4)));
    EXPECT_EQ(Text(P(kStudy, "text_tip")), "剩余请教次数:2");
    // The story's first row once the open clip ended; a tap, then a row that waits 1.5 s.
    ASSERT_FALSE(StoryController::Dialogs.empty());
    EXPECT_EQ(StoryController::Dialogs.front().talk, "Welcome to my classroom. Ask me about any recipe you wish to master.");
    ASSERT_TRUE(Click(P(kStudy, "script_story/event_layer/btn_click")));
    EXPECT_EQ(StoryController::Dialogs.front().talk, "Each answer will deepen your proficiency.");
    // Just over the 1.5 s wait, so the row moves on by itself without a tap.
    Seconds(1.6);
    EXPECT_EQ(StoryController::Dialogs.front().talk, "Pick a question below.");

    // Five offered, four slots: the first four show.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_StudyRefresh>(
        "study { cfgIDs: [60005, 60004, 60003, 60002, 60001] canStudyCount: 2 nextTime: 1 }")));
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(Active(Slot(i))) << i;
    // The fourth id is 60002, hence the Fire Draught. The fifth, 60001, has no slot and is dropped
    // without a record, as the empty error list below shows.
    EXPECT_EQ(Text(Slot(4, "text")), "请教《Fire Draught》的问题");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(StudyTest, AQuestionIsSentOnlyWhileAnyAreLeftAndItsReplyShowsTheFormulaAfterTheChange) {
    OpenStudy("cfgIDs: [60001, 60002] canStudyCount: 0");
    // The click itself succeeds, since the button stays usable with no questions left; the refusal
    // is a tip on the client and no request leaves.
    ASSERT_TRUE(Click(Slot(2, "btn")));
    EXPECT_TRUE(NewRequests().empty());
    EXPECT_EQ(Text("Canvas/LayoutDialog/UITip/Text"), "No attempts left.");
    EXPECT_EQ(Text(P(kStudy, "text_tip")), "剩余请教次数:0");

    // The reply raises the count to 1, and the same tap that was refused above now goes out. The
    // request carries the formula id from the slot, 60002, and not the slot number 2.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_StudyBuyCount>("study { cfgIDs: [60001, 60002] canStudyCount: 1 }")));
    ASSERT_TRUE(Click(Slot(2, "btn")));
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Enum::OpcodeNumber(Opcode::C2G_Study)}));
    EXPECT_EQ(LastRequest<Veltara::C2G_Study>().cfgid(), 60002);

    auto& effects = Veltara::SoundManager::Instance().effects;
    // Emptied so that front() below is the first sound played after the reply.
    effects.clear();
    // The reply carries three things at once: the new proficiency, the next set of questions and
    // the formula that was studied. Slot 2 changes to 60003 while the popup must still show 60002,
    // so the popup has to go by cfgID and not by the slot.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_Study>(
        "changeData { formulasChange { addUpdata { key: 60002 value { proficiency: 300 } } } } "
        "study { cfgIDs: [60001, 60003] canStudyCount: 0 } cfgID: 60002")));
    EXPECT_EQ(GameData::Player->FormulaDic.at(60002)->proficiency, 300);
    EXPECT_EQ(Text(Slot(2, "text")), "请教《Lake Elixir》的问题");
    EXPECT_EQ(Text(P(kStudy, "text_tip")), "剩余请教次数:0");
    Frames(30);
    ASSERT_NE(StudySuccessDialog::Ins, nullptr);
    EXPECT_EQ(StudySuccessDialog::Ins->ViewState, BaseView::Show);
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.front().path, "sounds/improve.mp3");
    ASSERT_NE(StudySuccessDialog::Ins->formula.get(), nullptr);
    EXPECT_EQ(StudySuccessDialog::Ins->formula->formulaName->text, "Fire Draught");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(StudyTest, APopupForAFormulaNotHeldOpensUnfilledAndNamesIt) {
    OpenStudy("cfgIDs: [60001] canStudyCount: 1", 5);
    // The reply below has no changeData, so nothing puts the formula back before the popup looks
    // it up.
    GameData::Player->FormulaDic.erase(60001);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_Study>("study { cfgIDs: [60001] canStudyCount: 0 } cfgID: 60001")));
    Frames(30);
    EXPECT_EQ(StudySuccessDialog::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(Errors(), Lines{"StudySuccessDialog.OnShowView: the player holds no formula 60001"});
}

TEST_F(StudyTest, TheRerollIsOfferedAboveTheUnmasteredLimitWaitsWithACountdownAddedOnceAndThenShows) {
    OpenStudy("cfgIDs: [60001] canStudyCount: 1 nextTime: 1", 5);
    // The limit is changed after the screen has opened, so it takes effect at the next
    // StudyRefresh reply. The comparison is strict: 5 unmastered against a limit of 5 offers no
    // reroll, against 4 it does.
    HearsayMax(5);
    // Five unmastered is not above 5: neither control.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_StudyRefresh>(
        "study { cfgIDs: [60001] nextTime: " + std::to_string(Now() + 7500) + " }")));
    EXPECT_FALSE(Active(P(kStudy, "btn_refresh")));
    EXPECT_FALSE(Active(P(kStudy, "rt_refreshed")));
    EXPECT_EQ(Countdowns(), 0);

    // Above it, 2 h 5 min ahead: the waiting panel, its countdown once however often refreshed.
    HearsayMax(4);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Deliver(Parse<Veltara::G2C_StudyRefresh>(
            "study { cfgIDs: [60001] nextTime: " + std::to_string(Now() + 7500) + " }")));
    EXPECT_FALSE(Active(P(kStudy, "btn_refresh")));
    EXPECT_TRUE(Active(P(kStudy, "rt_refreshed")));
    // 7500 s is 2 * 3600 + 5 * 60, shown as hours and minutes. Below an hour the text changes to
    // minutes and seconds, as the three-second case further down shows.
    EXPECT_EQ(Text(P(kStudy, "rt_refreshed/text_refreshed")), "2时5分");
    EXPECT_EQ(Countdowns(), 1);
    // Tapped while ahead (the button forced into view): a record, nothing sent.
    Find(P(kStudy, "btn_refresh"))->SetActive(true);
    // The tap handler checks the time itself and does not rely on the button being hidden.
    ASSERT_TRUE(Click(P(kStudy, "btn_refresh")));
    EXPECT_TRUE(NewRequests().empty());
    ASSERT_EQ(Errors().size(), 1u);
    log.Clear();

    // Three seconds ahead: "0分3秒", then the button once the time has come, the countdown gone.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_StudyRefresh>(
        "study { cfgIDs: [60001] nextTime: " + std::to_string(Now() + 3) + " }")));
    EXPECT_EQ(Text(P(kStudy, "rt_refreshed/text_refreshed")), "0分3秒");
    // One tick of the one-second countdown passes, taking 3 to 2. The next wait brings the total
    // to 3.55 s, past the due time, where the countdown must swap the controls and remove itself.
    Seconds(1.05);
    EXPECT_EQ(Text(P(kStudy, "rt_refreshed/text_refreshed")), "0分2秒");
    Seconds(2.5);
    EXPECT_TRUE(Active(P(kStudy, "btn_refresh")));
    EXPECT_FALSE(Active(P(kStudy, "rt_refreshed")));
    EXPECT_EQ(Countdowns(), 0);
    ASSERT_TRUE(Click(P(kStudy, "btn_refresh")));
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Enum::OpcodeNumber(Opcode::C2G_StudyRefresh)}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(StudyTest, ABoughtQuestionCostsOneMorePriceEachTimeAndIsSentOnlyWhenTheCrystalsCoverIt) {
    OpenStudy("cfgIDs: [60001] canStudyCount: 0");
    // One purchase: questions bought so far, crystals held, the price the popup must name and
    // whether the request goes out. The price is 10 * (bought + 1), so 4 bought gives 50; 50
    // crystals just cover it and 49 fall one short.
    struct Case {
        int bought;
        int crystals;
        std::string cost;
        bool sent;
    };
    // studyPrice is 10.
    for (const Case& c : {Case{0, 10, "10", true}, Case{1, 20, "20", true}, Case{4, 50, "50", true},
                          Case{4, 49, "50", false}}) {
        // The trace joins both inputs in one number: 4 bought with 49 crystals reads 4049.
        SCOPED_TRACE(c.bought * 1000 + c.crystals);
        // The reply sets the crystals and the bought count to absolute values, so each case stands
        // on its own whatever the one before left.
        ASSERT_TRUE(Deliver(Parse<Veltara::G2C_StudyBuyCount>(
            "changeData { itemsChange { itemsMap { key: 501 value { cfgId: 501 num: " + std::to_string(c.crystals) +
            " } } } } study { cfgIDs: [60001] buyStudyCount: " + std::to_string(c.bought) + " }")));
        ASSERT_TRUE(Click(P(kStudy, "btn_add")));
        Frames(30);
        EXPECT_EQ(Text(P(kChoose, "tipText")), "Buy one more study attempt for " + c.cost + " crystals?");
        // Opening the popup sends nothing, and it opens even when the crystals fall short; they
        // are checked on confirm.
        EXPECT_TRUE(NewRequests().empty());
        ASSERT_TRUE(Click(P(kChoose, "confirmBtn")));
        if (c.sent) {
            EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Enum::OpcodeNumber(Opcode::C2G_StudyBuyCount)}));
        } else {
            EXPECT_TRUE(NewRequests().empty());
            EXPECT_EQ(Text("Canvas/LayoutDialog/UITip/Text"), "Not enough crystals.");
        }
        // Lets the popup finish closing before the next case taps the add button again.
        Frames(30);
    }
}

TEST_F(StudyTest, RepliesAfterTheScreenClosedStillApplyTheirChangeAndRecordButOpenNothing) {
    OpenStudy("cfgIDs: [60001] canStudyCount: 1");
    ASSERT_TRUE(Click(P(kStudy, "btn_back")));
    Frames(30);
    ASSERT_NE(StudyDialog::Ins->ViewState, BaseView::Show);
    // Closing takes the screen's own handlers off and ends its role as story host.
    for (Opcode op : {Opcode::G2C_Study, Opcode::G2C_StudyRefresh, Opcode::G2C_StudyBuyCount})
        EXPECT_EQ(Handlers(op), 0u) << Enum::OpcodeNumber(op);
    EXPECT_FALSE(StoryController::IsHost(StudyDialog::Ins));

    // Delivery must still succeed although MessageMgr lists no handler for the opcode, and both
    // the change block and the study data must reach the player. Otherwise a reply that arrives
    // late would leave the client behind the server.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_Study>(
        "changeData { formulasChange { addUpdata { key: 60001 value { proficiency: 40 } } } } "
        "study { cfgIDs: [60002] canStudyCount: 0 } cfgID: 60001")));
    EXPECT_EQ(GameData::Player->FormulaDic.at(60001)->proficiency, 40);
    EXPECT_EQ(GameData::Player->StudyData->CfgIDs, (std::vector<std::int32_t>{60002}));
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_StudyBuyCount>(
        "changeData { itemsChange { itemsMap { key: 501 value { cfgId: 501 num: 90 } } } } "
        "study { canStudyCount: 1 buyStudyCount: 1 }")));
    EXPECT_EQ(GameData::Player->GoodsDic.at(501)->num, 90);
    EXPECT_EQ(GameData::Player->StudyData->BuyStudyCount, 1);
    Frames(30);
    // The frames before this give a popup or a reopened screen time to appear, so the check would
    // catch one opened late.
    EXPECT_NE(StudySuccessDialog::Ins->ViewState, BaseView::Show);
    EXPECT_NE(StudyDialog::Ins->ViewState, BaseView::Show);
}

TEST_F(StudyTest, AReopenDuringTheCloseKeepsOneSetOfHandlersAndAReplyInTheOverlapIsHandledOnce) {
    OpenStudy("cfgIDs: [60001] canStudyCount: 1");
    ASSERT_TRUE(Click(P(kStudy, "btn_back")));
    // Two frames leave the screen in the middle of its close, so the data reply reopens it before
    // the close has ended.
    Frames(2);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_GetStudy>("study { cfgIDs: [60001, 60002] canStudyCount: 3 }")));
    // A count of 2 would mean the reopen added a second set, 0 that the close took away the set
    // the reopened screen needs.
    for (Opcode op : {Opcode::G2C_Study, Opcode::G2C_StudyRefresh, Opcode::G2C_StudyBuyCount})
        EXPECT_EQ(Handlers(op), 1u) << Enum::OpcodeNumber(op);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_StudyBuyCount>(
        "changeData { itemsChange { itemsMap { key: 501 value { cfgId: 501 num: 7 } } } } "
        "study { cfgIDs: [60001, 60002] canStudyCount: 4 }")));
    EXPECT_EQ(GameData::Player->GoodsDic.at(501)->num, 7);
    // By now the interrupted close would have ended. It must neither hide the reopened screen nor
    // remove its handlers, and the text shows the 4 of the last reply, not the 3 the screen
    // reopened with.
    Frames(30);
    EXPECT_EQ(StudyDialog::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(Text(P(kStudy, "text_tip")), "剩余请教次数:4");
    for (Opcode op : {Opcode::G2C_Study, Opcode::G2C_StudyRefresh, Opcode::G2C_StudyBuyCount})
        EXPECT_EQ(Handlers(op), 1u) << Enum::OpcodeNumber(op);
}

}  // namespace
}  // namespace layer::towntest
