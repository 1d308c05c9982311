// What the cultivation scene asks of the classes built beside it: the pot
// overlays' view and the elf of a pot. Each is found by its class name, so
// the scene runs (without them) until they are built.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/Tavu/GameObject.h"

namespace layer {

class CultivatePot;
class ElfInfo;

// A bound object of the scene that answers taps and long presses (a pot, the elf of a pot).
class PottingClickable {
public:
    virtual ~PottingClickable() = default;
    virtual void GetClick(bool longPress) = 0;
};

// The pot overlays, "PotsUIView": one overlay per groove of the shown page.
class PotsUIViewFace {
public:
    static constexpr std::string_view kClassName = "PotsUIView";
    static constexpr std::string_view kPrefab = "prefabs/ui/xiangting/view/PotsUIView";
    virtual ~PotsUIViewFace() = default;
    virtual void OpenOverlays(Tavu::Transform* parent) = 0;
    virtual void CloseOverlays() = 0;
    virtual void StartSwitchTab(std::optional<std::int32_t> from, std::int32_t to) = 0;
    virtual void EndSwitchTab(std::optional<std::int32_t> from, std::int32_t to) = 0;
    virtual void OnModeChange(std::optional<int> from, int to) = 0;
    virtual void RefreshPotUI(std::int32_t page, std::int32_t index) = 0;
};

// The elf tending a pot, "CultivateElf", bound to its scene prefab.
class CultivateElfFace {
public:
    static constexpr std::string_view kClassName = "CultivateElf";
    static constexpr std::string_view kPrefab = "prefabs/scene/xiangting/CultivateElf";
    virtual ~CultivateElfFace() = default;
    virtual void CultivateElfRefresh(CultivatePot* pot) = 0;
    virtual void CultivateElfUpdate(double dt) = 0;
    virtual void ShowInMode(ElfInfo* elf, std::optional<int> from, std::optional<int> to) = 0;
    // Seconds its vanishing takes; 0 when no elf shows.
    virtual double ElfDestroy() = 0;
    // The anchor above the elf's head; null when absent.
    [[nodiscard]] virtual Tavu::Transform* HeadTop() const = 0;
};

// The focused pot's view, "GrooveFocusView": the elf part follows the elf
// picker's choice.
class GrooveFocusViewFace {
public:
    static constexpr std::string_view kClassName = "GrooveFocusView";
    virtual ~GrooveFocusViewFace() = default;
    // The elf previewed in the focused pot, or none.
    virtual void RefreshElfView(ElfInfo* elf) = 0;
};

// The overlays' instance, or null (with one error record per visit of the
// scene) while the class is not in this build.
PotsUIViewFace* FindPotsUIView();
// The focus view's instance, or null (likewise recorded) without the class.
GrooveFocusViewFace* FindGrooveFocusView();
// A new elf object for a pot, or null (likewise recorded) without the class.
CultivateElfFace* CreateCultivateElf(CultivatePot* pot, Tavu::Transform* parent, const Tavu::Vector3& localPos);
// One error record per visit for a class this build does not hold.
void RecordMissingClass(std::string_view className, std::string_view what);
// A new visit of the scene: each absence is recorded again.
void ResetSeamRecords();

}  // namespace layer
