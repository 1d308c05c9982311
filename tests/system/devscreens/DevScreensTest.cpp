/*
 * Runs the developer dialogs, panels and scenes under the layer fixture and checks them mostly
 * through the log, the local store and the object tree. The fixture makes sure a UIManager exists,
 * then clears the log, and its helpers find objects by path, click them and turn lifecycle records
 * into comparable lines. Lifecycle dialogs are unknown to the manager, so a test that opens them
 * registers them first. Opening and closing take frames, so tests step the host before they look,
 * and clear the log where an exact list matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/Tavu/HostTools.h"
#include "host/Tavu/LocalStore.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/TimeUtil.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UI/UIInputField.h"
#include "host/Tavu/UIEventListener.h"
#include "host/DefaultSceneObjectInfo.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "support/LayerFixture.h"
#include "system/devscreens/LifecycleDialogs.h"
#include "system/devscreens/TestRecycleList.h"
#include "system/devscreens/TestViewController.h"
#include "util/tavu/Random.h"

namespace layer {
namespace wjtest {
// Declared by hand and outside the unnamed namespace, since inside it they would name different
// functions and fail to link.
void testfor();
void test();
}  // namespace wjtest

namespace {

using Lines = std::vector<std::string>;

// Class names that must not turn up in the manager's tables or in the configuration data. The data
// is searched for them as plain substrings, so a longer name that contains one counts as a hit.
const char* const kDevClasses[] = {"ChainDialogA", "ChainDialogB", "ChainDialogC", "NormalDialogA", "NormalDialogB",
                                   "NormalDialogC", "TestPanel", "TestRecycleList", "TestLoopScrollViewController",
                                   "TestLoopScrollViewUI", "TestViewController", "UI0Controller", "UI1Controller",
                                   "View1Controller"};

// Shared setup and helpers for the screens. Lookups by path answer a missing object with null,
// false or a marker text, so a wrong path fails the check instead of crashing the run.
class DevScreensTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        if (!UIManager::Ins) New<UIManager>();
        // Read before the log is cleared, as the greeting is written before a test body starts;
        // the scratch module test checks this flag.
        helloLogged = log.Has(Tavu::LogLevel::Info, "hello world!");
        log.Clear();
    }
    bool helloLogged = false;
    static Tavu::GameObject* Find(std::string_view path) { return Tavu::GameObject::FindByPath(path); }
    // False when the object is missing, when it has no listener, or when the click itself is
    // refused, so callers assert on the result.
    static bool Click(std::string_view path) {
        Tavu::GameObject* g = Find(path);
        auto* b = g ? g->GetComponent<Tavu::UIEventListener>() : nullptr;
        return b && b->Click();
    }
    static std::string Text(std::string_view path) {
        Tavu::GameObject* g = Find(path);
        auto* t = g ? g->GetComponent<Tavu::UI::UIText>() : nullptr;
        // The marker keeps a missing label apart from one that is there but empty.
        return t ? t->text : "<none>";
    }
    // The lifecycle records, without their frame numbers.
    [[nodiscard]] Lines Hooks() const {
        Lines out;
        for (const auto& r : log.records) {
            std::string m = r.Message();
            if (m.rfind(LifecycleLog::kTag, 0) != 0) continue;
            // Cuts out the frame part, whose number changes with timing. " frame " is 7 characters
            // long, so the search for the next space starts at the number: "OnShowView frame 12
            // args: x" becomes "OnShowView args: x". With nothing after the number the cut runs to
            // the end. Each tagged record must hold this part, because erase throws on a start
            // past the end.
            auto at = m.find(" frame ");
            auto after = m.find(' ', at + 7);
            m.erase(at, after == std::string::npos ? std::string::npos : after - at);
            // The extra 1 drops the space after the tag. Warnings get "W " in front, so a hook
            // recorded as a warning does not match a plain expected line.
            out.push_back((r.level == Tavu::LogLevel::Warning ? "W " : "") + m.substr(LifecycleLog::kTag.size() + 1));
        }
        return out;
    }
    // The chain holds ids; their names come from the manager's dictionary, where at() throws if a
    // linked id has no entry.
    [[nodiscard]] static Lines Chain() {
        Lines out;
        for (int id : UIManager::Ins->ChainDialogLink) out.push_back(UIManager::Ins->ChainDialogDic.at(id));
        return out;
    }
    // A test's own registration of the dialogs the game leaves out.
    static void RegisterLifecycleDialogs() {
        // The class name is also the last part of the prefab path, so a dialog added to this list
        // needs a prefab of the same name.
        for (const char* cls : {"ChainDialogA", "ChainDialogB", "ChainDialogC", "NormalDialogA"})
            UIManager::Ins->AddDialogPath(cls, std::string("prefabs/ui/devscreens/") + cls);
    }
};

TEST_F(DevScreensTest, NothingOfTheGameNamesTheDeveloperScreens) {
    for (const char* cls : kDevClasses) {
        for (const auto& r : UIManager::Dialogs()) EXPECT_NE(r.name, cls);
        for (const auto& r : UIManager::Windows()) EXPECT_NE(r.name, cls);
        EXPECT_FALSE(UIManager::Ins->GetDialogPath(cls)) << cls;
    }
    // No configuration row (functions, NPCs, jumps) names them either.
    for (const auto& file : std::filesystem::directory_iterator(std::string(VELTARA_SOURCE_ROOT) + "/data/excel")) {
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        for (const char* cls : kDevClasses) EXPECT_EQ(text.str().find(cls), std::string::npos) << file.path() << cls;
    }
    UIManager::Ins->OpenDialog("ChainDialogA");
    // Time enough for a registered dialog to open in the other tests, so finding none means a
    // refusal and not an early look.
    Frames(30);
    EXPECT_EQ(ChainDialogA::Ins, nullptr) << "the game's manager refuses an unregistered dialog";
    EXPECT_TRUE(Hooks().empty());
}

TEST_F(DevScreensTest, AChainDialogRecordsEveryHookInTheFrameworksOrder) {
    RegisterLifecycleDialogs();
    // Two arguments go in but the chain dialog's record shows just the first, "x"; closing does
    // the same with "bye". NormalDialogA, in a later test, records all of its arguments.
    UIManager::Ins->OpenDialog("ChainDialogA", ViewArgs::Of(LifecycleArgs{"x", "y"}));
    Frames(30);
    UIManager::Ins->CloseDialog("ChainDialogA", ViewArgs::Of(LifecycleArgs{"bye", "more"}));
    Frames(30);
    // Compared as a whole list, so a missing, repeated or reordered hook fails. The neighbours are
    // nil because A is alone in the chain.
    EXPECT_EQ(Hooks(), (Lines{"ChainDialogA Awake", "ChainDialogA OnEnable",
                              "ChainDialogA OnShowView args: x preView: nil", "ChainDialogA OnPreOpen preView: nil",
                              "ChainDialogA OnAftOpen preView: nil", "ChainDialogA OnHideView args: bye aftView: nil",
                              "ChainDialogA OnPreClose aftView: nil", "ChainDialogA OnAftClose aftView: nil",
                              "ChainDialogA OnDisable", "ChainDialogA OnDestroy"}));
}

TEST_F(DevScreensTest, ChainOfTwoAndFocusChangesNameTheirNeighbours) {
    RegisterLifecycleDialogs();
    UIManager::Ins->OpenDialog("ChainDialogA");
    Frames(30);
    // Drops A's own opening, so the lines below come from B being opened over it.
    log.Clear();
    UIManager::Ins->OpenDialog("ChainDialogB");
    Frames(60);
    const Lines ab = Hooks();
    // Looks for single lines and not a full list, since the hooks of two dialogs are mixed here. A
    // is told what comes after it, and B what came before.
    EXPECT_NE(std::find(ab.begin(), ab.end(), "ChainDialogA OnHideView args: nil aftView: ChainDialogB"), ab.end());
    EXPECT_NE(std::find(ab.begin(), ab.end(), "ChainDialogB OnShowView args: nil preView: ChainDialogA"), ab.end());
    // B's button goes through the chain's click wrapper: it acts while B is shown, idle and in front.
    ASSERT_TRUE(Click("Canvas/LayoutDialog/ChainDialogB/button"));
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Info, "+++"));

    // B, allied with C, only loses focus under it; but B plays its close clip
    // for that too, so its close hooks run, and it still asks for its dimmer.
    UIManager::Ins->BuildAlliance("ChainDialogB", "ChainDialogC");
    log.Clear();
    UIManager::Ins->OpenDialog("ChainDialogC");
    Frames(60);
    const Lines bc = Hooks();
    EXPECT_NE(std::find(bc.begin(), bc.end(), "ChainDialogB OnPreClose aftView: ChainDialogC"), bc.end());
    EXPECT_NE(std::find(bc.begin(), bc.end(),
                        "ChainDialogB BgSettings close needBg: true parent: LayoutDialog seconds: 1 alpha: 0.500000"),
              bc.end());
    // Its instance is gone, so closing C leaves the chain to A, which shows
    // again: the manager is not left waiting for B.
    log.Clear();
    UIManager::Ins->CloseDialog("ChainDialogC");
    Frames(60);
    const Lines back = Hooks();
    EXPECT_NE(std::find(back.begin(), back.end(), "ChainDialogA OnAftOpen preView: nil"), back.end());
    // B has left the chain too, not just C, so A is its one remaining link.
    EXPECT_EQ(Chain(), (Lines{"ChainDialogA"}));
}

TEST_F(DevScreensTest, PlainDialogsRecordAllTheirArguments) {
    RegisterLifecycleDialogs();
    UIManager::Ins->OpenDialog("NormalDialogA", ViewArgs::Of(LifecycleArgs{"1", "2", "3"}));
    Frames(30);
    // Opened outside the chain, so the record names no neighbour, just the three arguments.
    const Lines hooks = Hooks();
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "NormalDialogA OnShowView args: 1 2 3"), hooks.end());
}

TEST_F(DevScreensTest, ButtonBoardDrivesTheStoreTheBoxesAndTheGuides) {
    // The login scene lies underneath, so the board's exit button has a scene to return to at the
    // end.
    Tavu::SceneUtil::LoadFirstScene("LoginController");
    Tavu::SceneUtil::PushScene("TestViewController");
    Frames(3);
    ASSERT_NE(TestViewController::Ins, nullptr);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Info, "TestViewController ctor"));
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Info, "TestViewController Start"));
    const std::string board = "Canvas/LayoutView/View0/testButtons/";
    EXPECT_EQ(Text(board + "btn7/text"), "点击特效开关");

    // Button 7 twice on a fresh store: true, then back as it was.
    ASSERT_TRUE(Click(board + "btn7"));
    // The fallback is the opposite of the expected value, here and after the second click, so a
    // key that was never stored fails the check.
    EXPECT_TRUE(Tavu::LocalStore::GetBool("click_effect_switch", false));
    ASSERT_TRUE(Click(board + "btn7"));
    EXPECT_FALSE(Tavu::LocalStore::GetBool("click_effect_switch", true));

    // boxOk: pressing the first box opens the second.
    ASSERT_TRUE(Click(board + "btn4"));
    EXPECT_EQ(Text("Canvas/LayoutDialog/MessageBoxOk/text"), "aaaa www");
    ASSERT_TRUE(Click("Canvas/LayoutDialog/MessageBoxOk/btn_ok"));
    // The second box comes from the first one's callback and is looked for a frame later under the
    // same path, so its text tells them apart.
    Frames(1);
    EXPECT_EQ(Text("Canvas/LayoutDialog/MessageBoxOk/text"), "bbb");

    ASSERT_TRUE(Click(board + "btn9"));
    EXPECT_TRUE(Tavu::GuideMgr::IsOpen(TestViewController::kGuide));
    // Button 9 opens the guide with button 10 as its target, and clicking that target closes it
    // again.
    EXPECT_EQ(Tavu::GuideMgr::calls.back().target.get(), Find(board + "btn10"));
    ASSERT_TRUE(Click(board + "btn10"));
    EXPECT_FALSE(Tavu::GuideMgr::IsOpen(TestViewController::kGuide));

    // What needs an object this build lacks: one record, nothing else.
    log.Clear();
    // Counted before the clicks, so an object left behind by a button that could not do its work
    // shows as a difference below.
    const std::size_t objects = Tavu::GameObject::LiveCount();
    // The order of the clicks is the order of the expected errors, one for each button.
    for (int b : {1, 6, 8, 11, 12, 13}) ASSERT_TRUE(Click(board + "btn" + std::to_string(b)));
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error),
              (Lines{"TestViewController.弹框效果1: the game-start object is not in this build",
                     "TestViewController.ScrollTest: the game-start object is not in this build",
                     "TestViewController.pvp测试: the replay object is not in this build",
                     "TestViewController.3D引导测试: the touch-input object is not in this build",
                     "TestViewController.gvg开场: the guild battle opening scene is not in this build",
                     "TestViewController.开关新手引导: the guide object is not in this build"}));
    EXPECT_EQ(Tavu::GameObject::LiveCount(), objects);

    // Leaving must clear the instance, remove the view and bring back the login scene, each
    // checked after a few frames.
    ASSERT_TRUE(Click("Canvas/LayoutView/View0/btnExit"));
    Frames(3);
    EXPECT_EQ(TestViewController::Ins, nullptr);
    EXPECT_EQ(Find("Canvas/LayoutView/View0"), nullptr);
    EXPECT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), "LoginController");
}

TEST_F(DevScreensTest, TheConsoleRunsABoardCommandAndNothingElse) {
    Tavu::GameObject* panel = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(
        "prefabs/ui/test/test_panel.prefab", DefaultSceneObjectInfo::LayoutViewTrans);
    ASSERT_NE(panel, nullptr);
    Frames(2);
    // The object takes the last part of the prefab path as its name, extension included.
    auto* field = Find("Canvas/LayoutView/test_panel.prefab/input");
    ASSERT_NE(field, nullptr);
    auto* input = field->GetComponent<Tavu::UI::UIInputField>();
    ASSERT_TRUE(input->Type("点击特效开关"));
    ASSERT_TRUE(Click("Canvas/LayoutView/test_panel.prefab/execute"));
    EXPECT_TRUE(Tavu::LocalStore::GetBool("click_effect_switch", false));
    // A script call, a known command with a space after it, and nothing at all: a command must
    // match exactly.
    for (const char* code : {"os.exit()", "点击特效开关 ", ""}) {
        log.Clear();
        ASSERT_TRUE(input->Type(code));
        ASSERT_TRUE(Click("Canvas/LayoutView/test_panel.prefab/execute"));
        EXPECT_EQ(log.Messages(Tavu::LogLevel::Error).size(), 1u) << code;
        // The switch was turned on above. Had the text with the trailing space been run as the
        // command, it would have turned it off again.
        EXPECT_TRUE(Tavu::LocalStore::GetBool("click_effect_switch", false)) << code;
    }
}

TEST_F(DevScreensTest, TestViewZeroStoreLabelAndAnalyticsWithoutTheKeyInAnyRecord) {
    // 32 upper-case hexadecimal digits, the form the analytics button accepts. It is recognisable
    // enough to search the whole log for it at the end.
    const std::string key = "0123456789ABCDEF0123456789ABCDEF";
    ::setenv("VELTARA_ANALYTICS_APP_KEY", key.c_str(), 1);
    ASSERT_NE(Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/ui/test/UI0",
                                                                          DefaultSceneObjectInfo::LayoutViewTrans),
              nullptr);
    const std::string ui0 = "Canvas/LayoutView/UI0/";
    EXPECT_EQ(Find(ui0 + "input")->GetComponent<Tavu::UI::UIInputField>()->text, "92");
    EXPECT_EQ(Text(ui0 + "openAniText"), "开");
    // One click changes the label and the stored value together; the fallback of true below shows
    // that false was really stored.
    ASSERT_TRUE(Click(ui0 + "btnOpenAni"));
    EXPECT_EQ(Text(ui0 + "openAniText"), "关");
    EXPECT_FALSE(Tavu::LocalStore::GetBool("_battle_open_ani", true));

    ASSERT_TRUE(Click(ui0 + "btnAnalytics"));
    // The recorded call holds the key's length and not its text.
    EXPECT_EQ(Tavu::Analytics::calls, (Lines{"init (32 bytes) test", "login useraccount server-test 1 nickname"}));
    // The battle button stores what was typed, then reports the object it lacks.
    ASSERT_TRUE(Find(ui0 + "input")->GetComponent<Tavu::UI::UIInputField>()->Type("93"));
    ASSERT_TRUE(Find(ui0 + "colliderInput")->GetComponent<Tavu::UI::UIInputField>()->Type("2"));
    ASSERT_TRUE(Click(ui0 + "battleBtn"));
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Error, "UI0Controller.battleBtn: the battle-test object is not in this build"));
    // Both values are stored although the battle cannot start. The second was typed as text and is
    // read back as the number 2.
    EXPECT_EQ(Tavu::LocalStore::GetString("_test_battle_id", ""), "93");
    EXPECT_EQ(Tavu::LocalStore::GetNumber("_test_collider_multi"), 2.0);

    // A malformed key initialises nothing and is never quoted.
    Tavu::Analytics::Reset();
    ::setenv("VELTARA_ANALYTICS_APP_KEY", "0123456789abcdef0123456789abcdef", 1);
    // The same view and button as before, yet the new value is refused: the variable is read at
    // each click and not once at creation. Lower-case letters are what make this value malformed.
    ASSERT_TRUE(Click(ui0 + "btnAnalytics"));
    EXPECT_TRUE(Tavu::Analytics::calls.empty());
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Error,
                        "AnalyticsAppKey: VELTARA_ANALYTICS_APP_KEY is not 32 upper-case hexadecimal digits (32 bytes)"));
    ::unsetenv("VELTARA_ANALYTICS_APP_KEY");
    // The log is not cleared anywhere in this test, so the search covers the accepted key as well
    // as the refused one. For the refused key half of it is enough for a hit, which also catches a
    // shortened quote.
    for (const auto& r : log.records) {
        EXPECT_EQ(r.text.find(key), std::string::npos) << r.text;
        EXPECT_EQ(r.text.find("0123456789abcdef"), std::string::npos) << r.text;
    }
}

TEST_F(DevScreensTest, TheListDemoNamesEachCellsPlace) {
    ASSERT_NE(Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(TestRecycleList::kPrefab,
                                                                          DefaultSceneObjectInfo::LayoutViewTrans),
              nullptr);
    Frames(2);
    ASSERT_NE(TestRecycleList::Ins, nullptr);
    Tavu::ScrollList* grid = TestRecycleList::Ins->grid1.get();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->ItemCount(), 500);
    EXPECT_EQ(TestRecycleList::Ins->list->ItemCount(), TestRecycleList::kListItems);
    // The cast gives null for a cell of another kind, so it checks the kind as well as the cell's
    // presence.
    auto* cell = dynamic_cast<TestRecycleListItem2*>(grid->ShownCell(4));
    ASSERT_NE(cell, nullptr) << "index 4 takes the second cell kind (4 mod 3 is 1)";
    // The label counts from 1, so index 4 is shown as place 5.
    EXPECT_EQ(cell->TextName->text, "grid 5, id 200");
    // Index 3 starts the cycle again, 3 mod 3 being 0, and takes the first cell kind.
    EXPECT_NE(dynamic_cast<TestRecycleListItem1*>(grid->ShownCell(3)), nullptr);
    EXPECT_EQ(grid->gridLayout().columns, 3);
}

TEST_F(DevScreensTest, LoopListCellsLogTheirIndexAndTheSecondViewFiresSpheres) {
    ASSERT_NE(Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/ui/testloopscrollview/TestLoopUI",
                                                                          DefaultSceneObjectInfo::LayoutViewTrans),
              nullptr);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Info, "TestLoopScrollViewUI:ctor"));
    auto* list = Find("Canvas/LayoutView/TestLoopUI/Vet1")->GetComponent<Tavu::ScrollList>();
    EXPECT_EQ(list->ItemCount(), 10);
    EXPECT_EQ(Find("Canvas/LayoutView/TestLoopUI/VetGrid1")->GetComponent<Tavu::ScrollList>()->ItemCount(), 99);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Info, "ScrollCellIndex............................ 3"));
    // Taken as the fourth child of the content; the click below confirms that it is the cell with
    // index 3.
    Tavu::GameObject* cell = list->Content()->transform()->GetChild(3)->gameObject();
    // Drops the lines the cells logged when they were filled, so the click's record must be the
    // only one.
    log.Clear();
    ASSERT_TRUE(cell->FindChild("btn")->GetComponent<Tavu::UIEventListener>()->Click());
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Info), (Lines{"ClickCellIndex............................ 3"}));

    // The pushed scene needs one below it, since the exit button at the end goes back to it.
    Tavu::SceneUtil::LoadFirstScene("LoginController");
    Tavu::SceneUtil::PushScene("View1Controller");
    Frames(2);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Error, "View1Controller.Awake: the game-start object is not in this build"));
    ASSERT_NE(Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/ui/test/UI1",
                                                                          DefaultSceneObjectInfo::LayoutViewTrans),
              nullptr);
    // A fixed seed makes the sphere's place the same on every run.
    Random::Seed(3);
    ASSERT_TRUE(Click("Canvas/LayoutView/UI1/btnFire"));
    Tavu::GameObject* sphere = Tavu::SceneUtil::CurrentSceneObject()->FindChild("Sphere");
    ASSERT_NE(sphere, nullptr);
    const auto p = sphere->transform()->localPosition;
    // The place is drawn within 5 units of the centre on x and z, at height 0. The cast cuts off
    // any fraction, so the last comparison holds just for a whole x.
    EXPECT_TRUE(p.x >= -5 && p.x <= 5 && p.y == 0 && p.z >= -5 && p.z <= 5 && p.x == static_cast<int>(p.x));
    ASSERT_TRUE(Click("Canvas/LayoutView/UI1/btnExit"));
    // Logged by the click itself, before the scene has changed; the change is checked two frames
    // later.
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Info, "----1 in callback LoginController,View1Controller"));
    Frames(2);
    EXPECT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), "LoginController");
}

TEST_F(DevScreensTest, ScratchModulesDrawFromTheLayersSourceAndTheHostClock) {
    EXPECT_TRUE(ModuleLoader::IsLoaded("LearnWj/helloworld"));
    EXPECT_TRUE(helloLogged);
    Random::Seed(11);
    log.Clear();
    wjtest::testfor();
    const Lines first = log.Messages(Tavu::LogLevel::Info);
    // The count is checked first, so an empty log cannot pass the loop below. Both ends of the
    // range, 10 and 20, are allowed.
    ASSERT_EQ(first.size(), 11u);
    for (const auto& n : first) EXPECT_TRUE(std::stoi(n) >= 10 && std::stoi(n) <= 20) << n;
    // The same seed must give the same eleven numbers, which shows that they come from Random and
    // not from another generator.
    Random::Seed(11);
    log.Clear();
    wjtest::testfor();
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Info), first);

    // Sets the clock that test() takes its seed from. The draw after it must equal the first draw
    // after Seed(5000), so test() has to leave the generator just as that seed does, with no
    // number drawn in between.
    Tavu::TimeUtil::SetNowMilliSecond(5000);
    wjtest::test();
    const double seeded = Random::Uniform();
    Random::Seed(5000);
    EXPECT_EQ(Random::Uniform(), seeded);
}

}  // namespace
}  // namespace layer
