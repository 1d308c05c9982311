// What the host keeps of layer objects, and of itself in them, across
// bindings, destroys and safe points; and the bounds that keep one catalogue
// entry from binding or building without end.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/Tavu/Binders.h"
#include "host/Tavu/ScrollList.h"
#include "prepare_require/Base/Single.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

// A view that keeps its one instance, as windows and dialogs do.
class LifetimeKeptView : public Object {
    LAYER_CLASS(LifetimeKeptView)
public:
    static inline LifetimeKeptView* Ins = nullptr;
};
LAYER_REGISTER_CLASS(LifetimeKeptView);

class LifetimeController : public Single<LifetimeController> {
    LAYER_CLASS(LifetimeController)
public:
    static inline int starts = 0;
    static inline int destroys = 0;
    void Start() override { ++starts; }
    void OnDestroy() override {
        ++destroys;
        Single::OnDestroy();
    }
};
LAYER_REGISTER_CLASS(LifetimeController);

// Its Awake instantiates a prefab that binds this same class again.
class LifetimeSelfMaker : public Object {
    LAYER_CLASS(LifetimeSelfMaker)
public:
    static inline int awakes = 0;
    void Awake() override {
        ++awakes;
        made = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/life/selfmaker", transform.get());
    }
    Tavu::GameObject* made = nullptr;
};
LAYER_REGISTER_CLASS(LifetimeSelfMaker);

// Its outlet is a child bound to its own class.
class LifetimeSelfOutlet : public Object {
    LAYER_CLASS(LifetimeSelfOutlet)
public:
    static inline int declared = 0;
    LifetimeSelfOutlet* inner = nullptr;
    void DeclareOutlets(Tavu::OutletBinder& b) override {
        ++declared;
        b.Script("inner", inner);
    }
};
LAYER_REGISTER_CLASS(LifetimeSelfOutlet);

class LifetimeTuned : public Object {
    LAYER_CLASS(LifetimeTuned)
public:
    int count = 7;
    double fade = 0.5;
    void DeclareOutlets(Tavu::OutletBinder& b) override {
        b.Value("count", count);
        b.Value("fade", fade);
    }
};
LAYER_REGISTER_CLASS(LifetimeTuned);

// Fills the list below it while it wakes, inside the instantiation that made it.
class LifetimeListFiller : public Object {
    LAYER_CLASS(LifetimeListFiller)
public:
    static inline int cells = 0;
    void Awake() override {
        if (auto* list = sceneObject->FindPath("list")->GetComponent<Tavu::ScrollList>()) list->SetListItemCount(cells);
    }
};
LAYER_REGISTER_CLASS(LifetimeListFiller);

constexpr std::string_view kCatalogue = R"(
prefabs { path: "prefabs/life/view" binder: "ViewEnvoy" class_name: "LifetimeKeptView" }
prefabs { path: "prefabs/life/plain" binder: "ScriptEnvoy" class_name: "LifetimeKeptView" }
prefabs { path: "prefabs/life/controller" binder: "ScriptController" class_name: "LifetimeController" }
prefabs { path: "prefabs/life/selfmaker" binder: "ScriptEnvoy" class_name: "LifetimeSelfMaker" }
prefabs { path: "prefabs/life/selfoutlet" binder: "ScriptEnvoy" class_name: "LifetimeSelfOutlet" }
prefabs { path: "prefabs/life/twins"
          children { name: "a" binder: "ScriptEnvoy" class_name: "LifetimeSelfOutlet" }
          children { name: "b" binder: "ScriptEnvoy" class_name: "LifetimeSelfOutlet" } }
prefabs { path: "prefabs/life/filler" binder: "ScriptEnvoy" class_name: "LifetimeListFiller"
          children { name: "list" components: "ScrollList" cell_prefab: "prefabs/life/cell" } }
prefabs { path: "prefabs/life/cell"
          children { name: "a" children { name: "b" } children { name: "c" } children { name: "d" } } }
prefabs { path: "prefabs/life/fractal"
          children { name: "a" prefab: "prefabs/life/fractal" }
          children { name: "b" prefab: "prefabs/life/fractal" }
          children { name: "c" prefab: "prefabs/life/fractal" } }
prefabs { path: "prefabs/life/tuned" binder: "ScriptEnvoy" class_name: "LifetimeTuned"
          tuning { key: "count" value: "-3.9" } tuning { key: "fade" value: "0.25" } }
prefabs { path: "prefabs/life/overflowing" binder: "ScriptEnvoy" class_name: "LifetimeTuned"
          tuning { key: "count" value: "1e10" } tuning { key: "fade" value: "nan" } }
