// An icon slot of a building's place view: one of the building's NPCs (with
// its task bubble) or one of its functions. A tap closes the place dialog and
// jumps to the NPC's dialog or to the function.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class TipItem;

namespace Enum::EventItem {
enum Type : std::int32_t { npc = 1, func = 2 };
}

class EventItem : public Object {
    LAYER_CLASS(EventItem)
public:
    Tavu::Ref<Tavu::UI::UIImage> img_bg, img_icon;
    TipItem* tip = nullptr;  // the bubble's bound object; null when the slot has none
    Tavu::Ref<Tavu::GameObject> tipObject;
    Tavu::Ref<Tavu::UIEventListener> btn_event;

    std::optional<std::int32_t> Type;
    std::optional<std::int32_t> CfgID;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;

    void Refresh(std::optional<std::int32_t> type, std::optional<std::int32_t> cfgID);

private:
    void OnEvent();
    void ShowTip(bool shown);
};

}  // namespace layer
