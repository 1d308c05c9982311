// The older dialog base on the host stack, the toast, the choice box, the
// help box and the black curtain.
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/DialogBase.h"
#include "prepare_require/LayerError.h"
#include "system/CommonView/BlackCurtainLoadingView.h"
#include "system/CommonView/UIMessageChoose.h"
#include "system/CommonView/UIMessageShowDialog.h"
#include "system/CommonView/UITipsDialog.h"
#include "ui/UiFixture.h"
#include "util/tavu/DialogMgr.h"
#include "util/tavu/MessageMgr.h"
#include "client/gather.pb.h"

namespace layer::uitest {
namespace {

using Lines = std::vector<std::string>;

// An older pop-up counting for the camera, with a follow dialog of its own kind.
class OldPopup : public DialogBase<OldPopup> {
    LAYER_CLASS(OldPopup)
public:
    // The path has to match the prefab entry loaded in SetUp, because the pop-up is pushed by this
    // path alone.
    OldPopup() { prefabPath = "t/ui/old"; }
    // As gives null both for no arguments and for arguments of another type, and either case is
    // journaled as "none". The tag therefore tells the tests which opening they see.
    void OnOpenDialog(const ViewArgs& args) override {
        const ProbeArgs* a = args.As<ProbeArgs>();
        Journal().push_back("OldPopup:open:" + (a ? a->tag : std::string("none")));
    }
    void OnCloseDialog(const ViewArgs&) override { Journal().push_back("OldPopup:close"); }
};
LAYER_REGISTER_CLASS(OldPopup);

class CommonView : public UiFixture {
protected:
    // The base set-up runs first. The sound record belongs to a singleton that outlives each test,
    // so it is emptied here to let a test count from zero.
    void SetUp() override {
        UiFixture::SetUp();
        // The class name in the prefab ties it to the OldPopup registered above; the two spellings
        // must stay the same.
        ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(R"(prefabs { path: "t/ui/old" binder: "ScriptEnvoy" class_name: "OldPopup" })", "t"));
        Veltara::SoundManager::Instance().Reset();
    }
    static std::size_t Sounds() { return Veltara::SoundManager::Instance().effects.size(); }
    // Searches by path on each call, so null means that the toast has left the layer. No pointer
    // is kept across its destruction.
    static Tavu::GameObject* Tip() { return Tavu::GameObject::FindByPath("Canvas/LayoutDialog/UITip"); }
};

TEST_F(CommonView, OlderPopupCountsForTheCameraWhileItsInstanceLives) {
    GetIns<OldPopup>()->OpenDialog(ViewArgs::Of(ProbeArgs{"x"}));
    OldPopup* first = OldPopup::Ins;
    ASSERT_TRUE(first->dialogId);
    const auto* entry = Tavu::DialogMgr::Ins()->Find(*first->dialogId);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isBg);  // a push by path alone: backdrop and input block
    EXPECT_TRUE(entry->isBlock);
    EXPECT_EQ(Count(), 1);
    int runs = 0;
    // Counts reports instead of setting a flag, so a second report of the same close would show as
    // 2.
    first->OnCloseAction = [&] { ++runs; };
    // Queued before the close: the follow dialog opens with the host's report of that close, so it
    // appears one tick after CloseDialog and not inside it.
    first->AppendFllowDialog<OldPopup>(ViewArgs::Of(ProbeArgs{"follow"}));
    first->CloseDialog();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(OldPopup::Ins, nullptr);  // forgotten with its instance
    EXPECT_EQ(runs, 0);                 // the host reports the close at its next tick
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(OldPopup::Ins, nullptr);  // the follow dialog, a fresh instance
    EXPECT_EQ(Journal(), (Lines{"OldPopup:open:x", "OldPopup:close", "OldPopup:open:follow"}));
    // Three more ticks with the follow dialog open show that the first close is not reported
    // again.
    Frames(3);
    EXPECT_EQ(runs, 1);
}

