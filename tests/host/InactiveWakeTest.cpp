// A bound node that is inactive when its prefab is made sleeps: bound at once,
// woken (Awake, then OnEnable) when it first becomes active, started the frame after.
#include <gtest/gtest.h>

#include "host/Tavu/Binders.h"
#include "host/Tavu/UI/UIElements.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// One class serves every page node, so each entry begins with the object's name to tell them
// apart.
class SleeperPage : public Object {
    LAYER_CLASS(SleeperPage)
public:
    Tavu::Ref<Tavu::UI::UIText> title;
    void DeclareOutlets(Tavu::OutletBinder& b) override { b.Element("title", title); }
    void Awake() override { Calls().push_back(sceneObject->name() + " Awake"); }
    void OnEnable() override { Calls().push_back(sceneObject->name() + " OnEnable"); }
    void Start() override { Calls().push_back(sceneObject->name() + " Start"); }
    void OnDisable() override { Calls().push_back(sceneObject->name() + " OnDisable"); }
    void OnDestroy() override { Calls().push_back(sceneObject->name() + " OnDestroy"); }
};
LAYER_REGISTER_CLASS(SleeperPage);

// Logs only its Awake, so the view is missing from the expected lists of later enables and
// disables.
class SleeperView : public Object {
    LAYER_CLASS(SleeperView)
public:
    void Awake() override { Calls().push_back("view Awake"); }
};
LAYER_REGISTER_CLASS(SleeperView);

// Only "pages" and "second" are marked inactive. The nodes "first", "inner" and "view" are active
// themselves and sleep because "pages" above them is off.
constexpr std::string_view kCatalogue = R"(
prefabs { path: "prefabs/test/book" binder: "ScriptEnvoy" class_name: "SleeperPage"
          children { name: "pages" inactive: true
                     children { name: "first" binder: "ScriptEnvoy" class_name: "SleeperPage"
                                children { name: "inner" binder: "ScriptEnvoy" class_name: "SleeperPage" } }
                     children { name: "view" binder: "ViewEnvoy" class_name: "SleeperView" } }
          children { name: "second" binder: "ScriptEnvoy" class_name: "SleeperPage" inactive: true } }
)";

class InactiveWake : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Catalogue(kCatalogue);
        // Cleared before the prefab is made, so the callbacks of creation stay in the log for the
        // test body.
        Calls().clear();
        book = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/book", nullptr);
        ASSERT_NE(book, nullptr);
    }
    // The path is relative to the book's root object.
    SleeperPage* Page(std::string_view path) const { return Tavu::BoundOn<SleeperPage>(book->FindPath(path)); }
    Tavu::GameObject* book = nullptr;
};

TEST_F(InactiveWake, ASleepingNodeIsBoundAndWakesParentsFirstWhenFirstShown) {
    // Bound at once: the creator reaches it and its outlets.
    ASSERT_NE(Page("pages/first"), nullptr);
    EXPECT_TRUE(Page("pages/first")->title);
    // Only the root has been woken; the four nodes that sleep were bound without a callback.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"book Awake", "book OnEnable"}));
    // Lets the book's own Start pass, so that after the clear the log shows nothing but the
    // waking.
    Tavu::Engine::Frame(1.0 / 60);
    Calls().clear();

    book->FindPath("pages")->SetActive(true);
    // Each node finishes Awake and OnEnable before its child begins, so a child can rely on a
    // parent that is already awake.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first Awake", "first OnEnable", "inner Awake", "inner OnEnable",
                                                 "view Awake"}));
    Tavu::Engine::Frame(1.0 / 60);
    // The woken pages start one frame later, parents first, which puts "inner" last.
    EXPECT_EQ(Calls().back(), "inner Start");

    // Later switches are plain enables and disables: it wakes once.
    Calls().clear();
    book->FindPath("pages")->SetActive(false);
    book->FindPath("pages")->SetActive(true);
    // No second Awake and no Start appear here.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first OnDisable", "inner OnDisable", "first OnEnable",
                                                 "inner OnEnable"}));
}

TEST_F(InactiveWake, ANodeThatNeverWokeGetsNoCallbacksWhenDestroyed) {
    // Wakes the pages but runs no frame, so their Start does not come before the destroy.
    book->FindPath("pages")->SetActive(true);
    Calls().clear();
    book->Destroy();
    // "second" never became active: it hears nothing, not even its destroy.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"book OnDisable", "first OnDisable", "inner OnDisable",
                                                 "book OnDestroy", "first OnDestroy", "inner OnDestroy"}));
}

}  // namespace
}  // namespace layer
