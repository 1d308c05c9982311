/*
 * Draws the panel where a team is put together for a gathering area and estimates what that team
 * achieves. OnShowView measures the drop bar and finds the row of the area's highest level;
 * OnPreOpen then draws through RefreshView and opens the elf picker, so that order matters.
 * OnElfChange takes the picker's current selection and updates slots, markers, bar and time. The
 * area record is fetched again through Area() in each of these steps, while the slot list, marker
 * list and step length pass from RefreshView to OnElfChange.
 */
#include "system/Gather/GatherPrepareView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "cfg_msg/area.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/randomdrop.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/RectGeometry.h"
#include "host/Tavu/RectSize.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"
#include "system/Gather/DropItemInPrepare.h"
#include "system/Gather/ElfShowInGather.h"
#include "system/Gather/GatherElfSelHandler.h"
#include "system/Gather/GatherPrepareExploreView.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"
#include "util/tavu/qz_time.h"

namespace layer {

namespace {

// The average from which the linear part of ReduceShare is measured: at exactly 200 that part
// equals timeVariable2.
constexpr double kFixedAverage = 200;

// Entry i (from 1) of a repeated column; none past its end.
template <typename Column>
std::optional<std::int64_t> At(const Column& column, std::int64_t i) {
    // Tiers and drop numbers count from 1, so 0 means "none reached" and has to give none here
    // rather than the first entry.
    if (i < 1 || i > column.size()) return std::nullopt;
    return column.Get(static_cast<int>(i - 1));
}

// The share of the exploration time the team's average value takes off.
double ReduceShare(double average) {
    // A missing table or field reads as 0. The logarithm or the division then yields a value that
    // is not finite, which the check below turns into 0.
    const GameDefineData* define = GameData::GameDefine.get();
    const double base = define ? define->Number("timeBase").value_or(0) : 0;
    const double v1 = define ? define->timeVariable1.value_or(0) : 0;
    const double v2 = define ? define->timeVariable2.value_or(0) : 0;
    const double v3 = define ? define->timeVariable3.value_or(0) : 0;
    // Logarithm of average + 1 in base timeBase, divided by timeVariable1. With base 10, divisor 4
    // and average 99 this is 2 / 4 = 0.5. The + 1 keeps an average of 0 at log 1 = 0 instead of
    // minus infinity.
    double p = std::log(average + 1) / std::log(base) / v1;
    // Once the curve reaches timeVariable2, a straight line of slope timeVariable3 replaces it.
    if (p >= v2) p = v2 + v3 * (average - kFixedAverage);
    if (!std::isfinite(p)) {
        LogError("GatherPrepareView.OnElfChange: no time reduction for the average value", average,
                 "(timeBase, timeVariable1 to 3 give none); it counts as 0");
        return 0;
    }
    return p;
}

// Null when there is no picker or when it runs in another mode, so a selection made for another
// purpose is not read as a gathering team.
GatherElfSelHandler* PickerMode() {
    ElfSelDialog* picker = ElfSelDialog::Ins;
    return picker ? dynamic_cast<GatherElfSelHandler*>(picker->ModeHandler.get()) : nullptr;
}

bool PickerOpen() { return ElfSelDialog::Ins && ElfSelDialog::Ins->ViewState == BaseView::Show; }

}  // namespace

void GatherPrepareView::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("timer", timer);
    b.Node("elfPa", elfPa);
    b.Node("itemPa", itemPa);
    b.Node("progress", progress);
    b.Element("progressLabel", progressLabel);
    b.Element("extraItem", extraItem);
    // The binder fills a plain pointer, which is then wrapped. This first marker is also the
    // template that Marker copies.
    DropItemInPrepare* first = nullptr;
    b.Script("itemPa/dropItem", first);
    dropItem = Tavu::BoundRef<DropItemInPrepare>(first);
    b.Element("landIcon", landIcon);
}

GatherAreaInfo* GatherPrepareView::Area() const {
    return GatherPrepareExploreView::Ins ? GatherPrepareExploreView::Ins->areaInfo() : nullptr;
}

