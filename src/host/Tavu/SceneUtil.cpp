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

enum class StackStep { Push, Pop };

// The scene left is the top of the stack until the load has destroyed it, so
// both events name it; a pop takes it off only then.
void Load(const std::string& name, StackStep step) {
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
    if (step == StackStep::Pop) {
        if (!s.stack.empty()) s.stack.pop_back();
    } else {
        // Entering a scene that stands lower in the stack returns to it, so
        // going back and forth between scenes keeps the stack bounded.
        for (std::size_t i = 0; i < s.stack.size(); ++i) {
            if (s.stack[i] == name) {
                s.stack.resize(i);
                break;
            }
        }
        s.stack.push_back(name);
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
    Engine::Defer([name] { Load(name, StackStep::Push); });
}

void SceneUtil::PopScene() {
    Engine::Defer([] {
        auto& s = state();
        if (s.stack.size() < 2) {
            LogMgr::LgWarning("SceneUtil pop scene: nothing below the current scene");
            return;
        }
        const std::string below = s.stack[s.stack.size() - 2];
        Load(below, StackStep::Pop);
    });
}

void SceneUtil::LoadFirstScene(std::string_view sceneName) { Load(std::string(sceneName), StackStep::Push); }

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
