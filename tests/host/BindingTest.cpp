/*
 * Creates prefabs from a small text catalogue and checks what the script objects bound to them
 * see, and in which order. The probe classes append to one shared call log, so the order of
 * callbacks can be compared as a list, and the fixture empties that log before each test body. The
 * tests step frames by hand, because some effects, such as Start, come only with a frame, while
 * others must already be there when creation returns.
 */
#include <gtest/gtest.h>

#include "host/Tavu/Binders.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/Single.h"
#include "prepare_require/LayerError.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

// The log is a function-local static, so it outlives a single test; SetUp has to clear it, or
// entries of an earlier test in the same process would show up in the comparisons.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class ProbeCell : public Object {
    LAYER_CLASS(ProbeCell)
public:
    Tavu::Ref<Tavu::UI::UIText> label;
    // The default differs from the catalogue's "FadeIn", so a tuning value that was not bound
    // shows up as "none".
    std::string fade = "none";
    std::string setByCreator;
    // Start copies setByCreator here, which lets a test prove that the creator's write came before
    // Start ran.
    std::string seenInStart;
    void DeclareOutlets(Tavu::OutletBinder& b) override {
        b.Element("title/label", label);
        b.Value("fadeName", fade);
    }
    // The outlet's state goes into the log text itself, so one comparison checks both that Awake
    // ran and that label was bound by then.
    void Awake() override { Calls().push_back(label ? "Awake with outlet" : "Awake without outlet"); }
    void OnEnable() override { Calls().push_back("OnEnable"); }
    void Start() override {
        seenInStart = setByCreator;
        Calls().push_back("Start");
    }
    void OnDisable() override { Calls().push_back("OnDisable"); }
    void OnDestroy() override { Calls().push_back("OnDestroy"); }
};
LAYER_REGISTER_CLASS(ProbeCell);

class ProbeWindow : public Object {
    LAYER_CLASS(ProbeWindow)
public:
    // Set by the test, not by the class; being static, it keeps its value until TearDown puts it
    // back to null.
    static inline ProbeWindow* Ins = nullptr;
    ProbeCell* cell = nullptr;
    // Counts binds rather than objects: one window object bound to two instances in turn ends at
    // 2.
    int awakeCount = 0;
    void DeclareOutlets(Tavu::OutletBinder& b) override { b.Script("cell", cell); }
    void Awake() override {
        ++awakeCount;
        // A parent's Awake already reaches the objects of its script outlets.
        Calls().push_back(cell && cell->label ? "window Awake sees cell" : "window Awake without cell");
    }
};
LAYER_REGISTER_CLASS(ProbeWindow);

// Throws from its first callback, to show that the error becomes a log record and that the object
// is still registered as the single instance.
class ProbeController : public Single<ProbeController> {
    LAYER_CLASS(ProbeController)
public:
    void Awake() override { throw LayerError("controller failed"); }
};
LAYER_REGISTER_CLASS(ProbeController);

// ProbeCell appears twice, with a tuning entry as a prefab of its own and without one as the
// window's child. NoSuchClass is registered nowhere, which gives the failing bind.
constexpr std::string_view kCatalogue = R"(
prefabs { path: "prefabs/test/cell" binder: "ScriptEnvoy" class_name: "ProbeCell" tuning { key: "fadeName" value: "FadeIn" } }
prefabs { path: "prefabs/test/window" binder: "ViewEnvoy" class_name: "ProbeWindow" ani_speed: 2 bg_alpha: 0.5
          children { name: "cell" binder: "ScriptEnvoy" class_name: "ProbeCell" } }
prefabs { path: "prefabs/test/ghost" binder: "ScriptEnvoy" class_name: "NoSuchClass" }
prefabs { path: "prefabs/test/controller" binder: "ScriptController" class_name: "ProbeController" }
)";

class Binding : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Catalogue(kCatalogue);
        // Cleared last, so the log holds only what the test body causes.
        Calls().clear();
    }
    void TearDown() override {
        HostFixture::TearDown();
        ProbeWindow::Ins = nullptr;
    }
};