void GatherPrepareView::OnShowView() {
    // RefreshView divides this width by the number of drops. Without this step the width is 0 and
    // the highest row is null, so no markers are drawn.
    progressLenth = Tavu::RectOf(itemPa.get()).width;
    const GatherAreaInfo* area = Area();
    maxAreaCfg = area ? VeltaraTool::GetMaxLvAreaCfg(area->Type) : nullptr;
    if (!maxAreaCfg) LogError("GatherPrepareView.OnShowView: no area row of the highest level; no drop markers");
}

void GatherPrepareView::OnPreOpen() {
    // Drawn before the picker opens, so the slots exist by the time a selection can be made. The
    // remaining checks concern only the picker; a failure there leaves the drawn panel as it is.
    RefreshView();
    const GatherAreaInfo* area = Area();
    if (!area || !UIManager::Ins || !FramePacker::Ins) {
        LogError("GatherPrepareView.OnPreOpen: no area, UIManager or frame; the picker is not opened");
        return;
    }
    UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>(),
                               ViewArgs::Of(ElfSelDialog::Args{std::make_shared<GatherElfSelHandler>(),
                                                               ViewArgs::Of(GatherPrepareArgs{area->Type})}));
}

DropItemInPrepare* GatherPrepareView::Marker(std::size_t i) {
    // Index 0 is the prefab's own marker; later ones are copies. Asking for index 2 with only the
    // first present makes two copies. Null means no copy could be made, and RefreshView stops at
    // that marker.
    if (dropItemArr.empty()) dropItemArr.push_back(dropItem);
    while (dropItemArr.size() <= i) {
        DropItemInPrepare* first = dropItem.get();
        Tavu::GameObject* g = first ? first->sceneObject.get() : nullptr;
        // Copies go under the first marker's parent, so their local x positions are measured from
        // the same origin.
        auto* envoy = g ? Tavu::QZ::SceneObjectInstantiate<Tavu::ScriptEnvoy>(g, g->transform()->parent()) : nullptr;
        auto* copy = envoy ? dynamic_cast<DropItemInPrepare*>(envoy->ScriptObj()) : nullptr;
        if (!copy) {
            LogError("GatherPrepareView.RefreshView: no drop marker to copy for marker", i + 1);
            return nullptr;
        }
        dropItemArr.emplace_back(copy);
    }
    return dropItemArr[i].get();
}

