// QZ::SceneObjectInstantiate: a copy of a scene object laid out as the
// original, whose binders bind their classes afresh and wake.
#include <gtest/gtest.h>

#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

// Counts wakes and clicks on each instance, so a test can tell whether the original or its copy
// was woken or clicked.
class CopyProbeTile : public Object {
    LAYER_CLASS(CopyProbeTile)
public:
    Tavu::Ref<Tavu::UI::UIText> count;
    Tavu::Ref<Tavu::UIEventListener> btn;
    // Differs from the catalogue's "Fly", so the field shows whether the tuning value was applied.
    std::string fly = "none";
    int awakes = 0, clicks = 0;
    void DeclareOutlets(Tavu::OutletBinder& b) override {
        b.Element("count", count);
        b.Element("btn", btn);
        b.Value("flyClip", fly);
    }
    // The handler captures this object, so a click counts on whichever instance registered it. The
    // outlets have to be bound before this runs: with btn still empty no handler is added and
    // clicks stays 0.
    void Awake() override {
        ++awakes;
        if (btn) btn->OnClick([this](Tavu::UIEventListener*) { ++clicks; });
    }
};
LAYER_REGISTER_CLASS(CopyProbeTile);

// The alpha, tuning value, clip length and inactive child are each read back from the copy.
constexpr std::string_view kCatalogue = R"(
prefabs { path: "prefabs/test/tile" binder: "ViewEnvoy" class_name: "CopyProbeTile" bg_alpha: 0.4
          tuning { key: "flyClip" value: "Fly" }
          clips { name: "open" length: 0.3 }
          children { name: "count" components: "UIText" }
          children { name: "btn" components: "Button" }
          children { name: "shade" components: "UIImage" inactive: true } }
)";

class SceneObjectInstantiate : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Catalogue(kCatalogue);
    }
    // Asks for ScriptEnvoy although the catalogue names ViewEnvoy; the lookup finds it as the more
    // general kind. Null stands for no object, no binder or another bound class.
    static CopyProbeTile* Bound(Tavu::GameObject* g) {
        auto* e = g ? g->GetComponent<Tavu::ScriptEnvoy>() : nullptr;
        return e ? dynamic_cast<CopyProbeTile*>(e->ScriptObj()) : nullptr;
    }
};

TEST_F(SceneObjectInstantiate, CopyIsLaidOutAsTheOriginalAndBoundAfresh) {
    auto holder = Tavu::GameObject::Create("holder");
    Tavu::GameObject* tile = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/tile", holder->transform());
    CopyProbeTile* original = Bound(tile);
    ASSERT_NE(original, nullptr);
    // Text, position and scale are changed after creation, so a copy built from the catalogue
    // alone would miss them.
    original->count->text = "x3";
    tile->transform()->localPosition = {4, 5, 0};
    tile->transform()->localScale = {2, 2, 1};

    auto bag = Tavu::GameObject::Create("bag");
    // The form with a type argument returns that component on the copy instead of the copy's
    // object.
    auto* envoy = Tavu::QZ::SceneObjectInstantiate<Tavu::ViewEnvoy>(tile, bag->transform());
    ASSERT_NE(envoy, nullptr);
    Tavu::GameObject* copy = envoy->gameObject();
    EXPECT_EQ(copy->parent(), bag.get());
    EXPECT_EQ(copy->name(), tile->name());
    EXPECT_EQ(copy->transform()->localPosition.x, 4);
    EXPECT_EQ(copy->transform()->localScale.x, 2);
    EXPECT_EQ(envoy->bgAlpha, 0.4);
    EXPECT_EQ(envoy->GetAniLength("open"), 0.3);
    EXPECT_FALSE(copy->FindPath("shade")->activeSelf());

    // Its own layer object, with its own outlets and the layout's tuning, woken.
    CopyProbeTile* twin = Bound(copy);
    ASSERT_NE(twin, nullptr);
    EXPECT_NE(twin, original);
    // The counter starts at 0 in the new object, so 1 means its own Awake ran once; a count
    // carried over from the original would make it 2.
    EXPECT_EQ(twin->awakes, 1);
    EXPECT_EQ(twin->fly, "Fly");
    // Binding afresh must not put the element's text back to what the layout gives.
    EXPECT_EQ(twin->count->text, "x3");
    EXPECT_EQ(twin->count.get(), copy->FindPath("count")->GetComponent<Tavu::UI::UIText>());
    // Click handlers are the bound objects' own: each button reaches its own.
    ASSERT_TRUE(twin->btn->Click());
    // Had the copied button kept the original's handler, this would be 0 and the original's count
    // 1.
    EXPECT_EQ(twin->clicks, 1);
    EXPECT_EQ(original->clicks, 0);
    // Copying must not wake the original a second time.
    EXPECT_EQ(original->awakes, 1);
}

TEST_F(SceneObjectInstantiate, GoneObjectOrParentGivesNothingWithARecord) {
    auto a = Tavu::GameObject::Create("a");
    auto gone = Tavu::GameObject::Create("gone");
    // The shared pointer still holds the object after Destroy, so the calls below receive a valid
    // pointer to a destroyed object.
    gone->Destroy();
    // A destroyed source, a null source and a destroyed parent with a live source each give null
    // and one error, hence the 3 below.
    EXPECT_EQ(Tavu::QZ::SceneObjectInstantiate(gone.get(), nullptr), nullptr);
    EXPECT_EQ(Tavu::QZ::SceneObjectInstantiate(nullptr, nullptr), nullptr);
    EXPECT_EQ(Tavu::QZ::SceneObjectInstantiate(a.get(), gone->transform()), nullptr);
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error).size(), 3u);
}

// The copy becomes a child of the object being copied, so the source's child list grows during the
// work. A copy that walked the list after joining it would take itself in as well. Here the copy
// holds just "child", while the original ends with two children: "child" and the copy.
TEST_F(SceneObjectInstantiate, CopyUnderTheOriginalItselfIsMadeOnce) {
    auto a = Tavu::GameObject::Create("a");
    Tavu::GameObject::Create("child", a.get());
    Tavu::GameObject* copy = Tavu::QZ::SceneObjectInstantiate(a.get(), a->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), a.get());
    ASSERT_EQ(copy->children().size(), 1u);
    EXPECT_EQ(copy->children()[0]->name(), "child");
    EXPECT_EQ(a->children().size(), 2u);
}

}  // namespace
}  // namespace layer
