// The runner's side of the shared item dialogs: the touch steps, the typed
// openings and the host-stack pop-ups opened as their callers do, and the
// gift code kept out of everything the runner prints.
#include <gtest/gtest.h>

#include "Scenario.h"
#include "runner/PlayScript.h"
#include "support/SessionFixture.h"

namespace layer {
namespace {

class SharedItemsRunner : public SessionFixture {
protected:
    using Played = runner::Played;
    // Everything printed: the echo, every record (debug ones too) and dumps.
    static Played Play(const std::string& script) {
        // Debug records are switched on so that a search of the output covers them as well.
        runner::ScenarioOptions o;
        o.debugRecords = true;
        return runner::PlayScript(script, o);
    }
};

// Fourteen characters long, which is the length the test below looks for in the output.
constexpr std::string_view kCode = "VELT-7Q2X-GIFT";

// The script takes the code through each way it could be printed: the echo of the typed line, a
// matched expectation, a dump of the console while the field is filled, and the message of a
// failed comparison. The refusal in between is followed by a second click that sends the code
// again, so the last expectation has a request to differ from.
TEST_F(SharedItemsRunner, TheGiftCodeIsInNothingTheRunnerPrints) {
    const std::string console = "Canvas/LayoutDialog/UIGMCommand";
    const std::string script = "open dialog UIGMCommandDialog\n"
                               "type " + console + "/input " + std::string(kCode) + "\n"
                               "click " + console + "/btn_send\n"
                               "expect-sent C2G_Gift { code: \"" + std::string(kCode) + "\" }\n"
                               "dump " + console + "\n"
                               "reply G2C_Gift { error { code: 1036 } }\n"
                               "click " + console + "/btn_send\n"
                               "expect-sent C2G_Gift { code: \"wrong\" }\n";
    Played p = Play(script);
    // Without this failure p.failure would be empty and the search in it below would prove
    // nothing.
    EXPECT_FALSE(p.ok) << "the last expectation is meant to fail";
    EXPECT_NE(p.failure.find("code differs"), std::string::npos) << p.failure;
    // The length stands where the code would have been. Finding it shows that the value was
    // replaced, not that the line is simply absent from the output.
    EXPECT_NE(p.out.find("(14 bytes)"), std::string::npos) << p.out;
    EXPECT_EQ(p.out.find(kCode), std::string::npos) << p.out;
    EXPECT_EQ(p.failure.find(kCode), std::string::npos) << p.failure;
}

TEST_F(SharedItemsRunner, TouchStepsAndTheirRefusals) {
    struct Case {
        const char* script;
        bool scriptFault;       // else an expectation failed
        // A part of the expected message, looked for anywhere in the failure.
        const char* failure;
    };
    const std::string start = "Canvas/LayoutView/UILogin/btn_startgame";
    // The first two and the one with "maybe" are malformed lines, so they count as faults of the
    // script. The others are well formed and fail on what the scene holds: no press to lift, no
    // such object, an object that is no button. In the last, 30 frames of holding are not yet a
    // long touch, so the answer is false where true was expected.
    const Case cases[] = {
        {"touch Canvas/LayoutView/UILogin/btn_startgame sideways\n", true, "usage: touch PATH down|up|exit"},
        {"touch Canvas/LayoutView/UILogin/btn_startgame\n", true, "usage: touch PATH down|up|exit"},
        {"touch Canvas/LayoutView/UILogin/btn_startgame up\n", false, "no press is down on"},
        {"touch Canvas/NoSuchButton down\n", false, "no object at Canvas/NoSuchButton"},
        {"touch Canvas/LayoutView/UILogin down\n", false, "not a button"},
        {"expect-long-touch Canvas/LayoutView/UILogin/btn_startgame maybe\n", true, "true, false or none"},
        {"frames 30\ntouch Canvas/LayoutView/UILogin/btn_startgame down\nframes 30\n"
         "expect-long-touch Canvas/LayoutView/UILogin/btn_startgame true\n",
         false, "answered false"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh launch. The last case ends with its press still down, and such a
        // state would otherwise reach whatever is played next.
        Shutdown();
        Launch(SampleLaunchOptions(true));
        Played p = Play(c.script);
        EXPECT_FALSE(p.ok) << c.script;
        // Checked apart from the message, since a failed expectation and a badly written line both
        // end the play with ok false.
        EXPECT_EQ(p.scriptFault, c.scriptFault) << c.script;
        EXPECT_NE(p.failure.find(c.failure), std::string::npos) << c.script << " gave: " << p.failure;
    }
    // A whole short touch clicks, as a tap does: the login window takes the account.
    Shutdown();
    Launch(SampleLaunchOptions(true));
    // Counted after the relaunch and before the play, so the check below measures what this one
    // touch adds, whatever the list already held.
    const std::size_t logins = Pyrell::LoginHelper::Logins().size();
    // The account is typed before the touch because the click submits it. Three frames keep the
    // touch short, and once it is lifted the long-touch answer is none, neither true nor false.
    Played p = Play("frames 30\ntype Canvas/LayoutView/UILogin/field_account 13800138000\n"
                    "touch " + start + " down\nframes 3\ntouch " + start + " up\n"
                    "expect-long-touch " + start + " none\n");
    EXPECT_TRUE(p.ok) << p.failure;
    // One more and not two: the down and the up together make a single click.
    EXPECT_EQ(Pyrell::LoginHelper::Logins().size(), logins + 1);
}

TEST_F(SharedItemsRunner, TypedOpeningsRefuseWhatTheirCallersCannotPass) {
    struct Case {
        const char* line;
        // A part of the message that says why the line was refused.
        const char* why;
    };
    // Each line breaks one rule of its dialog's arguments. Item 500 comes without its count, or
    // with x as the count; none must stand alone; a deal for 10001 stops after the price 500,
    // before the currency, or gives currency 2 and then an unknown word. In the items dialog,
    // label stands where the next item id is read, and title comes without its text.
    const Case cases[] = {
        {"open dialog ItemDisplayShelfDialog 500", "item 500 has no count"},
        {"open dialog ItemDisplayShelfDialog 500 x", "a count is a whole number"},
        {"open dialog ItemDisplayShelfDialog none 500 1", "nothing may follow none"},
        {"open dialog UIUnLockDialog gather", "the lists begin with icons, texts or scales"},
        {"open dialog StuffInfoDialog sell 10002", "not held, or has no sale price"},
        {"open dialog StuffInfoDialog deal 10001 1 500", "a deal names its currency"},
        {"open dialog StuffInfoDialog deal 10001 1 500 2 bogus", "after the price come"},
        {"open dialog StuffInfoDialog show 10001 1", "the panel is desc, deal or sell"},
        {"open dialog ItemsDisplayDialog 10001 1 label x", "an item id is a whole number"},
        {"open dialog ItemsDisplayDialog 10001 1 title", "only title TEXT may follow the items"},
    };
    for (const Case& c : cases) {
        // The cases share one launch, unlike the touch cases above.
        Played p = Play(std::string(c.line) + "\n");
        EXPECT_FALSE(p.ok) << c.line;
        // The refusal must count as a fault of the script, not as a failed expectation about the
        // dialog.
        EXPECT_TRUE(p.scriptFault) << c.line;
        EXPECT_NE(p.failure.find(c.why), std::string::npos) << c.line << " gave: " << p.failure;
    }
}

// A storage kind without a row reaches the box, which refuses it with its record.
TEST_F(SharedItemsRunner, HostStackPopupsOpenOnTheirOwnInstance) {
    // The first opening is followed through to its cancel: both labels are read while the box is
    // open, the click must run the caller's cancel callback, and the box must then be closed. A
    // frame passes before the same dialog is opened again with 99.
    Played p = Play("open dialog SingleStuffConsumeDialog 1 2\n"
                    "expect-dialog SingleStuffConsumeDialog open\n"
                    "expect-text Canvas/LayoutDialog/UIexpand_Popup/preLabel 140\n"
                    "expect-text Canvas/LayoutDialog/UIexpand_Popup/nextLabel 160\n"
                    "click Canvas/LayoutDialog/UIexpand_Popup/cancelBtn\n"
                    "expect-log info \"runner: callback consume-cancel ran\"\n"
                    "expect-dialog SingleStuffConsumeDialog closed\n"
                    "frames 1\n"
                    "open dialog SingleStuffConsumeDialog 99\n"
                    "expect-log error \"SingleStuffConsumeDialog.OnOpenDialog: no storage record\"\n");
    // The play is ok although the second opening logs an error: the script expects that record,
    // and the refusal by the box does not fail the command that opened it.
    EXPECT_TRUE(p.ok) << p.failure << "\n" << p.out;
}

}  // namespace
}  // namespace layer
