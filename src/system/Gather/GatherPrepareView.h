// The prepare panel of the gathering dialog: the team slots, the drop bar
// with one marker per drop of the area's highest level (locked ones show
// the level that unlocks them), the team's total exploration value, the
// extra drop, the land and the estimated duration. It opens the elf picker
// in gathering mode and redraws whenever the selection changes.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace cfg_gen {
class area_row;
}

namespace layer {

class DropItemInPrepare;
class ElfShowInGather;
class GatherAreaInfo;

class GatherPrepareView : public Object {
    LAYER_CLASS(GatherPrepareView)
public:
    Tavu::Ref<Tavu::UI::UIText> timer;
    Tavu::Ref<Tavu::Transform> elfPa;
    Tavu::Ref<Tavu::Transform> itemPa;
    Tavu::Ref<Tavu::Transform> progress;
    Tavu::Ref<Tavu::UI::UIText> progressLabel;
    Tavu::Ref<Tavu::UI::UIImage> extraItem;
    Tavu::BoundRef<DropItemInPrepare> dropItem;
    Tavu::Ref<Tavu::UI::UIImage> landIcon;

    double progressLenth = 0;
    double stepLen = 0;
    const cfg_gen::area_row* maxAreaCfg = nullptr;
    std::vector<Tavu::BoundRef<ElfShowInGather>> ElfArr;
    // Marker i + 1 at i; copies are made once and reused.
    std::vector<Tavu::BoundRef<DropItemInPrepare>> dropItemArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;

    void OnShowView();
    void OnPreOpen();
    void RefreshView();
    void OnElfChange();
    void OnPreClose();
    void OnUpdateView(double) {}

private:
    [[nodiscard]] GatherAreaInfo* Area() const;
    DropItemInPrepare* Marker(std::size_t i);
};

}  // namespace layer