// Clearing the chain takes away only the chain's count: an older pop-up that
// still stands keeps blocking the camera until its own instance goes.
TEST_F(CommonView, AClearOfTheChainLeavesAnOlderPopupsCount) {
    GetIns<OldPopup>()->OpenDialog();
    Open("ChainA");
    Seconds(1);
    // One count comes from the older pop-up and one from ChainA, so the clear below must take away
    // exactly one.
    EXPECT_EQ(Count(), 2);
    ui->ClearAllLink();
    EXPECT_EQ(Count(), 1);
    OldPopup::Ins->CloseDialog();
    EXPECT_EQ(Count(), 0);
    Frames(1);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A wrong type is not fatal: the dialog still opens, reads its arguments as none and leaves one
// error record. Empty arguments also read as none but leave no record, since nothing of a wrong
// type was given.
TEST_F(CommonView, ArgumentsOfAnotherTypeReadAsNoneWithARecordNamingBothTypes) {
    struct Case {
        ViewArgs args;
        std::string opened;
        std::string given;  // empty: no record
    };
    // A string literal is held as a char pointer and not as std::string, so the first two rows
    // expect different type names. The last row is the matching type, where the tag comes through
    // and no record is left.
    for (const Case& c : std::vector<Case>{{ViewArgs::Of(std::string("x")), "none", "std::string"},
                                           {ViewArgs::Of("x"), "none", "char const*"},
                                           {ViewArgs::Of(7), "none", "int"},
                                           {ViewArgs::Of(UIMessageChoose::Args{}), "none", "UIMessageChoose::Args"},
                                           {ViewArgs(), "none", ""},
                                           {ViewArgs::Of(ProbeArgs{"x"}), "x", ""}}) {
        // Log and journal are emptied for each row, so that entry 0 and the whole error list
        // belong to that row alone.
        log.Clear();
        Journal().clear();
        GetIns<OldPopup>()->OpenDialog(c.args);
        // The close forgets the instance and the tick delivers its report, so the next row opens a
        // fresh pop-up with nothing pending.
        OldPopup::Ins->CloseDialog();
        Frames(1);
        EXPECT_EQ(Journal().at(0), "OldPopup:open:" + c.opened) << c.given;
        EXPECT_EQ(Errors(), c.given.empty() ? Lines{}
                                            : Lines{"OldPopup.OnOpenDialog: takes arguments of type uitest::ProbeArgs, was given " +
                                                    c.given + "; read as none"})
            << c.given;
    }
}

// The box wants its own Args structure. A bare text is not turned into one: the box opens with no
// text, and the record names both the wanted and the given type.
TEST_F(CommonView, ChoiceBoxOpenedWithAPlainTextShowsNoneAndSaysSo) {
    ui->OpenDialog<UIMessageChoose>(ViewArgs::Of(std::string("确定要出售吗？")));
    EXPECT_EQ(UIMessageChoose::Ins->tipText->text, "");
    EXPECT_EQ(Errors(), Lines{"UIMessageChoose.OnShowView: takes arguments of type UIMessageChoose::Args, "
                              "was given std::string; read as none"});
}

// Push has one form taking a path and one taking a creator function. An empty value of either must
// throw before anything reaches the stack.
TEST_F(CommonView, PushWithoutPathStopsTheCall) {
    EXPECT_THROW(DialogMgr::Ins->Push(std::string()), LayerError);
    EXPECT_THROW(DialogMgr::Ins->Push(DialogMgr::Creator()), LayerError);
    // The checks above already prove the throw, so this block only reads the message.
    try {
        DialogMgr::Ins->Push(std::string());
    } catch (const LayerError& e) {
        EXPECT_STREQ(e.what(), "要加载的界面路径不能是空");
    }
}

TEST_F(CommonView, ToastShowsItsTextForTwoSecondsWithTheErrorSound) {
    GetIns<UITipsDialog>()->OpenDialog("金币不足");
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(UITipsDialog::Ins->Text->text, "金币不足");
    EXPECT_EQ(Veltara::SoundManager::Instance().effects.at(0).path, "sounds/error.wav");
    // No backdrop, no block, no camera count.
    EXPECT_EQ(Count(), 0);
    const auto* entry = Tavu::DialogMgr::Ins()->Find(*UITipsDialog::Ins->dialogId);
    EXPECT_FALSE(entry->isBg);
    EXPECT_FALSE(entry->isBlock);
    // A window opened under the toast still takes clicks, which shows in practice what the false
    // isBlock above means.
    ui->OpenWindow("WindowA");
    EXPECT_TRUE(WindowA::Ins->btn->Click());
    // The two waits bracket the default time of two seconds: the toast stands at 1.9 s and is gone
    // at 2.1 s.
    Seconds(1.9);
    EXPECT_NE(Tip(), nullptr);
    Seconds(0.2);
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_EQ(Count(), 0);
}

// A missing flag counts as true, so only an explicit false keeps the toast silent.
TEST_F(CommonView, ToastSoundFollowsTheFlag) {
    struct Case {
        std::optional<bool> flag;
        std::size_t sounds;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, 1}, {true, 1}, {false, 0}}) {
        // Without this reset the sounds of earlier rows would add up and the second row would see
        // 2.
        Veltara::SoundManager::Instance().Reset();
        GetIns<UITipsDialog>()->OpenDialog("t", 1, c.flag);
        EXPECT_EQ(Sounds(), c.sounds) << (c.flag ? (*c.flag ? "true" : "false") : "none");
        // Outlasts the one-second toast, so each row starts with no toast on screen.
        Seconds(1.1);
    }
}