TEST_F(Binding, OutletsBeforeAwakeAndStartOnTheNextFrame) {
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(
        "prefabs/test/cell", DefaultSceneObjectInfo::LayoutViewTrans);
    ASSERT_NE(g, nullptr);
    // The cast also gives null for an object of another class, so the assertion below checks the
    // class as well as the bind.
    auto* cell = dynamic_cast<ProbeCell*>(g->GetComponent<Tavu::ScriptEnvoy>()->ScriptObj());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->sceneObject.get(), g);
    EXPECT_EQ(cell->fade, "FadeIn");
    // Both callbacks run inside the create call; Start is absent because no frame has run yet.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake with outlet", "OnEnable"}));
    EXPECT_EQ(g->Path(), "Canvas/LayoutView/cell");
    // The catalogue entry lists no children, yet the node named by the element outlet exists once
    // the cell is bound.
    ASSERT_NE(Tavu::GameObject::FindByPath("Canvas/LayoutView/cell/title/label"), nullptr);

    cell->setByCreator = "set after creation";
    Tavu::Engine::Frame(1.0 / 60);
    EXPECT_EQ(cell->seenInStart, "set after creation");
    // A second frame, to show that Start is not repeated.
    Tavu::Engine::Frame(1.0 / 60);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Start"), 1);

    // Switching off and on adds OnDisable and OnEnable but no second Start. Destroying the active
    // object then adds OnDisable before OnDestroy, without waiting for a frame.
    g->SetActive(false);
    g->SetActive(true);
    g->Destroy();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake with outlet", "OnEnable", "Start", "OnDisable", "OnEnable",
                                                 "OnDisable", "OnDestroy"}));
    EXPECT_FALSE(cell->label);  // the handle reads as null, not dangling
}

TEST_F(Binding, InsIsBoundAgainToEveryInstance) {
    // Made before any prefab and stored in Ins, so the bind takes this object instead of making a
    // new one; the checks on window below depend on that.
    auto* window = New<ProbeWindow>();
    ProbeWindow::Ins = window;
    auto* first = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/window", nullptr);
    // The first entry is the window's, so the parent's Awake ran before the child cell's own.
    EXPECT_EQ(Calls().front(), "window Awake sees cell");
    EXPECT_EQ(window->sceneObject.get(), first);
    EXPECT_DOUBLE_EQ(window->AniSpeed, 2);
    EXPECT_DOUBLE_EQ(window->BgAlpha, 0.5);
    ASSERT_NE(window->Envoy, nullptr);
    // A handle, not the address: the second instance may be built where the first was.
    auto firstRef = first->SelfRef();
    first->Destroy();
    Tavu::Engine::Frame(1.0 / 60);
    auto* second = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/window", nullptr);
    EXPECT_FALSE(firstRef);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(window->sceneObject.get(), second);
    // The same script object was woken once for each of the two instances, and its own fields
    // carry over between them.
    EXPECT_EQ(window->awakeCount, 2);
    EXPECT_EQ(ProbeWindow::Ins, window);
}

TEST_F(Binding, BadPrefabsGiveErrorRecordsNotCrashes) {
    EXPECT_EQ(Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/missing", nullptr), nullptr);
    EXPECT_EQ(Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("../outside", nullptr), nullptr);
    // An unknown path gives no object at all, but an unknown class still gives the object, with
    // its envoy holding a null script.
    Tavu::GameObject* ghost = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/ghost", nullptr);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->GetComponent<Tavu::ScriptEnvoy>()->ScriptObj(), nullptr);
    auto errors = log.Messages(Tavu::LogLevel::Error);
    // Fatal on a mismatch, since the lines below index the list.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "PrefabCacheUtil error : prefab not found prefabs/test/missing");
    EXPECT_EQ(errors[1], "PrefabCacheUtil error : prefab not found ../outside");
    EXPECT_EQ(errors[2], "ScriptEnvoy bind error : class not found NoSuchClass at ghost");
    // Comes after the count above, so anything this load logs cannot disturb it.
    EXPECT_FALSE(Tavu::PrefabCatalogue::LoadText("prefabs { path: ", "broken.txtpb"));
}

TEST_F(Binding, ErrorInCallbackIsLoggedAndTheNextFrameRuns) {
    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/controller", nullptr);
    ASSERT_EQ(log.records.size(), 1u);
    // A search limited to position 0 is a starts-with test; the traceback after the prefix is left
    // open.
    EXPECT_EQ(log.records[0].text.rfind("Awake: controller failed\nstack traceback:", 0), 0u) << log.records[0].text;
    EXPECT_NE(ProbeController::Ins, nullptr);
    Tavu::Engine::Frame(1.0 / 60);
    EXPECT_EQ(Tavu::Engine::FrameCount(), 1u);
}

TEST_F(Binding, SingleReleasedAtTheSafePointAfterOnDestroy) {
    auto* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/controller", nullptr);
    // Kept only as a key for Owns and not dereferenced, so it may be passed on after the object is
    // released.
    ProbeController* c = ProbeController::Ins;
    ASSERT_TRUE(InsOwner::Owns(c));
    // Destroy clears Ins at once, but ownership lasts until the outer call returns. Code still
    // running inside the call can therefore go on using the object.
    Tavu::Engine::Call("test", [&] {
        g->Destroy();
        EXPECT_EQ(ProbeController::Ins, nullptr);
        EXPECT_TRUE(InsOwner::Owns(c));  // not while the call runs
    });
    EXPECT_FALSE(InsOwner::Owns(c));
    // The earlier instance is gone by now, so this shows that asking again after a release still
    // yields one.
    EXPECT_EQ(GetIns<ProbeController>() != nullptr, true);
}

}  // namespace
}  // namespace layer
