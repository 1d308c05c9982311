/*
 * Shows one elf slot of a gathering team as locked, empty or filled. AppearanceElfInit sets the
 * area and state and must precede AppearanceElfRefresh, which fills or empties the slot only in
 * the Normal state. The slot remembers the elf's key and its list index rather than the elf, and a
 * click looks the key up again before asking the explore view to deselect that index. While
 * preparing, it also shows the elf's gathering value and whether the day's element matches.
 */
#include "system/Gather/ElfShowInGather.h"

#include <string>

#include "cfg_msg/area.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/ComController/SceneElfController.h"
#include "system/Data/GameData.h"
#include "system/Gather/GatherPrepareExploreView.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
void Show(const Tavu::Ref<Tavu::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

const GatherAreaInfo* AreaOf(std::optional<std::int32_t> type) {
    if (!type || !GameData::Player) return nullptr;
    auto it = GameData::Player->GatherAreaDic.find(*type);
    return it == GameData::Player->GatherAreaDic.end() ? nullptr : it->second.get();
}
}  // namespace

void ElfShowInGather::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("normal", normal);
    b.Node("empty", empty);
    b.Node("lock", lock);
    b.Node("gatherWidget", gatherWidget);
    b.Element("gatherWidget/gatherAtr", gatherAtr);
    b.Element("clicker", clicker);
    b.Node("upFlag", upFlag);
    b.Element("normal/sg_elf", sg_elf);
}

// Null when the slot is empty or the player no longer has that elf, so callers must check the
// result.
ElfInfo* ElfShowInGather::Elf() const {
    if (!ElfKey || !GameData::Player) return nullptr;
    auto it = GameData::Player->ElfDic.find(*ElfKey);
    return it == GameData::Player->ElfDic.end() ? nullptr : it->second.get();
}

void ElfShowInGather::AppearanceElfInit(std::int32_t area, Enum::ElfShowInGather state) {
    areaType = area;
    State = state;
    // A Normal slot starts out as empty; the elf picture stays hidden until a refresh supplies an
    // elf.
    Show(lock, state == Enum::ElfShowInGather::Lock);
    Show(empty, state == Enum::ElfShowInGather::Normal);
    Show(normal, false);
    // The flag keeps repeated initialisation from subscribing twice. It is set only once the view
    // exists, so an attempt made without the view can be repeated later.
    if (!clickAdded_ && clicker && GatherPrepareExploreView::Ins) {
        clickAdded_ = true;
        clicker->OnClick(GatherPrepareExploreView::Ins->InteractEventPacker([this](Tavu::UIEventListener*) { OnClick(); }));
    }
}

void ElfShowInGather::AppearanceElfRefresh(const ElfInfo* elf, std::optional<int> listIdx, bool preparing) {
    if (State != Enum::ElfShowInGather::Normal) return;
    // Key and index are set and cleared together, so an emptied slot cannot deselect an elf it
    // showed earlier.
    ElfKey = elf ? std::optional<std::uint32_t>(elf->Key) : std::nullopt;
    DialogIdx = elf ? listIdx : std::nullopt;
    Show(normal, elf != nullptr);
    Show(empty, elf == nullptr);
    if (!elf) return;

    if (Tavu::SkeletonGraphic* sg = sg_elf.get()) {
        std::shared_ptr<const Tavu::SkeletonData> data =
            elf->Cfg ? SceneElfController::GetElfSkeletonDataAsset(elf->Cfg->id()) : nullptr;
        if (data) {
            sg->gameObject()->SetActive(true);
            // The asset has to be in place before Initialize, which builds the graphic from it.
            sg->skeletonDataAsset = std::move(data);
            sg->Initialize(true);
        } else {
            LogError("ElfShowInGather.AppearanceElfRefresh: no skeleton data for elf", elf->Key);
            sg->gameObject()->SetActive(false);
        }
    }

    Show(gatherWidget, preparing);
    // Cleared before the early return, so a slot reused outside preparation doesn't keep an old
    // mark.
    Show(upFlag, false);
    if (!preparing) return;
    const GatherAreaInfo* area = AreaOf(areaType);
    const std::int64_t areaLand = area && area->Cfg ? area->Cfg->sort() : 0;
    const std::int64_t main = elf->Cfg ? elf->Cfg->sort1() : 0;
    const std::int64_t vice = elf->Cfg ? elf->Cfg->sort2() : 0;
    // A sort of 0 means the area has no land, and the elf's first land is used for the property.
    // With lands 2 and 3, an area of 0 gives 2 and an area of 3 gives 3.
    const std::int64_t land = areaLand != 0 ? areaLand : main;
    ElfInfo::PropertyArgs args;
    args.land = land;
    if (gatherAtr)
        set_text(gatherAtr.get(),
                 std::to_string(elf->Cfg ? elf->ElfPanelShowProperty(Enum::GameDefineData::Attribute::Gather, args) : 0));
    // The land the value is taken on: the elf's own in an area without one,
    // else whichever of its two lands is the area's.
    std::optional<std::int64_t> valueLand;
    // Unlike land above, this stays empty when neither of the elf's lands fits. For lands 2 and 3,
    // area 4 leaves it unset and the mark off whatever the day; area 3 sets 3, and the mark shows
    // only if DayElement is 3.
    if (areaLand == 0)
        valueLand = main;
    else if (main == areaLand || vice == areaLand)
        valueLand = areaLand;
    const auto day = GameData::Player ? GameData::Player->DayElement : std::nullopt;
    Show(upFlag, valueLand && day && *valueLand == *day);
}

void ElfShowInGather::OnClick() {
    // The visible gatherWidget doubles as the record that the last refresh was for preparation, so
    // clicks in the explore state do nothing.
    if (!Elf() || !DialogIdx || !gatherWidget || !gatherWidget->activeSelf()) return;
    if (GatherPrepareExploreView::Ins) GatherPrepareExploreView::Ins->UnSelElf(*DialogIdx);
}

LAYER_REGISTER_CLASS(ElfShowInGather);

LAYER_MODULE("system/Gather/ElfShowInGather", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
