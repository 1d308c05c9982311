/*
 * Builds a board of test buttons from one static table of labels and actions. Awake calls
 * BuildView, which makes the view prefab and wires table entry i to the child "btn" + (i + 1), so
 * the order of the table is the numbering of the buttons. The actions capture no controller: they
 * reach it through the static Ins and other systems through DevObjects, both looked up at the
 * click. The guide actions name their target by button number, so moving a table entry changes
 * what a guide points at.
 */
#include "system/devscreens/TestViewController.h"

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/HostTools.h"
#include "host/Tavu/LocalStore.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/trans_vistor.h"
#include "system/devscreens/DevObjects.h"
#include "system/devscreens/TestRecycleList.h"
#include "util/tavu/DialogMgr.h"
#include "util/tavu/Random.h"

namespace layer {

namespace {

// A pop-up made under the game-start object's dialog layout; without that
// object the button writes its record and pushes nothing.
void PushUnderGameStart(const char* caller, std::string_view prefab) {
    // Tested at the click, since the table that holds these actions is built once and may be older
    // or newer than the game-start object.
    if (!DevObjects::gameStart) {
        DevObjects::Missing(caller, "game-start object");
        return;
    }
    if (!DialogMgr::Ins) return;
    // The creator is kept as a callable, so it takes an owned string rather than the string_view
    // it was given.
    std::string path(prefab);
    // The last argument turns the backdrop off; the input block is not passed, so the wrapper's
    // default leaves it on.
    DialogMgr::Ins->Push(DialogMgr::Creator([path]() -> Tavu::Transform* {
                             // The layout is asked for again when the creator runs instead of
                             // being captured, so an object gone by then gives no pop-up rather
                             // than a stale parent.
                             Tavu::Transform* parent = DevObjects::gameStart ? DevObjects::gameStart->layoutDialog() : nullptr;
                             Tavu::GameObject* made =
                                 parent ? Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, parent) : nullptr;
                             return made ? made->transform() : nullptr;
                         }),
                         Tavu::DialogMgr::kAniSpring, false);
}

// Null both when no controller is alive and when its view has no such button, so callers need one
// test only.
Tavu::GameObject* BoardButton(int i) { return TestViewController::Ins ? TestViewController::Ins->Button(i) : nullptr; }

// Points a guide at a board button by its 1-based number. A missing target is logged and no guide
// is opened; the move variant also gets a zero pair as its third argument.
void OpenGuideOn(int guideId, int button, bool move) {
    Tavu::GameObject* target = BoardButton(button);
    if (!target) {
        LogError("TestViewController: guide " + std::to_string(guideId) + " has no button " + std::to_string(button) +
                 " to point at");
        return;
    }
    if (move) Tavu::GuideMgr::OpenMoveGuide(guideId, target, {0, 0});
    else Tavu::GuideMgr::OpenGuide(guideId, target);
}

std::vector<TestBtnInfo> MakeList() {
    using TVC = TestViewController;
    // The position in this list is the button number: the first entry drives btn1 and the
    // fourteenth btn14. Insert or remove an entry and the numbers passed to OpenGuideOn below must
    // be checked again.
    return {
        {"弹框效果1", [] { PushUnderGameStart("TestViewController.弹框效果1", TVC::kBuyCoinPopup); }},
        {"弹框效果2",
         [] {
             // A push by path lets the wrapper make the pop-up under the default dialog layer, so
             // unlike the first button this one needs no game-start object.
             if (DialogMgr::Ins) DialogMgr::Ins->Push(std::string(TVC::kBuyCoinPopup), Tavu::DialogMgr::kAniScale, true);
         }},
        {"boxOkCancel", [] { Tavu::MessageBoxOkCancel::Create("aaaa", [] {}); }},
        {"boxOk", [] { Tavu::MessageBoxOk::Create("aaaa www", [] { Tavu::MessageBoxOk::Create("bbb", {}); }); }},
        {"test", [] {}},
        {"ScrollTest", [] { PushUnderGameStart("TestViewController.ScrollTest", TestRecycleList::kPrefab); }},
        {"点击特效开关",
         [] {
             // A key that was never stored reads as false, so the first click stores true.
             const bool on = Tavu::LocalStore::GetBool(TVC::kClickEffectKey, false);
             Tavu::LocalStore::SetBool(TVC::kClickEffectKey, !on);
         }},
        {"pvp测试",
         [] {
             if (!DevObjects::replay) return DevObjects::Missing("TestViewController.pvp测试", "replay object");
             // The battle type and side come from a protocol table this
             // build lacks as well; a developer build's replay object knows them.
             DevObjects::replay->ReplayBattle(0, 0);
         }},
        {"打开引导测试", [] { OpenGuideOn(TVC::kGuide, 10, false); }},
        {"关闭引导测试", [] { Tavu::GuideMgr::CloseGuide(TVC::kGuide); }},
        {"3D引导测试",
         [] {
             if (!DevObjects::touchInput) return DevObjects::Missing("TestViewController.3D引导测试", "touch-input object");
             Tavu::GameObject* cube = Tavu::Primitive::Create(Tavu::PrimitiveType::Cube);
             cube->transform()->localPosition = {50, 50, 0};
             cube->transform()->localScale = {50, 50, 50};
             // The handlers below outlive this click, and the cube can be destroyed before them,
             // so they hold a Ref and test it instead of keeping the raw pointer.
             Tavu::Ref<Tavu::GameObject> cubeRef = cube->SelfRef();
             DevObjects::touchInput->AddPanMove([cubeRef](double, double, double dx, double dy) {
                 if (Tavu::GameObject* c = cubeRef.get()) {
                     auto& p = c->transform()->localPosition;
                     // Adds the movement to x and y and keeps z: from {50, 50, 0}, a move of 3 and
                     // -2 gives {53, 48, 0}.
                     p = {p.x + dx, p.y + dy, p.z};
                 }
             });
             // The end of a touch undoes the whole test: it closes the guide, destroys the cube
             // and clears the pan handlers. The touch-input object is tested again because this
             // runs long after the check at the click.
             cube->AddComponent<Tavu::TouchInteractiveItem>()->AddTouchEnd([cubeRef] {
                 Tavu::GuideMgr::CloseGuide(TVC::kMoveGuide);
                 if (Tavu::GameObject* c = cubeRef.get()) c->Destroy();
                 if (DevObjects::touchInput) DevObjects::touchInput->ClearPanMove();
             });
             Tavu::GuideMgr::OpenGuide(TVC::kMoveGuide, cube);
         }},
        {"gvg开场", [] { DevObjects::Missing("TestViewController.gvg开场", "guild battle opening scene"); }},
        {"开关新手引导",
         [] {
             if (!DevObjects::guide) return DevObjects::Missing("TestViewController.开关新手引导", "guide object");
             DevObjects::guide->SwitchGuideStatus();
         }},
        {"测试移动引导", [] { OpenGuideOn(TVC::kMoveGuide, 11, true); }},
    };
}

}  // namespace

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. It can be built before a controller exists, because the entries read Ins only when they
// run.
const std::vector<TestBtnInfo>& testBtnInfoList() {
    static const std::vector<TestBtnInfo> list = MakeList();
    return list;
}