void GatherPrepareView::RefreshView() {
    GatherAreaInfo* area = Area();
    if (!area || !area->Cfg) {
        LogError("GatherPrepareView.RefreshView: no area record or row; nothing is drawn");
        return;
    }
    const cfg_gen::area_row& cur = *area->Cfg;

    // Team slots: open up to this level's team size, locked up to the next level's.
    const cfg_gen::area_row* next = VeltaraTool::GetAreaCfgInTypeLv(area->Type, cur.lvl() + 1);
    // At the highest level there is no next row, the two limits coincide and no slot is locked.
    // With a team size of 2 now and 3 at the next level, slots 1 and 2 are normal, 3 is locked and
    // later ones are empty.
    const std::int64_t lockLine = next ? next->team_num() : cur.team_num();
    ElfArr.clear();
    if (Tavu::Transform* pa = elfPa.get()) {
        for (int c = 0; c < pa->childCount(); ++c) {
            auto* slot = Tavu::BoundOn<ElfShowInGather>(pa->GetChild(c)->gameObject());
            // A child without the script takes no slot number: numbering follows ElfArr, not the
            // child index, and OnElfChange pairs slots with the selection by that same position.
            if (!slot) continue;
            const std::int64_t i = static_cast<std::int64_t>(ElfArr.size()) + 1;
            slot->AppearanceElfInit(area->Type, i <= cur.team_num() ? Enum::ElfShowInGather::Normal
                                                 : i <= lockLine    ? Enum::ElfShowInGather::Lock
                                                                    : Enum::ElfShowInGather::Empty);
            ElfArr.emplace_back(slot);
        }
    }

    // Drop markers, one per drop of the highest level.
    const int count = maxAreaCfg ? maxAreaCfg->unlock_item_size() : 0;
    // A width of 600 and 4 drops give a step of 150, placing the markers at 150, 300, 450 and 600.
    // Without drops the step is 0, avoiding a division by zero.
    stepLen = count > 0 ? progressLenth / count : 0;
    for (int k = 0; k < count; ++k) {
        DropItemInPrepare* marker = Marker(static_cast<std::size_t>(k));
        if (!marker) break;
        const std::int64_t i = k + 1;
        // Positions within the current level's list take item and threshold from the current row,
        // later ones from the highest row. Both rows must therefore list the drops in the same
        // order.
        const bool locked = i > cur.unlock_item_size();
        std::int32_t itemId = 0;
        std::int64_t need = 0;
        std::optional<std::int64_t> unlockLevel;
        if (locked) {
            itemId = maxAreaCfg->unlock_item(k);
            need = At(maxAreaCfg->explore_need(), i).value_or(0);
            // Finds the lowest level above the current one that lists the item: from level 2, an
            // item first listed at level 4 gives 4. A level without a row is passed over.
            for (std::int64_t lv = cur.lvl() + 1; lv <= maxAreaCfg->lvl() && !unlockLevel; ++lv) {
                const cfg_gen::area_row* row = VeltaraTool::GetAreaCfgInTypeLv(area->Type, lv);
                if (row && std::find(row->unlock_item().begin(), row->unlock_item().end(), itemId) != row->unlock_item().end())
                    unlockLevel = lv;
            }
            if (!unlockLevel)
                LogError("GatherPrepareView.RefreshView: no level of area type", area->Type, "unlocks item", itemId);
        } else {
            itemId = cur.unlock_item(k);
            need = At(cur.explore_need(), i).value_or(0);
        }
        if (marker->sceneObject) {
            marker->sceneObject->SetActive(true);
            marker->sceneObject->transform()->localPosition.x = stepLen * static_cast<double>(i);
        }
        marker->GatherDropItemShow(itemId, need, locked, unlockLevel, false);
    }

    // Zero values stand until OnElfChange has a selection to work with; it returns early while the
    // picker is closed.
    if (progress) Tavu::SetSizeWithCurrentAnchors(progress.get(), Tavu::Axis::Horizontal, 0);
    if (progressLabel) set_text(progressLabel.get(), "0");

    if (extraItem) {
        // Only the first item of the drop row is pictured. A missing row, an empty list or an
        // unknown item hides the icon.
        const cfg_gen::randomdrop_row* drop = _cfg.get_randomdrop(cur.extra_drop(), false);
        const cfg_gen::item_row* first =
            drop && drop->item_id_size() > 0 ? _cfg.get_item(drop->item_id(0), false) : nullptr;
        extraItem->gameObject()->SetActive(first != nullptr);
        if (first)
            set_image_add_png(extraItem.get(), first->icon());
        else
            LogError("GatherPrepareView.RefreshView: no randomdrop row or first item for extra drop", cur.extra_drop(),
                     "; the extra drop is hidden");
    }
    if (landIcon) {
        const auto path = VeltaraTool::ItemPlaceIcon(cur.sort());
        landIcon->gameObject()->SetActive(path.has_value());
        if (path) Tavu::QZ::SetImage(landIcon.get(), *path);
    }
    if (timer) set_text(timer.get(), VeltaraTool::TimeFormatInZh(0));
    OnElfChange();
}

