// The controller of the lobby scene, "LobbyController": it opens the lobby
// window, builds the scene and its label layer, opens the first-entry episode
// for a new player, handles the replies of the lobby's own functions while
// the lobby is current (the entrust board's three, the decoration change) and
// keeps which decorations are new.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Base/Single.h"
#include "prepare_require/Value.h"

namespace Veltara {
class G2C_WorkShopChangeDecorate;
}

namespace layer {

class HandbookItemData;

class LobbyController : public Single<LobbyController> {
    LAYER_CLASS(LobbyController)
public:
    static constexpr std::string_view kScenePrefab = "prefabs/scene/home/all/Lobby";
    static constexpr std::string_view kMusic = "sounds/BGM_main.mp3";

    // Decoration id -> its unlocked handbook entry (by id: looked up again
    // from the player state when read).
    std::map<std::int32_t, std::int32_t> Decorates;
    // Decorations whose new mark the player has seen this visit; absent until
    // the first AddDelNew, and again once the decoration dialog has reported
    // them.
    std::optional<std::map<std::int32_t, std::int32_t>> DelNew;
    Tavu::Ref<Tavu::GameObject> sceneView;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void WorkShopChangeDecorateCallback(const Veltara::G2C_WorkShopChangeDecorate& msg);
    // What the decoration reply does when the lobby is not there to take it.
    static void WorkShopChangeDecorateLate(const Veltara::G2C_WorkShopChangeDecorate& msg);
    void DecorateFilter();
    void OnFuncLockInfoChange();

    void AddDelNew(std::int32_t id);
    // Back to absent (the decoration dialog has told the server).
    void ClearDelNew() { DelNew.reset(); }
    [[nodiscard]] bool IsDelNew(std::int32_t id) const;
    [[nodiscard]] bool IsNew(std::int32_t id) const;
    [[nodiscard]] bool HaveNew(std::int32_t workShopId) const;
    // The unlocked entry of a decoration; null when none.
    [[nodiscard]] const HandbookItemData* DecorateEntry(std::int32_t id) const;

private:
    void OnUnlockDecorate(const Values&) { DecorateFilter(); }
    void OnLockInfo(const Values&) { OnFuncLockInfoChange(); }
};

}  // namespace layer