TestViewController::TestViewController() {
    // Set before Awake runs, so the static pointer is already valid while the view is being built.
    Ins = this;
    LogInfo("TestViewController ctor");
}

TestViewController::~TestViewController() {
    // A newer controller may have taken over Ins; only the one still registered may clear it.
    if (Ins == this) Ins = nullptr;
}

void TestViewController::Awake() {
    LogInfo("TestViewController Awake");
    Tavu::GameObject* capsule = Tavu::Primitive::Create(Tavu::PrimitiveType::Capsule);
    capsule->transform()->localPosition = {static_cast<double>(Random::Integer(-1, 1)),
                                           static_cast<double>(Random::Integer(-1, 1)),
                                           static_cast<double>(Random::Integer(-1, 1))};
    BuildView();
}

void TestViewController::OnEnable() { LogInfo("TestViewController OnEnable"); }
void TestViewController::Start() { LogInfo("TestViewController Start"); }

void TestViewController::OnDestroy() {
    LogInfo("TestViewController OnDestroy");
    // The view is an object of its own under the layout, so it has to be destroyed here; the Ref
    // is null when the prefab could not be made.
    if (Tavu::GameObject* v = view.get()) v->Destroy();
    // Cleared here as well as in the destructor, so button lookups fail cleanly even if this
    // object stays in memory after the scene is gone.
    if (Ins == this) Ins = nullptr;
}

void TestViewController::OnBtnPop() { Tavu::SceneUtil::PopScene(); }

Tavu::GameObject* TestViewController::Button(int i) const {
    Tavu::GameObject* v = view.get();
    Tavu::Transform* t = v ? v->transform()->Find("testButtons/btn" + std::to_string(i)) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void TestViewController::BuildView() {
    Tavu::GameObject* made = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(
        kViewPrefab, DefaultSceneObjectInfo::LayoutViewTrans);
    if (!made) return;  // the prefab cache wrote the record
    // Without this Ref neither Button nor OnDestroy could find the view again.
    view = made->SelfRef();
    TransVistor root = CreateTable(made->TransformRef());
    // Nodes are optional: a view without one of these buttons just leaves it unwired.
    if (auto exit = root["btnExit"])
        Tavu::UIEventListener::Get(exit->trans->gameObject())->OnClick([this](Tavu::UIEventListener*) { OnBtnPop(); });
    if (auto go = root["btnGoView1"])
        Tavu::UIEventListener::Get(go->trans->gameObject())->OnClick([](Tavu::UIEventListener*) {
            LogInfo("----2 in callback " + SceneStackText());
            Tavu::SceneUtil::PushScene("View1Controller");
        });
    const auto& list = testBtnInfoList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Entry 0 belongs to "btn1", hence the + 1; Button builds the same path, and the two must
        // stay in step.
        const std::string btn = "testButtons/btn" + std::to_string(i + 1);
        if (auto text = root[btn + "/text"])
            if (auto* label = text->Get<Tavu::UI::UIText>()) label->text = list[i].label;
        if (auto button = root[btn]) {
            // The click handler gets its own copy of the action and does not depend on the loop
            // variable.
            auto action = list[i].action;
            Tavu::UIEventListener::Get(button->trans->gameObject())->OnClick([action](Tavu::UIEventListener*) {
                // Calling an empty std::function throws, so an entry without an action does
                // nothing.
                if (action) action();
            });
        }
    }
}

LAYER_REGISTER_CLASS(TestViewController);

}  // namespace layer