prefabs { path: "prefabs/life/infinite" binder: "ScriptEnvoy" class_name: "LifetimeTuned"
          tuning { key: "count" value: "-inf" } tuning { key: "fade" value: "1e999" } }
)";

class BindingLifetime : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Catalogue(kCatalogue);
        LifetimeController::starts = 0;
        LifetimeController::destroys = 0;
        LifetimeSelfMaker::awakes = 0;
        LifetimeSelfOutlet::declared = 0;
    }
    void TearDown() override {
        HostFixture::TearDown();
        LifetimeKeptView::Ins = nullptr;
    }
    static Tavu::GameObject* Create(std::string_view path) {
        return Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, nullptr);
    }
    // Destroys inside a call, so the safe point at its end releases.
    static void DestroyAndRelease(Tavu::GameObject* g) {
        Tavu::Engine::Call("test", [g] { g->Destroy(); });
    }
};

TEST_F(BindingLifetime, KeptViewNeverPointsAtAnEnvoyThatIsGone) {
    auto* view = New<LifetimeKeptView>();
    LifetimeKeptView::Ins = view;

    Tavu::GameObject* first = Create("prefabs/life/view");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(view->Envoy, first->GetComponent<Tavu::ViewEnvoy>());
    DestroyAndRelease(first);
    EXPECT_EQ(view->Envoy, nullptr);  // its envoy went with the instance

    // Bound again, now by a plain envoy, while a view instance still stands:
    // the binding overwrites Envoy with what the new instance has, none.
    Tavu::GameObject* second = Create("prefabs/life/view");
    ASSERT_NE(view->Envoy, nullptr);
    Tavu::Engine::Call("test", [&] {
        second->Destroy();
        Tavu::GameObject* plain = Create("prefabs/life/plain");
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(view->sceneObject.get(), plain);
        EXPECT_EQ(view->Envoy, nullptr);
    });
    EXPECT_EQ(view->Envoy, nullptr);

    // An earlier envoy going after a later binding leaves the later one's Envoy.
    Tavu::GameObject* third = Create("prefabs/life/view");
    Tavu::GameObject* fourth = Create("prefabs/life/view");
    DestroyAndRelease(third);
    EXPECT_EQ(view->Envoy, fourth->GetComponent<Tavu::ViewEnvoy>());
}

TEST_F(BindingLifetime, SingleReleasedBeforeItsStartIsNotCalled) {
    Tavu::GameObject* g = Create("prefabs/life/controller");
    ASSERT_NE(LifetimeController::Ins, nullptr);
    DestroyAndRelease(g);
    EXPECT_EQ(InsOwner::Count(), 0u);
    Tavu::Engine::Frames(2);
    EXPECT_EQ(LifetimeController::starts, 0);
}

TEST_F(BindingLifetime, BinderOfAReleasedSingleReadsNullAndCallsNothing) {
    // Both instances bind the one Ins; the first one's destroy releases it.
    Tavu::GameObject* first = Create("prefabs/life/controller");
    Tavu::GameObject* second = Create("prefabs/life/controller");
    auto* envoy = second->GetComponent<Tavu::ScriptEnvoy>();
    ASSERT_EQ(envoy->CacheTable(), first->GetComponent<Tavu::ScriptEnvoy>()->CacheTable());
    DestroyAndRelease(first);
    EXPECT_EQ(envoy->CacheTable(), nullptr);
    Tavu::Engine::Frame(1.0 / 60);
    second->SetActive(false);
    DestroyAndRelease(second);
    EXPECT_EQ(LifetimeController::destroys, 1);
    EXPECT_EQ(LifetimeController::starts, 0);
}

TEST_F(BindingLifetime, ClassBoundAgainOnItsOwnCallPathIsRefused) {
    Tavu::GameObject* g = Create("prefabs/life/selfmaker");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(LifetimeSelfMaker::awakes, 1);
    auto* maker = dynamic_cast<LifetimeSelfMaker*>(g->GetComponent<Tavu::ScriptEnvoy>()->ScriptObj());
    ASSERT_NE(maker, nullptr);
    ASSERT_NE(maker->made, nullptr);  // the instance exists, unbound
    EXPECT_EQ(maker->made->GetComponent<Tavu::ScriptEnvoy>()->ScriptObj(), nullptr);

    Tavu::GameObject* o = Create("prefabs/life/selfoutlet");
    ASSERT_NE(o, nullptr);
    auto* outer = dynamic_cast<LifetimeSelfOutlet*>(o->GetComponent<Tavu::ScriptEnvoy>()->ScriptObj());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->inner, nullptr);
    EXPECT_EQ(LifetimeSelfOutlet::declared, 1);

    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error),
              (std::vector<std::string>{
                  "ScriptEnvoy bind error : class already being bound LifetimeSelfMaker at selfmaker/selfmaker",
                  "ScriptEnvoy bind error : class already being bound LifetimeSelfOutlet at selfoutlet/inner"}));

    // One after the other is no recursion: both siblings bind.
    log.records.clear();
    LifetimeSelfOutlet::declared = 0;
    Tavu::GameObject* twins = Create("prefabs/life/twins");
    ASSERT_NE(twins, nullptr);
    for (const char* name : {"a", "b"})
        EXPECT_NE(twins->FindChild(name)->GetComponent<Tavu::ScriptEnvoy>()->ScriptObj(), nullptr) << name;
    // Each sibling's own outlet is still refused, once each.
    EXPECT_EQ(LifetimeSelfOutlet::declared, 2);
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error).size(), 2u);
}

