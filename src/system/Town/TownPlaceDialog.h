// The place dialog: one building's place view (its NPCs and functions on a
// half circle). An icon's tap, a tap on the dimmer or the window's close
// closes it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Value.h"

namespace layer {

class BuildingItem;

class TownPlaceDialog : public ChainDialog {
    LAYER_CLASS(TownPlaceDialog)
public:
    static inline TownPlaceDialog* Ins = nullptr;

    // UIManager::Ins->OpenDialog<TownPlaceDialog>(ViewArgs::Of(std::int32_t{buildingId}))
    // The seven place views of the current instance (the camp's is a BuildingCamp).
    Tavu::BoundRef<BuildingItem> school, church, adventurer, shop, village, pub, camp;

    // Building id -> its place view, filled at each wake.
    std::map<std::int32_t, Tavu::BoundRef<BuildingItem>> buildings;
    // The building shown; a reopen by the chain shows it again.
    std::optional<std::int32_t> shownId;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnShowView(const ViewArgs& args) override;
    void OnDestroy() override;
    void Close();

private:
    void OnClose(const Values&) { Close(); }
};

}  // namespace layer
