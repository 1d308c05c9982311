// The town window: seven building buttons (a tap on an unlocked building
// opens its place dialog), a task bubble per building row after the first,
// and the way back to the lobby.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIWindow.h"
#include "prepare_require/Value.h"

namespace layer {

class TipItem;

class TownMainView : public UIWindow {
    LAYER_CLASS(TownMainView)
public:
    static inline TownMainView* Ins = nullptr;
    static constexpr const char* kDoorSound = "sounds/door.mp3";

    struct Building {
        Tavu::Ref<Tavu::UIEventListener> TownMainView::*button;
        std::int32_t id;
    };
    static const std::array<Building, 7>& Buildings();

    Tavu::Ref<Tavu::UIEventListener> backBtn, btn_school, btn_church, btn_adventurer, btn_shop, btn_village, btn_pub,
        btn_camp;
    Tavu::Ref<Tavu::Transform> group_tips;
    // The bubbles' objects, in child order, collected at each opening.
    std::vector<Tavu::Ref<Tavu::GameObject>> tips;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnPreOpen() override;
    void Start() override;
    void OnDestroy() override;

    void Refresh();
    void BuildingClick(std::int32_t buildingId);

private:
    void OnTaskChange(const Values&) { Refresh(); }
    void OnBack();
};

}  // namespace layer
