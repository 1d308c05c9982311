// The fixed objects of the host's scene: the UI canvas with its view and
// dialog layers, the scene root and the main camera. They outlive scene loads.
#pragma once

#include "host/Tavu/GameObject.h"

class DefaultSceneObjectInfo {
public:
    static Tavu::GameObject* CanvasUI;
    static Tavu::Transform* CanvasUITrans;
    static Tavu::Transform* LayoutViewTrans;
    static Tavu::Transform* LayoutDialogTrans;
    static Tavu::Transform* SceneRoot;
    static Tavu::Transform* MainCam;
    static bool IsApplicationQuit;
    static bool SwithMainCamScreenAdaptation;
    // Canvas reference pixels per unit.
    static double ReferencePixelsPerUnit;

    // Builds the objects ("Canvas/LayoutView", "Canvas/LayoutDialog",
    // "SceneRoot", "MainCamera"); called by the host at start and reset.
    static void Create();
    // Forgets the objects (host reset destroys them).
    static void Clear();
};
