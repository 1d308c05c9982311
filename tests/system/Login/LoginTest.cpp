// The login scene: its window and account rule, the host's two replies, and
// the end of the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/login.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "support/SessionFixture.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Data/GameData.h"
#include "system/Login/LoginController.h"
#include "system/Login/LoginView.h"
#include "system/Story/StoryController.h"
#include "system/Story/StoryDialog.h"

namespace layer {
namespace {

using Tavu::LogLevel;

// SessionFixture has the scene running before a test body starts, which is why the tests use
// LoginView::Ins without launching anything themselves. Path addresses a control by its name below
// the login window, for Click and Type.
class LoginTest : public SessionFixture {
protected:
    static std::string Path(std::string_view child) { return std::string(kLoginWindow) + "/" + std::string(child); }
    // A count rather than a yes or no, so a reply registered twice shows up as 2.
    static int Registrations(Enum::Opcode op) {
        return Pyrell::ScriptMessageDispatcher::Registrations(Enum::OpcodeNumber(op));
    }
};

TEST_F(LoginTest, TheSceneMakesTheUIManagerRegistersItsRepliesOpensTheWindowAndTheMusic) {
    ASSERT_NE(LoginController::Ins, nullptr);
    ASSERT_NE(UIManager::Ins, nullptr);
    EXPECT_EQ(UIManager::Ins->CurWindow, LoginView::Ins);
    EXPECT_NE(Find(kLoginWindow), nullptr);
    EXPECT_EQ(Registrations(Enum::Opcode::A2C_Login), 1);
    EXPECT_EQ(Registrations(Enum::Opcode::L2C_Enter), 1);
    EXPECT_EQ(Veltara::SoundManager::Instance().bgMusic, "sounds/BGM_main.mp3");
    // The three game-entry replies are registered by main, before any scene.
    EXPECT_EQ(Registrations(Enum::Opcode::G2C_GetEnterData), 1);
    EXPECT_EQ(Registrations(Enum::Opcode::G2C_GetTownData), 1);
    EXPECT_EQ(Registrations(Enum::Opcode::G2C_GuideRecord), 1);
}

TEST_F(LoginTest, TheWindowPrefillsTheLastAccountOnceOpen) {
    // The fixture has already launched a session, so it is ended first and the last account is in
    // place before the next window opens.
    Shutdown();
    Pyrell::LoginHelper::SetLastAccount("13900139000");
    Launch(SampleLaunchOptions(true));
    // Not before the open animation has ended.
    EXPECT_EQ(GameData::Player->Account, "");
    // Thirty frames let the open animation run out; the prefill follows it.
    Frames(30);
    EXPECT_EQ(GameData::Player->Account, "13900139000");
    EXPECT_EQ(LoginView::Ins->field_account->text, "13900139000");
    // No Type comes before this click: the prefilled account alone is enough to log in.
    ASSERT_TRUE(Click(Path("btn_startgame")));
    EXPECT_EQ(Pyrell::LoginHelper::Logins(), (std::vector<std::string>{"13900139000"}));
}

// The lengths sit around the limit: 10, 11 and 12 bytes, and 0. A refused account is logged with
// its last two bytes only. The two bytes of "é" both appear as "?", and the empty account has no
// tail to show.
TEST_F(LoginTest, OnlyAnAccountOfElevenBytesReachesTheHost) {
    struct Case {
        std::string account;
        std::string record;  // the masked error record; empty: accepted
    };
    // "1380013800é" is 11 characters and 12 bytes.
    for (const Case& c : {Case{"13800138000", ""}, Case{"1380013800", "Account: ***00 (10 bytes)"},
                          Case{"1380013800\xC3\xA9", "Account: ***?? (12 bytes)"}, Case{"138001380001", "Account: ***01 (12 bytes)"},
                          Case{"", "Account: *** (0 bytes)"}}) {
        // Every case gets a session of its own: the first one logs in, and the later ones expect
        // an empty login list and their own notice.
        Shutdown();
        Launch(SampleLaunchOptions(true));
        Frames(30);
        // Drops the records of the launch, so the error list compared below comes from this case
        // alone.
        log.Clear();
        ASSERT_TRUE(Type(Path("field_account"), c.account)) << c.account;
        ASSERT_TRUE(Click(Path("btn_startgame")));
        // Written for accepted and refused accounts alike, before the two outcomes part.
        EXPECT_TRUE(log.Has(LogLevel::Debug, "OnEnterGame"));
        if (c.record.empty()) {
            EXPECT_EQ(Pyrell::LoginHelper::Logins(), (std::vector<std::string>{c.account}));
            EXPECT_EQ(UITipsDialog::Ins, nullptr);
            continue;
        }
        EXPECT_TRUE(Pyrell::LoginHelper::Logins().empty()) << c.account;
        EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{c.record})) << c.account;
        // Straight to the host's sink: no caller tags.
        for (const auto& r : log.records) {
            if (r.level == LogLevel::Error) {
                EXPECT_EQ(r.text, c.record);
            }
            // An empty string is found at position 0 of any text, so the search would fail for the
            // empty account whatever the record says.
            if (!c.account.empty()) {
                EXPECT_EQ(r.text.find(c.account), std::string::npos) << r.text;
            }
        }
        ASSERT_NE(UITipsDialog::Ins, nullptr);
        EXPECT_EQ(UITipsDialog::Ins->Text->text, "Please enter an 11-digit phone number.");
        // Only the last effect is compared; sounds played before it do not matter.
        EXPECT_EQ(Veltara::SoundManager::Instance().effects.back().path, "sounds/error.wav");
    }
}