// With the second toast opened at 1 s, the first timer would end at 3 s and the second ends at 4
// s. The checks fall at 1, 3.5 and 4.1 s, so a leftover first timer would show at 3.5 s by closing
// the wrong toast.
TEST_F(CommonView, SecondToastReplacesTheFirstAndCountsItsOwnTime) {
    GetIns<UITipsDialog>()->OpenDialog("first", 3);
    Seconds(1);
    GetIns<UITipsDialog>()->OpenDialog("second", 3);
    // Collects the text of the stack entries whose object still lives. A single "second" proves
    // that the first toast was removed and not just covered.
    auto shown = [] {
        Lines out;
        for (auto& e : Tavu::DialogMgr::Ins()->Entries())
            if (e.object) out.push_back(e.object->FindChild("Text")->GetComponent<Tavu::UI::UIText>()->text);
        return out;
    };
    EXPECT_EQ(shown(), Lines{"second"});
    Seconds(2.5);  // the first toast's timer would have run out by now
    EXPECT_EQ(shown(), Lines{"second"});
    Seconds(0.6);
    EXPECT_TRUE(shown().empty());
}

// CloseAll takes the toast from the host's side, without the toast's own close. The pending timer
// must go with the object, as it would otherwise run against a destroyed toast.
TEST_F(CommonView, AToastDestroyedWithoutItsCloseLeavesNoTimerBehind) {
    GetIns<UITipsDialog>()->OpenDialog("gone", 1);
    ASSERT_NE(Tip(), nullptr);
    Tavu::DialogMgr::Ins()->CloseAll();
    EXPECT_EQ(Tip(), nullptr);
    Seconds(1.5);  // the close timer would fire on the destroyed toast here
    // A later toast must work as usual after such a removal, with Ins pointing to the new instance
    // and its text.
    GetIns<UITipsDialog>()->OpenDialog("next", 1);
    EXPECT_EQ(UITipsDialog::Ins->Text->text, "next");
}

// Does nothing on purpose: the toast in the test below must come from the message path and not
// from a handler. It is a named function because its address is passed as a template argument.
void IgnoreGather(const Veltara::G2C_GatherStart&) {}

