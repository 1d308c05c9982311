// A building's place view inside the place dialog: the building's NPCs, then
// its unlocked functions, as icons spread over the upper half circle. The
// camp's view adds the countdown to the mystery shop's next opening.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace layer {

class BuildingItem : public Object {
    LAYER_CLASS(BuildingItem)
public:
    Tavu::Ref<Tavu::Transform> group_members;
    // From the prefab; the text is read as a number when the view wakes.
    std::string IDText;
    std::optional<std::int32_t> ID;
    double Radius = 0;
    // The icon slots with an EventItem, in child order.
    std::vector<Tavu::Ref<Tavu::GameObject>> members;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    virtual void Refresh();

private:
    void OnChange(const Values&) { Refresh(); }
};

class BuildingCamp : public BuildingItem {
    LAYER_CLASS(BuildingCamp)
public:
    static constexpr std::string_view kOpenSuffix = "后开启";

    Tavu::Ref<Tavu::UI::UIText> text_next_time;
    // The countdown's target in server seconds; none while no countdown runs.
    std::optional<std::int64_t> OpenTime;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void RefreshTime();

private:
    void OnTick(double) { RefreshTime(); }
};

}  // namespace layer
