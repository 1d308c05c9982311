#include "host/Tavu/SceneUtil.h"

#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/PrefabCacheUtil.h"

namespace Tavu {

namespace {
struct State {
    std::vector<std::string> stack;
    std::weak_ptr<GameObject> current;
};
State& state() {
    static State s;
    return s;
}

void Fire(int id, const std::string& left, const std::string& entered) {
    const auto& e = Engine::Entries();
    if (e.call_trigger) Engine::Call("call_trigger", [&] { e.call_trigger(id, {left, entered}); });
}

void Load(const std::string& name, bool push) {
    auto& s = state();
    std::string left = s.stack.empty() ? std::string() : s.stack.back();
    Fire(SceneUtil::kLoadBeginEvent, left, name);
    if (auto old = s.current.lock()) old->Destroy();
    // Everything the scene left built under the scene root goes with it.
    if (DefaultSceneObjectInfo::SceneRoot) {
        GameObject* root = DefaultSceneObjectInfo::SceneRoot->gameObject();
        auto kids = root->children();
        for (auto& k : kids) k->Destroy();
    }
    GameObject::CollectDestroyed();
    if (push) {
        // Entering a scene that stands lower in the stack returns to it, so
        // going back and forth between scenes keeps the stack bounded.
        for (std::size_t i = 0; i < s.stack.size(); ++i) {
            if (s.stack[i] == name) {
                s.stack.resize(i);
                break;
            }
        }
        s.stack.push_back(name);
    } else if (!s.stack.empty()) {
        s.stack.back() = name;
    }
    LogMgr::LgInfo("SceneUtil load scene " + name);
    // The scene object carries the controller's binder; a scene whose
    // controller class is unknown loads empty, with the binder's error record.
    GameObject* root = PrefabCacheUtil::CreateBoundObject("Scene:" + name, name, BinderKind::ScriptController,
                                                          nullptr);
    if (root) s.current = root->weak_from_this();
    Fire(SceneUtil::kLoadEndEvent, left, name);
}
}  // namespace

void SceneUtil::PushScene(std::string_view sceneName) {
    std::string name(sceneName);
    Engine::Defer([name] { Load(name, true); });
}

void SceneUtil::PopScene() {
    Engine::Defer([] {
        auto& s = state();
        if (s.stack.size() < 2) {
            LogMgr::LgWarning("SceneUtil pop scene: nothing below the current scene");
            return;
        }
        std::string left = s.stack.back();
        s.stack.pop_back();
        std::string below = s.stack.back();
        s.stack.pop_back();
        Load(below, true);
    });
}

void SceneUtil::LoadFirstScene(std::string_view sceneName) { Load(std::string(sceneName), true); }

std::string SceneUtil::GetCurrentSceneName() {
    auto& s = state();
    return s.stack.empty() ? std::string() : s.stack.back();
}

const std::vector<std::string>& SceneUtil::Stack() { return state().stack; }

GameObject* SceneUtil::CurrentSceneObject() {
    auto g = state().current.lock();
    return g && !g->destroyed() ? g.get() : nullptr;
}

void SceneUtil::Reset() {
    state().stack.clear();
    state().current.reset();
}

}  // namespace Tavu