// Stands for the gathering window where the help box is asked by class.
struct GatherMainViewName {
    // The help box test passes this type in place of a window, and the name here selects the help
    // row.
    static constexpr std::string_view kClassName = "GatherMainView";
};

TEST_F(CommonView, FailedReplyShowsTheToastWithTheErrorSound) {
    ASSERT_TRUE(MessageMgr::Register(Enum::Opcode::G2C_GatherStart, MessageMgr::Handler<&IgnoreGather>()));
    struct Case {
        int code;
        std::string server;
        std::string shown;
        double seconds;
    };
    // The first row has a code with a text of its own and no server message; the second has a code
    // shown with the server's message. Both toasts last two seconds.
    for (const Case& c : std::vector<Case>{{1000, "", "Not enough gold.", 2}, {987654, "服务器忙", "服务器忙", 2}}) {
        Veltara::SoundManager::Instance().Reset();
        Veltara::G2C_GatherStart reply;
        reply.mutable_error()->set_code(c.code);
        reply.mutable_error()->set_message(c.server);
        // The reply goes in as serialized bytes, so the test covers parsing as well as the error
        // handling behind it.
        MessageMgr::Receive(Enum::OpcodeNumber(Enum::Opcode::G2C_GatherStart), reply.SerializeAsString());
        ASSERT_NE(UITipsDialog::Ins, nullptr) << c.code;
        EXPECT_EQ(UITipsDialog::Ins->Text->text, c.shown);
        EXPECT_EQ(Sounds(), 1u);
        // Checks at 1.95 s and 2.05 s, so the toast's time is pinned to within a twentieth of a
        // second on each side.
        Seconds(c.seconds - 0.05);
        EXPECT_NE(Tip(), nullptr) << c.code;
        Seconds(0.1);
        EXPECT_EQ(Tip(), nullptr) << c.code;
    }
}

TEST_F(CommonView, ChoiceBoxRunsTheChosenActionThenCloses) {
    Lines ran;
    ui->OpenDialog<UIMessageChoose>(ViewArgs::Of(UIMessageChoose::Args{
        "确定要出售吗？", [&] { ran.push_back("confirm"); }, [&] { ran.push_back("cancel"); }}));
    UIMessageChoose* box = UIMessageChoose::Ins;
    EXPECT_EQ(box->tipText->text, "确定要出售吗？");
    box->confirmBtn->Click();  // during the open clip: ignored
    EXPECT_TRUE(ran.empty());
    // Lets the open clip end; from then on the buttons react.
    Seconds(0.25);
    box->confirmBtn->Click();
    EXPECT_EQ(ran, Lines{"confirm"});
    EXPECT_EQ(box->ViewState, BaseView::Hide);
    // The box is already closing, so the other button must not run its action as well. One box
    // gives at most one answer.
    box->cancelBtn->Click();
    EXPECT_EQ(ran, Lines{"confirm"});
}

