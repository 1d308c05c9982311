/*
 * Builds message boxes and primitive objects in the scene, and keeps static records of what the
 * view stack, guide manager and analytics were asked. Both box kinds share MakeBox for the box and
 * its text, and AddButton for closing and running the action. ResetHostTools empties the records.
 */
#include "host/Tavu/HostTools.h"

#include <algorithm>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"

namespace Tavu {

namespace {

// Returns null after logging an error when the dialog layer is not set, so callers check before
// adding buttons. The name is moved only once the error path, which still reads it, is behind.
GameObject* MakeBox(std::string name, std::string_view text) {
    Transform* layer = DefaultSceneObjectInfo::LayoutDialogTrans;
    if (!layer) {
        LogMgr::LgError(name + ".Create: there is no dialog layer");
        return nullptr;
    }
    auto box = GameObject::Create(std::move(name), layer->gameObject());
    auto label = GameObject::Create("text", box.get());
    label->AddComponent<UI::UIText>()->text = std::string(text);
    return box.get();
}

// A press closes the box first, so an action that opens another box leaves
// only the new one.
void AddButton(GameObject* box, const char* name, std::function<void()> action) {
    auto button = GameObject::Create(name, box);
    Ref<GameObject> boxRef = box->SelfRef();
    // The handler keeps a Ref, which reads as null once the box is destroyed, so a later call
    // skips Destroy but still runs the action. An empty action makes a button that only closes the
    // box.
    UIEventListener::Get(button.get())->OnClick([boxRef, action = std::move(action)](UIEventListener*) {
        if (GameObject* b = boxRef.get()) b->Destroy();
        if (action) action();
    });
}

}  // namespace

GameObject* MessageBoxOk::Create(std::string_view text, std::function<void()> onOk) {
    GameObject* box = MakeBox("MessageBoxOk", text);
    if (box) AddButton(box, "btn_ok", std::move(onOk));
    return box;
}

GameObject* MessageBoxOkCancel::Create(std::string_view text, std::function<void()> onOk,
                                       std::function<void()> onCancel) {
    GameObject* box = MakeBox("MessageBoxOkCancel", text);
    if (!box) return nullptr;
    AddButton(box, "btn_ok", std::move(onOk));
    AddButton(box, "btn_cancel", std::move(onCancel));
    return box;
}

// The name is recorded even though the push is refused.
void ViewMgr::PushView(std::string_view name) {
    pushed.emplace_back(name);
    LogMgr::LgError("ViewMgr.PushView: no view named " + std::string(name));
}

// Each call is recorded, but an id enters the open list once: opening guide 7 twice leaves two
// calls and one open entry. The target is kept as a Ref, so the record does not keep the object
// alive and reads as null after its destruction.
void GuideMgr::OpenGuide(int guideId, GameObject* target) {
    calls.push_back({"open", guideId, target ? target->SelfRef() : Ref<GameObject>{}, {}});
    if (!IsOpen(guideId)) open.push_back(guideId);
}

// Closing a guide that is not open is still recorded and leaves the open list as it was.
void GuideMgr::CloseGuide(int guideId) {
    calls.push_back({"close", guideId, {}, {}});
    open.erase(std::remove(open.begin(), open.end(), guideId), open.end());
}

// Also opens the guide when it is not open yet, so no earlier OpenGuide is needed.
void GuideMgr::OpenMoveGuide(int guideId, GameObject* target, Vector2 offset) {
    calls.push_back({"move", guideId, target ? target->SelfRef() : Ref<GameObject>{}, offset});
    if (!IsOpen(guideId)) open.push_back(guideId);
}

bool GuideMgr::IsOpen(int guideId) { return std::find(open.begin(), open.end(), guideId) != open.end(); }

GameObject* Primitive::Create(PrimitiveType type) {
    const char* name = type == PrimitiveType::Capsule ? "Capsule" : type == PrimitiveType::Cube ? "Cube" : "Sphere";
    return GameObject::Create(name, SceneUtil::CurrentSceneObject()).get();
}

void TouchInteractiveItem::TouchEnd() {
    // A handler may destroy the object and so this component: run a copy.
    auto handlers = touch_end_;
    for (auto& h : handlers)
        if (h) h();
}

// The record takes the key's length before the key is moved away. An empty key leaves Initialised
// false, so logins are still refused afterwards.
void Analytics::Init(std::string appKey, std::string channel) {
    calls.push_back("init (" + std::to_string(appKey.size()) + " bytes) " + channel);
    LogMgr::LgInfo("Analytics: " + calls.back());
    app_key_ = std::move(appKey);
}

// Needs an Init with a non-empty key first; otherwise the login is logged as an error and not
// added to calls.
void Analytics::ReportLogin(std::string_view account, std::string_view server, int number, std::string_view name) {
    if (!Initialised()) {
        LogMgr::LgError("Analytics.ReportLogin: the service is not initialised");
        return;
    }
    calls.push_back("login " + std::string(account) + " " + std::string(server) + " " + std::to_string(number) + " " +
                    std::string(name));
    LogMgr::LgInfo("Analytics: " + calls.back());
}

// Clears records only; boxes and primitives already in the scene stay there.
void ResetHostTools() {
    ViewMgr::pushed.clear();
    GuideMgr::calls.clear();
    GuideMgr::open.clear();
    Analytics::Reset();
}

}  // namespace Tavu
