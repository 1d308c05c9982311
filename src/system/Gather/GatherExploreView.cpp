/*
 * Draws one exploration and sends its two requests, driven by GatherPrepareExploreView, whose
 * current area record is looked up again through Area() at each use. OnShowView has to run before
 * OnPreOpen, because it resets the marker list that RefreshView then fills. RefreshView draws the
 * land icon, the reached drops and the first countdown; OnUpdateView carries the countdown on
 * until the area is over, then swaps the timer for finishWidget. Neither button changes the area
 * record here: collecting sends a request directly, and speeding up goes through a dialog whose
 * confirm finds the area by type.
 */
#include "system/Gather/GatherExploreView.h"

#include <algorithm>
#include <string>

#include "cfg_msg/area.pb.h"
#include "client/gather.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/TimerWidget.h"
#include "system/Data/GameData.h"
#include "system/Gather/DropItemInPrepare.h"
#include "system/Gather/GatherPrepareExploreView.h"
#include "system/Gather/GatherScene.h"
#include "system/Gather/GatherViewLinks.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/Opcode.h"

namespace layer {

namespace {
void Show(const Tavu::Ref<Tavu::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

// Looks the record up with find, so an unknown type gives null and adds no entry to the player's
// map.
GatherAreaInfo* AreaByType(std::int32_t type) {
    if (!GameData::Player) return nullptr;
    auto it = GameData::Player->GatherAreaDic.find(type);
    return it == GameData::Player->GatherAreaDic.end() ? nullptr : it->second.get();
}

constexpr std::string_view kWhere = "GatherExploreView.RefreshView";

// Seconds until the exploration ends, never below 0.
std::int64_t Remaining(const GatherAreaInfo& area, std::int64_t now) {
    // With OverTime 1600, a clock at 1450 gives 150, and a clock at 1610 gives -10, which is
    // raised to 0.
    return std::max<std::int64_t>(TimeUtil::SecondsBetween(now, area.OverTime, kWhere), 0);
}

// Elapsed share of an exploration; one that starts and ends at once is complete.
double Progress(const GatherAreaInfo& area, std::int64_t remaining) {
    // A run from 1000 to 1600 lasts 600 seconds; with 150 remaining the share is (600 - 150) / 600
    // = 0.75. The clamp keeps the share at 0 when the server clock still reads earlier than
    // StartTime, since remaining then exceeds the duration.
    const double duration = static_cast<double>(TimeUtil::SecondsBetween(area.StartTime, area.OverTime, kWhere));
    if (duration <= 0) return 1;
    return std::clamp((duration - static_cast<double>(remaining)) / duration, 0.0, 1.0);
}
}  // namespace

void GatherExploreView::DeclareOutlets(Tavu::OutletBinder& b) {
    TimerWidget* timer = nullptr;
    b.Script("timeWidget", timer);
    timeWidget = Tavu::BoundRef<TimerWidget>(timer);
    b.Element("landIcon", landIcon);
    b.Node("content", content);
    DropItemInPrepare* first = nullptr;
    b.Script("content/item", first);
    item = Tavu::BoundRef<DropItemInPrepare>(first);
    b.Node("ing", ing);
    b.Node("get_board", get_board);
    b.Node("finishWidget", finishWidget);
    b.Element("overBtn", overBtn);
}

void GatherExploreView::Awake() {
    // OnShowView reveals the first two; finishWidget stays hidden until RefreshView or
    // OnUpdateView finds the area over.
    Show(ing, false);
    Show(get_board, false);
    Show(finishWidget, false);
}

// Null when no dialog exists, when it has no area type, or when the player has no record of that
// type, so callers check it each time.
GatherAreaInfo* GatherExploreView::Area() const {
    return GatherPrepareExploreView::Ins ? GatherPrepareExploreView::Ins->areaInfo() : nullptr;
}

TimerWidget* GatherExploreView::Timer() const { return timeWidget.get(); }

void GatherExploreView::OnShowView() {
    Show(ing, true);
    Show(get_board, true);
    dropItemArr.clear();
    // Index 0 is the layout's own marker, which also serves as the template for the copies. It is
    // hidden here because at tier 0 the loop in RefreshView never runs and no drop may show.
    dropItemArr.push_back(item);
    if (DropItemInPrepare* first = item.get(); first && first->sceneObject) first->sceneObject->SetActive(false);
    GatherAreaInfo* area = Area();
    if (!area) {
        LogError("GatherExploreView.OnShowView: no area record; the team does not walk in");
        return;
    }
    // A missing scene holder is only logged: the panel itself still works without the walking
    // team.
    if (GatherScene::Ins)
        GatherScene::Ins->EnterExploreView(*area);
    else
        LogError("GatherExploreView.OnShowView: no gathering scene holder");
}

void GatherExploreView::OnPreOpen() {
    if (TimerWidget* t = Timer()) t->TimerWidgetInit([this] { OnTimeAccBtn(); });
    // Once per layout: the panel object lives as long as one opening.
    if (overBtn && !clickAdded_) {
        clickAdded_ = true;
        overBtn->OnClick([this](Tavu::UIEventListener*) { OnGatherBtn(); });
    }
    RefreshView();
}

void GatherExploreView::RefreshView() {
    GatherAreaInfo* area = Area();
    if (!area || !area->Cfg) {
        LogError("GatherExploreView.RefreshView: no area record or row; nothing is drawn");
        return;
    }
    const cfg_gen::area_row& cur = *area->Cfg;
    if (landIcon) {
        const auto path = VeltaraTool::ItemPlaceIcon(cur.sort());
        // A land without an icon path hides the image, so no earlier picture stays on screen.
        landIcon->gameObject()->SetActive(path.has_value());
        if (path) Tavu::QZ::SetImage(landIcon.get(), *path);
    }

    const std::int64_t total = VeltaraTool::ElfsTotalExploreAtrInArea(area);
    const std::int64_t tier = VeltaraTool::ElfExploreAtrGearPos(area, total);
    // Tiers count from 1 and both config lists from 0, so tier i reads index i - 1. The loop stops
    // at the shorter list, since a drop needs both its item and its required value.
    for (std::int64_t i = 1; i <= tier; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        if (at >= static_cast<std::size_t>(cur.unlock_item_size()) || at >= static_cast<std::size_t>(cur.explore_need_size()))
            break;
        // Copies are made only as far as needed and are reused by later refreshes. At tier 2 the
        // first pass uses the layout's marker at index 0; the second finds a list of size 1 and
        // adds one copy at index 1.
        while (dropItemArr.size() <= at) {
            DropItemInPrepare* first = item.get();
            auto* envoy = first && first->sceneObject
                              ? Tavu::QZ::SceneObjectInstantiate<Tavu::ScriptEnvoy>(first->sceneObject.get(), content.get())
                              : nullptr;
            auto* copy = envoy ? dynamic_cast<DropItemInPrepare*>(envoy->ScriptObj()) : nullptr;
            if (!copy) {
                LogError("GatherExploreView.RefreshView: no drop marker to copy for tier", i);
                return;
            }
            dropItemArr.emplace_back(copy);
        }
        DropItemInPrepare* marker = dropItemArr[at].get();
        if (!marker) continue;
        // The template was hidden in OnShowView, and a copy is made from it, so each marker in use
        // is switched on explicitly.
        if (marker->sceneObject) marker->sceneObject->SetActive(true);
        marker->GatherDropItemShow(cur.unlock_item(static_cast<int>(at)), cur.explore_need(static_cast<int>(at)), false,
                                   std::nullopt, true);
        marker->SetReach(total);
    }

    const std::int64_t now = TimeUtil::GetServerSecond();
    TimerWidget* t = Timer();
    // An area already over on opening skips the countdown and goes straight to the finished state.
    if (area->IsOver(now)) {
        if (t && t->sceneObject) t->sceneObject->SetActive(false);
        Show(finishWidget, true);
        return;
    }
    if (!t) return;
    const std::int64_t remaining = Remaining(*area, now);
    t->TimeLabelShow(remaining);
    t->TimeProgressShow(Progress(*area, remaining));
}

void GatherExploreView::OnUpdateView(double) {
    TimerWidget* t = Timer();
    // The timer object's active flag doubles as the "still running" mark: once the end has hidden
    // it, later frames return here and the swap below is not repeated.
    if (!t || !t->sceneObject || !t->sceneObject->activeSelf()) return;
    GatherAreaInfo* area = Area();
    if (!area) return;
    const std::int64_t now = TimeUtil::GetServerSecond();
    const std::int64_t remaining = Remaining(*area, now);
    t->TimeLabelShow(remaining);
    t->TimeProgressShow(Progress(*area, remaining));
    // Checked after the drawing above, so the label and bar take their last values before the
    // timer is hidden.
    if (area->IsOver(now)) {
        t->sceneObject->SetActive(false);
        Show(finishWidget, true);
    }
}

void GatherExploreView::OnTimeAccBtn() {
    GatherAreaInfo* area = Area();
    if (!area || !UIManager::Ins) {
        LogError("GatherExploreView.OnTimeAccBtn: no area record; no speed-up");
        return;
    }
    // Copied out so that the callback holds neither this panel nor the record; QuickenConfirm
    // looks the area up again by this number.
    const std::int32_t type = area->Type;
    UIManager::Ins->OpenDialog<UIQuickenDialog>(ViewArgs::Of(UIQuickenDialog::Args{
        area->StartTime, area->OverTime,
        [type](const std::vector<UIQuickenDialog::Quicken>& rows) { QuickenConfirm(type, rows); }}));
}

void GatherExploreView::QuickenConfirm(std::int32_t areaType, const std::vector<UIQuickenDialog::Quicken>& rows) {
    const GatherAreaInfo* area = AreaByType(areaType);
    if (!area) {
        LogError("GatherExploreView.QuickenConfirm: the player has no area of type", areaType, "; nothing is sent");
        return;
    }
    // The exploration may have run out while the dialog stood open. Nothing is left to shorten
    // then, so the dialog is closed if it allows that, and the player gets a message in place of a
    // request.
    if (TimeUtil::GetServerSecond() >= area->OverTime) {
        if (UIManager::Ins && UIQuickenDialog::Ins && UIQuickenDialog::Ins->CanViewClose())
            UIManager::Ins->CloseDialog<UIQuickenDialog>();
        MessageController::Message(Enum::Code(Enum::ErrorSign::speedUpMax));
        return;
    }
    Veltara::C2G_GatherQuicken request;
    request.set_type(areaType);
    // Rows the player left at zero are not sent. The map is keyed by item, so if two rows named
    // the same item, the later count would replace the earlier one.
    for (const UIQuickenDialog::Quicken& row : rows)
        if (row.UseCount > 0) (*request.mutable_items())[row.ItemID] = static_cast<std::int32_t>(row.UseCount);
    MessageMgr::SendOnce(Enum::Opcode::C2G_GatherQuicken, request, {GatherMainLink::Screen(), areaType});
}

void GatherExploreView::OnGatherBtn() {
    GatherAreaInfo* area = Area();
    if (!area) {
        LogError("GatherExploreView.OnGatherBtn: no area record; nothing is sent");
        return;
    }
    // Collecting early is the server's to refuse.
    Veltara::C2G_GatherOver request;
    request.set_type(area->Type);
    MessageMgr::SendOnce(Enum::Opcode::C2G_GatherOver, request, {GatherMainLink::Screen(), area->Type});
}

LAYER_REGISTER_CLASS(GatherExploreView);

LAYER_MODULE("system/Gather/GatherExploreView", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