// The field stays empty here, so this is refused like the empty account typed above, but without
// any edit having taken place.
TEST_F(LoginTest, WithoutALastAccountOrAnEditTheStartButtonShowsTheNotice) {
    Frames(30);
    ASSERT_TRUE(Click(Path("btn_startgame")));
    EXPECT_TRUE(Pyrell::LoginHelper::Logins().empty());
    ASSERT_NE(UITipsDialog::Ins, nullptr);
}

TEST_F(LoginTest, TheStoryButtonWaitsForAnEditAndThenOpensTheStoryPlayer) {
    Frames(30);
    log.Clear();
    // The button takes the click, yet nothing opens and nothing is logged while Story has no
    // value.
    ASSERT_TRUE(Click(Path("btn_story")));
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    EXPECT_FALSE(LoginView::Ins->Story.has_value());
    // An empty edit counts: the story player opens with an empty sign, a
    // story without rows.
    ASSERT_TRUE(Type(Path("field_story"), ""));
    // Story is an optional: no value before the first edit, an empty string after an empty one. A
    // test for emptiness alone would confuse the two.
    EXPECT_EQ(LoginView::Ins->Story, "");
    ASSERT_TRUE(Click(Path("btn_story")));
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    ASSERT_NE(StoryDialog::Ins, nullptr);
    EXPECT_EQ(StoryDialog::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(StoryController::Story, "");
    ASSERT_TRUE(Click(Path("btn_input_story")));
    ASSERT_TRUE(Click(Path("btn_input_account")));
    // One click gives one focus. The Type into the story field above does not add to the count.
    EXPECT_EQ(LoginView::Ins->field_story->focusCount, 1);
    EXPECT_EQ(LoginView::Ins->field_account->focusCount, 1);
}

TEST_F(LoginTest, TheAccountReplyIsStoredAndItsTokenNeverLogged) {
    Veltara::A2C_Login reply;
    // Larger than 32 bits can hold, so a narrowing anywhere on the way into PlayerData would
    // change the value.
    reply.set_playeruid(900000000042LL);
    reply.set_centerid(3);
    reply.set_regtime(1700000000);
    reply.set_loginpoint("lp-7");
    reply.set_token("tok-SECRET-9");
    log.Clear();
    Login(kAccount, reply);
    const PlayerData& p = *GameData::Player;
    EXPECT_EQ(p.Account, kAccount);
    EXPECT_EQ(p.UID, 900000000042LL);
    EXPECT_EQ(p.CenterID, 3);
    EXPECT_EQ(p.Regtime, 1700000000);
    EXPECT_EQ(p.LoginPoint, "lp-7");
    EXPECT_EQ(p.Token, "tok-SECRET-9");
    // Searches for the middle of the token, not the whole, so a record that cut off its ends would
    // still be caught.
    for (const auto& r : log.records) EXPECT_EQ(r.text.find("SECRET"), std::string::npos) << r.text;
    // The entry reply asks for the enter data, with no fields.
    const auto& sent = Pyrell::LoginHelper::SentMessages();
    // Must hold before sent[0] is read. A protobuf message with no field set serializes to zero
    // bytes, hence the empty check below.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].opcode, Enum::OpcodeNumber(Enum::Opcode::C2G_GetEnterData));
    EXPECT_TRUE(sent[0].bytes.empty());
}

TEST_F(LoginTest, LeavingTheSceneUnregistersItsRepliesAndClosesTheWindow) {
    Enter();
    EXPECT_EQ(LoginController::Ins, nullptr);
    EXPECT_EQ(Registrations(Enum::Opcode::A2C_Login), 0);
    EXPECT_EQ(Registrations(Enum::Opcode::L2C_Enter), 0);
    // The lobby's window has taken its place.
    EXPECT_NE(UIManager::Ins->CurWindow, static_cast<UIWindow*>(LoginView::Ins));
    Frames(30);  // the window's close animation
    EXPECT_EQ(Find(kLoginWindow), nullptr);
    // With the registration gone the dispatcher finds no handler, and delivery reports false.
    EXPECT_FALSE(Deliver(Veltara::A2C_Login()));
    // The game-entry replies stay.
    EXPECT_EQ(Registrations(Enum::Opcode::G2C_GetEnterData), 1);
}

}  // namespace
}  // namespace layer
