/*
 * Publishes the host's fixed scene objects through static raw pointers. Create fills them and sets
 * the flags to their defaults. Clear only nulls the pointers, and Engine::Reset calls it before
 * GameObject::DestroyAll so that none is left pointing at a destroyed object.
 */
#include "host/DefaultSceneObjectInfo.h"

Tavu::GameObject* DefaultSceneObjectInfo::CanvasUI = nullptr;
Tavu::Transform* DefaultSceneObjectInfo::CanvasUITrans = nullptr;
Tavu::Transform* DefaultSceneObjectInfo::LayoutViewTrans = nullptr;
Tavu::Transform* DefaultSceneObjectInfo::LayoutDialogTrans = nullptr;
Tavu::Transform* DefaultSceneObjectInfo::SceneRoot = nullptr;
Tavu::Transform* DefaultSceneObjectInfo::MainCam = nullptr;
bool DefaultSceneObjectInfo::IsApplicationQuit = false;
bool DefaultSceneObjectInfo::SwithMainCamScreenAdaptation = true;
double DefaultSceneObjectInfo::ReferencePixelsPerUnit = 100;

void DefaultSceneObjectInfo::Create() {
    using Tavu::GameObject;
    auto canvas = GameObject::Create("Canvas");
    canvas->transform()->sizeDelta = {1080, 1920};
    CanvasUI = canvas.get();
    CanvasUITrans = canvas->transform();
    // The canvas has to exist by now, since both layers take it as their parent.
    LayoutViewTrans = GameObject::Create("LayoutView", canvas.get())->transform();
    LayoutDialogTrans = GameObject::Create("LayoutDialog", canvas.get())->transform();
    SceneRoot = GameObject::Create("SceneRoot")->transform();
    MainCam = GameObject::Create("MainCamera")->transform();
    IsApplicationQuit = false;
    SwithMainCamScreenAdaptation = true;
    ReferencePixelsPerUnit = 100;
}

void DefaultSceneObjectInfo::Clear() {
    // The flags and ReferencePixelsPerUnit keep their values until the next Create.
    CanvasUI = nullptr;
    CanvasUITrans = LayoutViewTrans = LayoutDialogTrans = SceneRoot = MainCam = nullptr;
}