// Null actions are allowed: a button then just closes the box. A click on the dimmer closes it
// too, but counts as no choice, so even a given confirm action does not run.
TEST_F(CommonView, ChoiceBoxWithoutActionsOnlyClosesAndItsDimmerClosesItToo) {
    ui->OpenDialog<UIMessageChoose>(ViewArgs::Of(UIMessageChoose::Args{"x", nullptr, nullptr}));
    Seconds(0.25);
    UIMessageChoose::Ins->cancelBtn->Click();
    EXPECT_EQ(UIMessageChoose::Ins->ViewState, BaseView::Hide);
    // Waits for the close to end, so the second box opens from a closed state.
    Seconds(0.3);
    Lines ran;
    ui->OpenDialog<UIMessageChoose>(ViewArgs::Of(UIMessageChoose::Args{"y", [&] { ran.push_back("confirm"); }, nullptr}));
    Seconds(0.25);
    // CurBg is the dimmer now lying under the front dialog, here the box itself.
    DialogBg::Ins->CurBg->block->Click();
    EXPECT_EQ(UIMessageChoose::Ins->ViewState, BaseView::Hide);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CommonView, HelpBoxShowsTheHelpRowOfTheViewOrNothing) {
    UIMessageShowDialog::OpenDialog("LobbyView");
    EXPECT_EQ(Errors(), Lines{"helpCfg is not find, please check excel is having viewClassName: LobbyView"});
    // The instance exists but was not opened: with no help row the call stops after its record,
    // and the state stays Empty.
    EXPECT_EQ(UIMessageShowDialog::Ins->ViewState, BaseView::Empty);
    UIMessageShowDialog::OpenDialog<GatherMainViewName>();
    EXPECT_EQ(UIMessageShowDialog::Ins->text_title->text, "Gathering");
    EXPECT_EQ(UIMessageShowDialog::Ins->text_content->text,
              "Send a team of elves to an area. A stronger team reaches higher drop tiers.");
    Seconds(0.25);
    DialogBg::Ins->CurBg->block->Click();  // the dimmer closes it
    EXPECT_EQ(UIMessageShowDialog::Ins->ViewState, BaseView::Hide);
    // Still the one record from LobbyView, so the opening and the click added none.
    EXPECT_EQ(Errors().size(), 1u);
}

// FindHelp is a replaceable function, so a test can supply pages without the table. An empty
// result means no row for that view, while a null function means no lookup at all, and the two
// cases leave different records.
TEST_F(CommonView, HelpBoxTakesStandInPagesAndSaysWhenThereIsNoLookup) {
    UIMessageShowDialog::FindHelp = [](std::string_view view) -> std::optional<UIMessageShowDialog::Args> {
        if (view == "PottingMainView") return UIMessageShowDialog::Args{"培育说明", "把种子种进花盆里。"};
        return std::nullopt;
    };
    UIMessageShowDialog::OpenDialog("PottingMainView");
    EXPECT_EQ(UIMessageShowDialog::Ins->text_title->text, "培育说明");
    EXPECT_EQ(UIMessageShowDialog::Ins->text_content->text, "把种子种进花盆里。");
    UIMessageShowDialog::FindHelp = nullptr;
    log.Clear();
    UIMessageShowDialog::OpenDialog("LobbyView");
    EXPECT_EQ(Errors(), Lines{"UIMessageShowDialog: the help table is not in this build; no help for LobbyView"});
}

class Curtain : public CommonView {
protected:
    // Delay and quit time add up, because the quit time starts when the delay ends: a delay of 1
    // and a quit of 2 ask for the close after 3 s. An empty fade or quit takes its default.
    static void OpenCurtain(double delay, std::optional<double> fade, std::optional<double> quit,
                            std::function<void()> action = nullptr) {
        UIManager::Ins->OpenDialog<BlackCurtainLoadingView>(
            ViewArgs::Of(BlackCurtainLoadingView::Args{delay, fade, quit, std::move(action)}));
    }
    static double Alpha() { return BlackCurtainLoadingView::Ins->img_curtain->color.a; }
    static BaseView::State State() { return BlackCurtainLoadingView::Ins->ViewState; }
};

// With a delay of 1 s and a fade of 2 s, the alpha is 1 at 1 s, 0.5 at 2 s and 0 at 3 s. Reaching
// the quit time exactly does not close yet; the next frame asks.
TEST_F(Curtain, BlackForTheDelayThenFadesAndClosesAfterTheQuitTime) {
    int actions = 0;
    OpenCurtain(1, 2, 2, [&] { ++actions; });
    Seconds(1);
    EXPECT_DOUBLE_EQ(Alpha(), 1);
    Seconds(1);
    EXPECT_NEAR(Alpha(), 0.5, 1e-9);
    Seconds(1);  // three seconds in: not yet asked to close
    EXPECT_EQ(State(), BaseView::Show);
    EXPECT_NEAR(Alpha(), 0, 1e-9);
    EXPECT_EQ(actions, 0);
    Frames(1);  // the first frame after: the close is asked
    EXPECT_NE(State(), BaseView::Show);
    Frames(2);  // its empty animation ends, then the action runs once
    EXPECT_EQ(State(), BaseView::Empty);
    EXPECT_EQ(actions, 1);
    // The action belongs to the end of the close, so further frames must not run it again.
    Frames(5);
    EXPECT_EQ(actions, 1);
}

