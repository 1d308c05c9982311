/*
 * Builds small interfaces on the canvas layers and checks which object a touch reaches. A table of
 * cases asks for the topmost object at a point, the next test goes from that object up to the
 * control that receives the touch, and the last one checks that a press on the interface hides the
 * scene from the ray cast. The helpers return raw pointers into the fixture's scene, so what they
 * return is good only until TearDown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/UI/CanvasGroup.h"
#include "host/Tavu/UI/HitTest.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/RayCastTool.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

using Tavu::GameObject;
using Tavu::UI::HitTest;

class HitTestTest : public HostFixture {
protected:
    // The handle from Create is dropped here, so callers count on the parent to keep the new
    // object alive.
    static GameObject* Make(const std::string& name, Tavu::Transform* parent) {
        return GameObject::Create(name, parent->gameObject()).get();
    }
    // The listener is what makes the object take touches. With the default size it covers nothing,
    // but TopOver can still ask about its centre.
    static GameObject* Button(const std::string& name, Tavu::Transform* parent, Tavu::Vector2 at = {},
                              Tavu::Vector2 size = {}) {
        GameObject* g = Make(name, parent);
        Tavu::UIEventListener::Get(g);
        g->transform()->localPosition = {at.x, at.y, 0};
        g->transform()->sizeDelta = size;
        return g;
    }
    // The dimmer's background: a picture and a listener stretched over the screen.
    static GameObject* Dimmer(Tavu::Transform* parent) {
        GameObject* g = Make("bgImg1", Make("bg1", parent)->transform());
        g->AddComponent<Tavu::UI::UIImage>();
        Tavu::UIEventListener::Get(g);
        // Stretches over the screen although no sizeDelta is set, so the dimmer covers a button
        // wherever that lies.
        g->AddComponent<Tavu::UI::FullScreenRect>();
        return g;
    }
    // The dialog layer is drawn over the view layer, which is why the cases put what is covered
    // here and what covers it in Dialogs.
    static Tavu::Transform* Views() { return DefaultSceneObjectInfo::LayoutViewTrans; }
    static Tavu::Transform* Dialogs() { return DefaultSceneObjectInfo::LayoutDialogTrans; }
    static std::string PathOf(const GameObject* g) { return g ? g->Path() : "the scene"; }
};

// Where a touch lands: at the centre of a named object (what a tap on it
// reaches), or at a canvas point over the scene.
TEST_F(HitTestTest, ATouchGoesToTheTopmostObjectThatTakesIt) {
    struct Case {
        const char* name;
        // Runs inside the loop and not when the table is built, so each case starts from a fresh
        // canvas.
        std::function<GameObject*()> land;  // builds the interface, gives where the touch lands
        const char* expected;               // a path, or "the scene"
    };
    const Case cases[] = {
        {"a dimmer covers a button below it, whatever the sizes",
         [] {
             GameObject* button = Button("btn", Views());
             Dimmer(Dialogs());
             return HitTest::TopOver(button);
         },
         "Canvas/LayoutDialog/bg1/bgImg1"},
        {"a dimmer whose picture is off covers nothing",
         [] {
             GameObject* button = Button("btn", Views());
             // Only the picture goes off; the listener and the full-screen rectangle stay, so
             // neither of them blocks without it.
             Dimmer(Dialogs())->GetComponent<Tavu::UI::UIImage>()->enabled = false;
             return HitTest::TopOver(button);
         },
         "Canvas/LayoutView/btn"},
        {"the dialog over the dimmer takes its own touches",
         [] {
             Dimmer(Dialogs());
             // The dialog is made after the dimmer and so lies over it. The button has no size,
             // yet it is the answer at its own centre because nothing later covers that point.
             return HitTest::TopOver(Button("ok", Make("dialog", Dialogs())->transform()));
         },
         "Canvas/LayoutDialog/dialog/ok"},
        {"a group that lets touches through covers nothing",
         [] {
             GameObject* button = Button("btn", Views());
             GameObject* panel = Make("panel", Dialogs());
             // Set on the panel, but it acts on the dimmer further down the tree.
             panel->AddComponent<Tavu::UI::CanvasGroup>()->blocksRaycasts = false;
             Dimmer(panel->transform());
             return HitTest::TopOver(button);
         },
         "Canvas/LayoutView/btn"},
        {"a later sibling is drawn over an earlier one where their rectangles meet",
         [] {
             GameObject* a = Button("a", Dialogs(), {0, 0}, {100, 100});
             // Rectangles are centred on their position: this one spans -10 to 90 across and so
             // contains a's centre at 0.
             Button("b", Dialogs(), {40, 0}, {100, 100});
             return HitTest::TopOver(a);
         },
         "Canvas/LayoutDialog/b"},
        {"an earlier sibling lies below",
         [] {
             Button("a", Dialogs(), {0, 0}, {100, 100});
             // The point is b's centre at 40, which also lies inside a's span of -50 to 50, so
             // only the order of the siblings decides.
             return HitTest::TopOver(Button("b", Dialogs(), {40, 0}, {100, 100}));
         },
         "Canvas/LayoutDialog/b"},
        {"a later sibling away from the point covers nothing",
         [] {
             GameObject* a = Button("a", Dialogs(), {0, 0}, {100, 100});
             // Spans 150 to 250 across and misses a's centre at 0.
             Button("b", Dialogs(), {200, 0}, {100, 100});
             return HitTest::TopOver(a);
         },
         "Canvas/LayoutDialog/a"},
        {"a picture or a text over a button covers nothing: they take no touches",
         [] {
             GameObject* button = Button("btn", Dialogs(), {0, 0}, {100, 100});
             GameObject* picture = Make("picture", Dialogs());
             picture->AddComponent<Tavu::UI::UIImage>();
             // Large enough to contain the button's centre, so size is not the reason it covers
             // nothing.
             picture->transform()->sizeDelta = {300, 300};
             GameObject* label = Make("label", Dialogs());
             label->AddComponent<Tavu::UI::UIText>();
             label->transform()->sizeDelta = {300, 300};
             return HitTest::TopOver(button);
         },
         "Canvas/LayoutDialog/btn"},
        {"an object without a size covers nothing, even at its own point",
         [] {
             GameObject* a = Button("a", Dialogs(), {0, 0}, {100, 100});
             Button("b", Dialogs());
             return HitTest::TopOver(a);
         },
         "Canvas/LayoutDialog/a"},
        {"a rectangle follows its parent's place and scale",
         [] {
             GameObject* a = Button("a", Views(), {300, 0});
             GameObject* panel = Make("panel", Dialogs());
             panel->transform()->localPosition = {200, 0, 0};
             panel->transform()->localScale = {2, 2, 1};
             // The centre is 200 + 40 * 2 = 280 and the half width 10 * 2 = 20. The centre of a at
             // 300 lies exactly on the right edge, so the edge counts as inside.
             Button("b", panel->transform(), {40, 0}, {20, 20});  // 260..300 once scaled
             return HitTest::TopOver(a);
         },
         "Canvas/LayoutDialog/panel/b"},
        {"the scene under an empty region of the dialog layer",
         [] {
             GameObject* dialog = Make("dialog", Dialogs());
             Button("ok", dialog->transform(), {0, -500}, {200, 80});
             // The button spans -540 to -460 in height, far from 300, and the dialog itself has
             // neither a size nor a listener.
             return HitTest::TopAt({0, 300});
         },
         "the scene"},
        {"the same dialog's button over the scene",
         [] {
             GameObject* dialog = Make("dialog", Dialogs());
             Button("ok", dialog->transform(), {0, -500}, {200, 80});
             // Inside the button's -100 to 100 across and -540 to -460 in height.
             return HitTest::TopAt({50, -520});
         },
         "Canvas/LayoutDialog/dialog/ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand for each case, on top of the calls the test framework makes around the
        // whole test, so both must bear being run twice in a row. The path is read before
        // TearDown, while the object still exists.
        SetUp();
        EXPECT_EQ(PathOf(c.land()), c.expected);
        TearDown();
    }
}

// A blocker with no control of its own ends the touch; a control's own
// picture hands it to the control.
TEST_F(HitTestTest, ATouchReachesTheNearestControlAtOrAboveWhereItLanded) {
    GameObject* button = Button("btn", Views());
    GameObject* curtain = Make("curtain", Dialogs());
    curtain->AddComponent<Tavu::UI::UIImage>();
    // Unlike the plain picture in the table above, this one blocks without a listener, because it
    // is stretched over the whole screen.
    curtain->AddComponent<Tavu::UI::FullScreenRect>();
    EXPECT_EQ(HitTest::TopOver(button), curtain);
    EXPECT_EQ(HitTest::Receiver(curtain), nullptr);
    // Made after the curtain in the same layer, so it is now the topmost of the two.
    GameObject* dimmer = Dimmer(Dialogs());
    EXPECT_EQ(HitTest::TopAt({0, 0}), dimmer);
    EXPECT_EQ(HitTest::Receiver(dimmer), dimmer);
    // Has no listener, so the search for a receiver goes up to its parent.
    GameObject* icon = Make("icon", dimmer->transform());
    EXPECT_EQ(HitTest::Receiver(icon), dimmer);
}

// The ray cast into the scene stops at the interface: under the dimmer it
// hits nothing, and a press there is the interface's.
TEST_F(HitTestTest, TheSceneRayStopsAtAnInterfaceObjectUnderThePointer) {
    GameObject* item = GameObject::Create("item", DefaultSceneObjectInfo::SceneRoot->gameObject()).get();
    auto& input = Veltara::InputManager::Instance();
    input.SetMousePosition({540, 960, 0});
    // Fixes what the ray would hit, so the different result further down comes from the dimmer
    // alone.
    Veltara::RayCastTool::SetPointerHit(item);
    input.PointerDown();
    EXPECT_EQ(Veltara::RayCastTool::GetMouseCastObjFirst(), item);
    EXPECT_FALSE(input.PressOnInterface());
    input.PointerUp();

    Dimmer(Dialogs());
    // A new press is needed: PressOnInterface tells where the latest press landed, and the first
    // one came before the dimmer existed.
    input.PointerDown();
    EXPECT_EQ(Veltara::RayCastTool::GetMouseCastObjFirst(), nullptr);
    EXPECT_TRUE(input.PressOnInterface());
    input.PointerUp();
    // The pointer state is shared beyond this test. The checks above do not end the test when they
    // fail, so these resets still run.
    Veltara::RayCastTool::Reset();
    input.Reset();
}

}  // namespace
}  // namespace layer
