/*
 * Forwards to the host's dialog stack after turning both kinds of source into one creator
 * callable. The single instance is owned by a function-local pointer and published through Ins
 * between the module's Load and Unload, so callers test Ins first.
 */
#include "util/tavu/DialogMgr.h"

#include <memory>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "prepare_require/LayerError.h"
#include "prepare_require/ModuleLoader.h"

namespace layer {

std::optional<int> DialogMgr::Push(const Source& source, int aniType, std::optional<bool> isBg,
                                   std::optional<bool> isBlock, Tavu::DialogCloseReceiver* object) {
    Creator creator;
    if (const auto* path = std::get_if<std::string>(&source)) {
        if (!path->empty()) {
            // The creator owns its copy of the path, as the source is only borrowed for this call.
            std::string p = *path;
            creator = [p]() -> Tavu::Transform* {
                Tavu::GameObject* g =
                    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(p, DefaultSceneObjectInfo::LayoutDialogTrans);
                return g ? g->transform() : nullptr;
            };
        }
    } else {
        creator = std::get<Creator>(source);
    }
    // Catches an empty path, which left the creator unset, as well as an empty creator.
    if (!creator) throw LayerError("要加载的界面路径不能是空");
    int id = Tavu::DialogMgr::Ins()->Push(creator, aniType, isBg.value_or(true), isBlock.value_or(true), object);
    // Ids from the host count only when positive; 0 or less becomes none.
    return id > 0 ? std::optional<int>(id) : std::nullopt;
}

void DialogMgr::Pop() { Tavu::DialogMgr::Ins()->Pop(); }
void DialogMgr::CloseById(int id) { Tavu::DialogMgr::Ins()->CloseById(id); }
void DialogMgr::CloseAll() { Tavu::DialogMgr::Ins()->CloseAll(); }

namespace {
std::unique_ptr<DialogMgr>& instance() {
    static std::unique_ptr<DialogMgr> i;
    return i;
}
void Load() {
    instance() = std::make_unique<DialogMgr>();
    DialogMgr::Ins = instance().get();
}
void Unload() {
    // Cleared before the object is destroyed, so Ins does not dangle.
    DialogMgr::Ins = nullptr;
    instance().reset();
}
}  // namespace
LAYER_MODULE("util/tavu/DialogMgr", &Load, &Unload);

}  // namespace layer