TEST_F(Curtain, TheFadeStartsWhenTheDelayEndsNotAtTheFrameThatEndsIt) {
    OpenCurtain(1, 2, 2);
    Seconds(1);
    EXPECT_DOUBLE_EQ(Alpha(), 1);  // the sixtieth frame ends the delay: still black
    // One frame of a two-second fade: 1/60 divided by 2 is taken off, which leaves about 0.9917.
    Frames(1);
    EXPECT_NEAR(Alpha(), 1 - kFrame / 2, 1e-9);
    Seconds(2.5);
    // The second half opens the same curtain class again, so the first run must be fully over.
    ASSERT_EQ(State(), BaseView::Empty);
    // A delay that ends within a frame: only the rest of that frame fades.
    OpenCurtain(0.01, 1, 1);
    // The delay takes 0.01 s of a frame of about 0.01667 s. The remaining 0.00667 s goes to the
    // one-second fade, leaving an alpha of about 0.9933.
    Frames(1);
    EXPECT_NEAR(Alpha(), 1 - (kFrame - 0.01), 1e-9);
    Frames(59);  // 1.0 s in, 0.99 s of the quit time gone
    EXPECT_EQ(State(), BaseView::Show);
    // The close is due at 0.01 + 1 = 1.01 s, and this 61st frame reaches about 1.0167 s.
    Frames(1);
    EXPECT_NE(State(), BaseView::Show);
}

TEST_F(Curtain, MissingFadeAndQuitAreOneSecondEach) {
    OpenCurtain(0, std::nullopt, std::nullopt);
    Seconds(0.5);
    EXPECT_NEAR(Alpha(), 0.5, 1e-9);
    Seconds(0.5);
    EXPECT_EQ(State(), BaseView::Show);
    Frames(1);
    EXPECT_NE(State(), BaseView::Show);
}

// Fade and quit are independent times. A quit of 0.5 s into a two-second fade leaves 1 - 0.5 / 2 =
// 0.75. With a fade of 0.5 s, one second in, the plain sum would give 1 - 1 / 0.5 = -1, so the
// alpha has to be held at 0.
TEST_F(Curtain, ShortQuitClosesWhilePartlyOpaqueAndLongQuitNeverGoesBelowZero) {
    OpenCurtain(0, 2, 0.5);
    Seconds(0.5);
    EXPECT_NEAR(Alpha(), 0.75, 1e-9);
    Frames(1);
    EXPECT_NE(State(), BaseView::Show);  // asked to close while three quarters opaque
    // Gives the first curtain time to finish its close before the next one opens.
    Seconds(1);
    OpenCurtain(0, 0.5, 2);
    Seconds(1);
    EXPECT_DOUBLE_EQ(Alpha(), 0);
    EXPECT_EQ(State(), BaseView::Show);
}

TEST_F(Curtain, AsksForItsCloseOnceWhileTheQueueWaits) {
    Open("ChainA");
    Seconds(0.2);
    // Due to close after 0.1 s, well inside the 0.2 s wait below, so several frames pass in which
    // the curtain could ask again.
    OpenCurtain(0, 0.1, 0.1);
    Open("ChainB");  // the run now waits for A's close
    Seconds(0.2);
    EXPECT_EQ(ui->ChainDilogHandlerQueue.size(), 1u);  // one close request, not one per frame
}

}  // namespace
}  // namespace layer::uitest
