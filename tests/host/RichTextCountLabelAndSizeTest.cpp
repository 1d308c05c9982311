// The rich text with inline pictures, the second count label, and sizing a
// rectangle along one axis with its anchors kept.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/RectSize.h"
#include "host/Tavu/UI/LinkImageText.h"
#include "host/Tavu/UI/NumConWidget2.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

// Bound to the root of the test prefab, with an outlet for each of the two elements under test. An
// outlet is looked up by child name, so the names given in DeclareOutlets must match the children
// in the catalogue below.
class RichTextProbe : public Object {
    LAYER_CLASS(RichTextProbe)
public:
    Tavu::Ref<Tavu::LinkImageText> rich;
    Tavu::Ref<Tavu::NumConWidget2> count;
    void DeclareOutlets(Tavu::OutletBinder& b) override {
        b.Element("rich", rich);
        b.Element("count", count);
    }
};
LAYER_REGISTER_CLASS(RichTextProbe);

constexpr std::string_view kCatalogue = R"(
prefabs { path: "prefabs/test/rich" binder: "ScriptEnvoy" class_name: "RichTextProbe"
          children { name: "rich" components: "LinkImageText" }
          children { name: "count" components: "NumConWidget2" }
          children { name: "frame" } }
)";

class RichTextCountLabelAndSize : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Catalogue(kCatalogue);
    }
    // Gives null for a null object, for one without a ScriptEnvoy and for a bound object of
    // another class, so one check in a test covers all three.
    static RichTextProbe* Bound(Tavu::GameObject* g) {
        auto* e = g ? g->GetComponent<Tavu::ScriptEnvoy>() : nullptr;
        return e ? dynamic_cast<RichTextProbe*>(e->ScriptObj()) : nullptr;
    }
};

// The catalogue's element is the outlet (no second text beside it), reads as a
// text to anything that reads texts, and a copy keeps its kind and settings.
TEST_F(RichTextCountLabelAndSize, ElementsComeFromTheCatalogueAndSurviveACopy) {
    auto holder = Tavu::GameObject::Create("holder");
    // The catalogue is loaded in SetUp, before this call looks up the path. The result is a plain
    // pointer, so the local holder keeps its parent alive for the whole test.
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/rich", holder->transform());
    RichTextProbe* p = Bound(g);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->rich && p->count);
    const std::string text = "2 <quad name=sprite/common/common/tip/tip_LVup.png size=38 h=38 color=Ox8DF077FF /> 3";
    p->rich->text = text;
    p->count->SetLabel("1/3");
    p->count->SetReach(true);

    Tavu::GameObject* rich = g->FindChild("rich");
    // A binder that added a text of its own for the outlet would make this 2.
    EXPECT_EQ(rich->components().size(), 1u) << "the outlet is the catalogue's element";
    // The lookup asks for the plain text type and still finds the LinkImageText, so code that
    // knows only UIText can read and set it.
    ASSERT_NE(rich->GetComponent<Tavu::UI::UIText>(), nullptr);
    EXPECT_EQ(rich->GetComponent<Tavu::UI::UIText>()->text, text) << "recorded byte for byte, tags included";

    // Copied after the text, label and reach were set. The catalogue gives none of them, so the
    // values found on the copy can only come from the live original.
    Tavu::GameObject* copy = Tavu::QZ::SceneObjectInstantiate(g, holder->transform());
    ASSERT_NE(copy, nullptr);
    auto* richCopy = copy->FindChild("rich")->GetComponent<Tavu::LinkImageText>();
    auto* countCopy = copy->FindChild("count")->GetComponent<Tavu::NumConWidget2>();
    ASSERT_NE(richCopy, nullptr) << "the copy keeps the rich kind";
    ASSERT_NE(countCopy, nullptr);
    EXPECT_EQ(richCopy->text, text);
    EXPECT_EQ(countCopy->label, "1/3");
    EXPECT_TRUE(countCopy->reach);
    // Compares pointers, not contents: an outlet carried over from the original would show the
    // same text and yet point at the wrong element.
    EXPECT_EQ(Bound(copy)->rich.get(), richCopy) << "the copy's outlet is its own element";
}

TEST_F(RichTextCountLabelAndSize, SizingOneAxisKeepsTheOtherAndThePlace) {
    auto frame = Tavu::GameObject::Create("frame");
    Tavu::Transform* t = frame->transform();
    // Size and place both start away from zero, so a call that reset the other axis or moved the
    // rectangle would show.
    t->sizeDelta = {100, 50};
    t->anchoredPosition = {7, -3};

    // From 100 x 50 this changes x alone, giving 240.5 x 50; the vertical call then gives 240.5 x
    // 80.
    Tavu::SetSizeWithCurrentAnchors(t, Tavu::Axis::Horizontal, 240.5);
    EXPECT_EQ(t->sizeDelta, (Tavu::Vector2{240.5, 50}));
    Tavu::SetSizeWithCurrentAnchors(t, Tavu::Axis::Vertical, 80);
    EXPECT_EQ(t->sizeDelta, (Tavu::Vector2{240.5, 80}));
    EXPECT_EQ(t->anchoredPosition, (Tavu::Vector2{7, -3}));

    // A finite negative size is clamped, so -5 becomes 0, and this 0 is the height still expected
    // after the calls below.
    Tavu::SetSizeWithCurrentAnchors(t, Tavu::Axis::Vertical, -5);
    EXPECT_EQ(t->sizeDelta.y, 0) << "a rectangle is never smaller than nothing";

    // Cleared so that the exact list compared below holds just the messages of the next two calls.
    log.Clear();
    // Sizes that are not finite are refused rather than clamped: neither axis changes, and each
    // call logs one error ending in the object's name.
    Tavu::SetSizeWithCurrentAnchors(t, Tavu::Axis::Horizontal, std::numeric_limits<double>::quiet_NaN());
    Tavu::SetSizeWithCurrentAnchors(t, Tavu::Axis::Vertical, std::numeric_limits<double>::infinity());
    EXPECT_EQ(t->sizeDelta, (Tavu::Vector2{240.5, 0})) << "unchanged";
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error),
              (std::vector<std::string>{"SetSizeWithCurrentAnchors: size not finite at frame",
                                        "SetSizeWithCurrentAnchors: size not finite at frame"}));
    Tavu::SetSizeWithCurrentAnchors(nullptr, Tavu::Axis::Horizontal, 10);  // nothing to size
}

}  // namespace
}  // namespace layer