TEST_F(BindingLifetime, OneInstantiationBuildsAtMostItsBudget) {
    const std::size_t before = Tavu::GameObject::LiveCount();
    Tavu::GameObject* g = Create("prefabs/life/fractal");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Tavu::GameObject::LiveCount() - before, 10000u);
    // Built depth first, the first branch meets the nesting limit: one record
    // for that, one for the budget, not one per leaf.
    auto errors = log.Messages(Tavu::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("prefab nested too deep: prefabs/life/fractal (nested at fractal/a/a/", 0), 0u)
        << errors[0];
    EXPECT_EQ(errors[1].rfind("prefab instance too large: stopped at 10000 objects, at fractal/", 0), 0u) << errors[1];

    // The next call has a budget of its own.
    DestroyAndRelease(g);
    EXPECT_NE(Create("prefabs/life/fractal"), nullptr);
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error).size(), 4u);
}

// A list's cells are instantiations of their own: a list filled while its
// prefab wakes gets every cell, each on a budget of its own, and the
// enclosing instantiation's budget goes on as it was.
TEST_F(BindingLifetime, AListFilledAsItsPrefabWakesGetsEveryCell) {
    LifetimeListFiller::cells = 3000;  // 15,000 objects in all
    Tavu::GameObject* g = Create("prefabs/life/filler");
    ASSERT_NE(g, nullptr);
    auto* list = g->FindPath("list")->GetComponent<Tavu::ScrollList>();
    EXPECT_EQ(list->CellObjectCount(), 3000);
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(BindingLifetime, CatalogueNestedBeyondAnyPrefabIsRefused) {
    auto nested = [](int levels) {
        std::string text = "prefabs { path: \"prefabs/life/deep\" ";
        for (int i = 0; i < levels; ++i) text += "children { name: \"n\" ";
        text += std::string(static_cast<std::size_t>(levels), '}');
        return text + " }";
    };
    Tavu::PrefabCatalogue::Clear();
    EXPECT_TRUE(Tavu::PrefabCatalogue::LoadText(nested(40), "deep.txtpb"));
    ASSERT_NE(Tavu::PrefabCatalogue::Find("prefabs/life/deep"), nullptr);
    Tavu::PrefabCatalogue::Clear();
    EXPECT_FALSE(Tavu::PrefabCatalogue::LoadText(nested(100000), "deeper.txtpb"));
    EXPECT_EQ(Tavu::PrefabCatalogue::Find("prefabs/life/deep"), nullptr);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Error, "prefab catalogue does not parse: deeper.txtpb"));
}

TEST_F(BindingLifetime, TuningValuesOutsideWhatTheFieldHoldsKeepTheDefault) {
    struct Case {
        const char* path;
        int count;
        double fade;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"prefabs/life/tuned", -3, 0.25, {}},
        {"prefabs/life/overflowing", 7, 0.5,
         {"prefab tuning value is out of range: count = 1e10", "prefab tuning value is not a number: fade = nan"}},
        {"prefabs/life/infinite", 7, 0.5,
         {"prefab tuning value is not a number: count = -inf", "prefab tuning value is not a number: fade = 1e999"}},
    };
    for (const Case& c : cases) {
        log.Clear();
        Tavu::GameObject* g = Create(c.path);
        ASSERT_NE(g, nullptr) << c.path;
        auto* tuned = dynamic_cast<LifetimeTuned*>(g->GetComponent<Tavu::ScriptEnvoy>()->ScriptObj());
        ASSERT_NE(tuned, nullptr) << c.path;
        EXPECT_EQ(tuned->count, c.count) << c.path;
        EXPECT_DOUBLE_EQ(tuned->fade, c.fade) << c.path;
        EXPECT_EQ(log.Messages(Tavu::LogLevel::Error), c.errors) << c.path;
    }
}

}  // namespace
}  // namespace layer
