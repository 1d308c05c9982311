// MessageController::Message: configured notices as timed tips and choice
// boxes, their texts filled by the "%s"-only substituter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfg_msg/message.pb.h"
#include "config_tables/cfg.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "support/SessionFixture.h"
#include "system/ComController/MessageController.h"
#include "system/CommonView/UIMessageChoose.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Data/GameData.h"
#include "util/tavu/VeltaraTool.h"

namespace layer {
namespace {

using Tavu::LogLevel;

// Runs in a full session, because tips and choice boxes need the UI that login builds.
class MessageBoxTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // Rows of the sample table plus a few of the tests' own.
        cfg_gen::message_list list;
        // LoadBytes takes a complete table, so the sample rows are copied first and the test rows
        // added behind them; the tests use both.
        list.CopyFrom(*_cfg.message.ListMessage());
        auto add = [&](int id, int type, const std::string& desc, int time) {
            auto* r = list.add_datas();
            r->set_msg_id(id);
            r->set_type(type);
            r->set_desc(desc);
            r->set_time(time);
        };
        add(90001, 1, "Got %s of %s.", 3);
        add(90002, 4, "100% sure: %d %s", 5);
        add(90003, 3, "Spend %s?", 0);
        add(90004, 7, "never shown", 2);
        // The table carries its own row count, which has to match after the additions.
        list.set_count(list.datas_size());
        ASSERT_TRUE(_cfg.message.LoadBytes(list.SerializeAsString(), "test"));
        Frames(30);
        // Taken after login and 30 frames, so sounds from entering are not counted by NewEffects.
        effects_ = Veltara::SoundManager::Instance().effects.size();
        log.Clear();
    }
    [[nodiscard]] std::size_t NewEffects() const { return Veltara::SoundManager::Instance().effects.size() - effects_; }
    std::size_t effects_ = 0;
};

// The text is scanned once from left to right. Each "%s" takes the next argument, and inserted
// text is not scanned again.
TEST_F(MessageBoxTest, PlaceholdersAreFilledInOrderAndNothingElseIsAFormat) {
    struct Case {
        std::string text;
        Values args;
        std::string filled;
    };
    // Numbers keep their kind: the integer 3 becomes "3", while 8.0 becomes "8.0".
    for (const Case& c : std::vector<Case>{
             {"Got %s of %s.", {3, "gold"}, "Got 3 of gold."},
             {"Got %s of %s.", {2.5}, "Got 2.5 of %s."},  // a missing argument leaves "%s"
             {"Got %s of %s.", {}, "Got %s of %s."},
             {"No places.", {1, 2}, "No places."},  // extra arguments are ignored
             {"100% sure: %d %n %x %s", {"%s"}, "100% sure: %d %n %x %s"},  // an argument is not filled again
             {"ends in %", {1}, "ends in %"},
             {"%s%s", {"a", 8.0}, "a8.0"},
         })
        EXPECT_EQ(MessageController::FillText(c.text, c.args), c.filled) << c.text;
}

TEST_F(MessageBoxTest, TypeOneAndFourAreTimedTipsTheFourthWithTheErrorSound) {
    // The two empty arguments are the confirm and cancel actions, which a timed tip does not need.
    MessageController::Message(90001, {}, {}, {7, "gems"});
    ASSERT_NE(UITipsDialog::Ins, nullptr);
    EXPECT_EQ(UITipsDialog::Ins->Text->text, "Got 7 of gems.");
    EXPECT_EQ(NewEffects(), 0u);
    // It stays for the row's time: 3 seconds.
    Frames(179);
    EXPECT_NE(Find("Canvas/LayoutDialog/UITip"), nullptr);
    Frames(2);
    EXPECT_EQ(Find("Canvas/LayoutDialog/UITip"), nullptr);

    MessageController::Message(90002, {}, {}, {"x"});
    ASSERT_NE(UITipsDialog::Ins, nullptr);
    // Only "%s" is replaced; "% s" and "%d" stay as written, so configured text can hold percent
    // signs.
    EXPECT_EQ(UITipsDialog::Ins->Text->text, "100% sure: %d x");
    ASSERT_EQ(NewEffects(), 1u);
    EXPECT_EQ(Veltara::SoundManager::Instance().effects.back().path, "sounds/error.wav");
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(MessageBoxTest, ChoiceBoxesRunTheChosenActionOrOnlyClose) {
    std::vector<std::string> ran;
    // The actions capture ran by reference, so it has to outlive the box; both write to it to show
    // which one was called.
    MessageController::Message(90003, [&] { ran.push_back("confirm"); }, [&] { ran.push_back("cancel"); }, {40});
    ASSERT_NE(UIMessageChoose::Ins, nullptr);
    EXPECT_EQ(UIMessageChoose::Ins->tipText->text, "Spend 40?");
    // Gives the box time to finish opening before its button is clicked.
    Frames(20);
    ASSERT_TRUE(UIMessageChoose::Ins->cancelBtn->Click());
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(UIMessageChoose::Ins->ViewState, BaseView::Hide);
    Frames(20);
    // Sample row 1003 is type 2; without actions either button only closes.
    MessageController::Message(1003);
    Frames(20);
    EXPECT_EQ(UIMessageChoose::Ins->tipText->text, "Confirm your choice?");
    ASSERT_TRUE(UIMessageChoose::Ins->confirmBtn->Click());
    EXPECT_EQ(UIMessageChoose::Ins->ViewState, BaseView::Hide);
    // Still the one entry from the first box: the earlier actions were not kept for the second.
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(MessageBoxTest, OtherTypesAndMissingRowsShowNothing) {
    MessageController::Message(90004);
    // Type 7 has a row but no display, and it is passed over without a record, unlike the missing
    // row below.
    EXPECT_TRUE(log.records.empty());
    MessageController::Message(12345);
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"_cfg.message not exists 12345"}));
    EXPECT_EQ(UITipsDialog::Ins, nullptr);
    // The choice box object already exists here, so its state is checked instead of its pointer:
    // Empty means it was never shown.
    EXPECT_EQ(UIMessageChoose::Ins->ViewState, BaseView::Empty);
}

TEST_F(MessageBoxTest, TheGameRulesShowTheLockMessageThroughTheMessageBox) {
    // Level 1 is below what function 400 requires, and passing true asks for the lock message to
    // be shown.
    GameData::Player->Level = 1;
    EXPECT_FALSE(VeltaraTool::IsFuncUnlock(400, true).unlocked);
    ASSERT_NE(UITipsDialog::Ins, nullptr);
    const std::string shown = UITipsDialog::Ins->Text->text;
    EXPECT_EQ(shown.rfind("Locked: ", 0), 0u) << shown;
    // No placeholder may be left, which shows that the rule passed an argument for each one in the
    // configured text.
    EXPECT_EQ(shown.find("%s"), std::string::npos) << shown;
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

}  // namespace
}  // namespace layer
