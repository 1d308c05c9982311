// The result of an area level-up the server confirmed: the old and new
// level, the team slots before and after, and the items the new level
// unlocks. Opened by the gathering controller on the level-up reply; a tap
// on the dimmer closes it. Without new items it is built from the layout
// that has no unlock list.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "system/CommonView/OstrelLvUpDialog.h"
#include "system/Gather/GatherViewLinks.h"

namespace Tavu::UI {
class UIRawImage;
}
namespace cfg_gen {
class area_row;
}

namespace layer {

class GatherAreaInfo;

class GatherAreaLevelUpDialog : public ChainDialog {
    LAYER_CLASS(GatherAreaLevelUpDialog)
public:
    static inline GatherAreaLevelUpDialog* Ins = nullptr;
    // UIManager::Ins->OpenDialog<GatherAreaLevelUpDialog>(ViewArgs::Of(GatherPrepareArgs{areaType}))
    static constexpr std::string_view kUnlockPrefab = "prefabs/ui/levelup/popup/Map_LevelUp_View";
    static constexpr std::string_view kPlainPrefab = "prefabs/ui/caiji/view/Map_LevelUp_View";
    static constexpr std::string_view kSound = "sounds/sfx_ui_se_chr_change01.wav";

    Tavu::Ref<Tavu::UI::UIRawImage> areaImg;
    Tavu::BoundRef<OstrelLvUpDialog::GradeShow> ctl_before;
    Tavu::BoundRef<OstrelLvUpDialog::GradeShow> ctl_after;
    Tavu::Ref<Tavu::Transform> posPa;
    Tavu::Ref<Tavu::GameObject> rt_item;
    Tavu::Ref<Tavu::GameObject> itemUnlock;
    Tavu::Ref<Tavu::Transform> unlockContent;

    GatherPrepareArgs shown;  // the chain reopens with no args
    std::vector<Tavu::Ref<Tavu::UI::UIImage>> posWidgetArr;
    std::vector<std::int32_t> unlockItemIdArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // Picks the layout before the instance is made: with the unlock list
    // only when the new level adds items.
    void OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;

    [[nodiscard]] const GatherAreaInfo* areaInfo() const;

private:
    // The new level's row and the one below it; null when missing.
    [[nodiscard]] const cfg_gen::area_row* NewRow() const;
    [[nodiscard]] const cfg_gen::area_row* PrevRow() const;
    [[nodiscard]] bool AddsItems() const;
    void ShowSlots(const cfg_gen::area_row& prev, const cfg_gen::area_row& cur);
    void ShowUnlocks(const cfg_gen::area_row& prev, const cfg_gen::area_row& cur);
};

}  // namespace layer
