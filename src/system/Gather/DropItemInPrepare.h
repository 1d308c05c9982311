// A drop marker on the gathering drop bar: the item's icon, the exploration
// value that reaches it (or the level that unlocks it), a lock, and a shade
// while the team falls short. Pressed in the prepare panel it shows the
// item's name and threshold while the finger is down; in the explore panel
// the press opens the item's information.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace cfg_gen {
class item_row;
}

namespace layer {

class DropItemInPrepare : public Object {
    LAYER_CLASS(DropItemInPrepare)
public:
    static constexpr std::string_view kLockFormat = "%s级解锁";
    static constexpr std::string_view kReachFormat = "<quad name=%s size=%s h=%s color=OxFFFFFFFF /> %s点";
    static constexpr std::string_view kReachIcon = "sprite/common/common/icon/mark/icon_1.png";
    static constexpr int kReachIconSize = 45;
    static constexpr Tavu::Color kLockColor{255 / 255.0, 243 / 255.0, 220 / 255.0, 1};
    static constexpr Tavu::Color kReachColor{248 / 255.0, 159 / 255.0, 113 / 255.0, 1};

    Tavu::Ref<Tavu::UI::UIImage> icon;
    Tavu::Ref<Tavu::UI::UIText> reachNumLabel;
    Tavu::Ref<Tavu::GameObject> unreach;
    Tavu::Ref<Tavu::GameObject> lock;
    Tavu::Ref<Tavu::UIEventListener> clicker_item;

    // Rows of the configuration store live for the run.
    const cfg_gen::item_row* ItemCfg = nullptr;
    std::int64_t reachNum = 0;
    bool isLocked = false;
    bool isExploring = false;
    // The bubble shown while pressed; none once it has gone.
    Tavu::Ref<Tavu::GameObject> touchInfo;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;

    // An item without a row hides the icon (recorded); the rest is drawn.
    void GatherDropItemShow(std::int32_t itemId, std::int64_t threshold, bool locked,
                            std::optional<std::int64_t> unlockLevel, bool exploring);
    void SetReach(std::int64_t total);

private:
    void MouseDownCreator();
    void MouseUpCreator();
};

}  // namespace layer