void GatherPrepareView::OnElfChange() {
    GatherElfSelHandler* mode = PickerMode();
    GatherAreaInfo* area = Area();
    // RefreshView calls this even before the picker is open, so returning here is a normal case
    // and writes no record.
    if (!mode || !PickerOpen() || !area || !area->Cfg) return;
    const cfg_gen::area_row& cur = *area->Cfg;

    std::vector<ElfInfo*> placed;
    for (std::size_t k = 0; k < ElfArr.size(); ++k) {
        ElfShowInGather* slot = ElfArr[k].get();
        // Slots beyond the end of the selection are refreshed with no elf and no index, which
        // clears a member that has been taken out.
        const bool has = k < mode->selectedElfIdxArr.size();
        const int idx = has ? mode->selectedElfIdxArr[k] : 0;
        ElfInfo* elf = has ? ElfSelDialog::Ins->ElfAt(idx) : nullptr;
        if (slot) slot->AppearanceElfRefresh(elf, has ? std::optional<int>(idx) : std::nullopt, true);
        // Only elves in open slots count towards the total; one shown in a locked or empty slot
        // adds nothing.
        if (elf && slot && slot->State == Enum::ElfShowInGather::Normal) placed.push_back(elf);
    }

    const std::int64_t total = VeltaraTool::ElfsTotalExploreAtrInArea(area, &placed);
    for (auto& m : dropItemArr)
        if (DropItemInPrepare* marker = m.get()) marker->SetReach(total);

    const std::size_t n = mode->selectedElfIdxArr.size();
    // With nobody selected the average is 0 instead of a division by zero.
    const double average = n > 0 ? static_cast<double>(total) / static_cast<double>(n) : 0;
    const double p = ReduceShare(average);

    const int count = maxAreaCfg ? maxAreaCfg->explore_need_size() : 0;
    // Number of the last threshold met on the highest level's scale, which is the one the bar is
    // drawn to. The loop does not stop at a miss, so it relies on ascending thresholds.
    std::int64_t reachPos = 0;
    for (int k = 0; k < count; ++k)
        if (total >= maxAreaCfg->explore_need(k)) reachPos = k + 1;
    // A separate position, because the time columns below are read from the current level's row
    // and not from the highest one.
    const std::int64_t tier = VeltaraTool::ElfExploreAtrGearPos(area, total);

    double fraction = 1;
    // Share of the way from the last threshold met to the next. With thresholds 100, 200 and 300,
    // a total of 250 and a step of 150, reachPos is 2, the fraction 0.5 and the width 2 * 150 + 75
    // = 375. A null row gives count 0, so it is not read here.
    if (reachPos < count) {
        const double pre = reachPos == 0 ? 0 : maxAreaCfg->explore_need(static_cast<int>(reachPos - 1));
        const double aft = maxAreaCfg->explore_need(static_cast<int>(reachPos));
        // Two equal thresholds in a row: the band between them reads full.
        fraction = aft > pre ? (static_cast<double>(total) - pre) / (aft - pre) : 1;
    }
    const double width = static_cast<double>(reachPos) * stepLen + fraction * stepLen;
    if (progress) Tavu::SetSizeWithCurrentAnchors(progress.get(), Tavu::Axis::Horizontal, width);
    if (progressLabel) set_text(progressLabel.get(), std::to_string(total));

    if (!timer) return;
    // Below the first tier there is no duration to estimate.
    if (tier == 0) {
        set_text(timer.get(), VeltaraTool::TimeFormatInZh(0));
        return;
    }
    const double t = static_cast<double>(At(cur.time_cost(), tier).value_or(0));
    const double m = static_cast<double>(At(cur.reduce_max(), tier).value_or(0));
    // The reduction is a share of the tier's time, capped by reduce_max. With t 3600, p 0.25 and m
    // 600, the share is 900, the cap makes it 600, and 3000 seconds remain.
    const double seconds = std::floor(t - std::min(t * p, m));
    // Converting a double that is not finite to an integer is undefined in C++, hence the check
    // before the cast.
    set_text(timer.get(), VeltaraTool::TimeFormatInZh(std::isfinite(seconds) ? static_cast<std::int64_t>(seconds) : 0));
}

void GatherPrepareView::OnPreClose() {
    // The picker is a dialog of its own and would otherwise stay open after this panel closes.
    if (PickerOpen() && UIManager::Ins) UIManager::Ins->CloseDialog<ElfSelDialog>();
}

LAYER_REGISTER_CLASS(GatherPrepareView);

LAYER_MODULE("system/Gather/GatherPrepareView", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
