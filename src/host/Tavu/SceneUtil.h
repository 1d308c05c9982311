// The host scene stack. A scene is named by its controller class; loading it
// destroys the objects of the scene left and binds a new scene object to the
// controller class. Loads run at the start of the next frame, between the
// host events 9 (load begins) and 10 (load ended), each with the name of the
// scene left and the name of the scene entered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tavu {

class GameObject;

class SceneUtil {
public:
    static void PushScene(std::string_view sceneName);
    // Back to the scene below the current one (developer screens only).
    static void PopScene();
    [[nodiscard]] static std::string GetCurrentSceneName();

    // The scene opened when the host starts (the login scene), loaded now.
    static void LoadFirstScene(std::string_view sceneName);
    [[nodiscard]] static const std::vector<std::string>& Stack();
    // The root object of the current scene, or null.
    [[nodiscard]] static GameObject* CurrentSceneObject();
    static void Reset();

    static constexpr int kLoadBeginEvent = 9;
    static constexpr int kLoadEndEvent = 10;
};

}  // namespace Tavu
