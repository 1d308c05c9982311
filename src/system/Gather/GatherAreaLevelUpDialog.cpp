/*
 * Presents a finished level-up by comparing the area's current config row with the row one level
 * below. OpenViewOwn runs first, because the choice of prefab already depends on whether that step
 * unlocks items. OnShowView then collects the slot markers, and OnPreOpen fills the level badges,
 * the markers and the unlock cards. The cards don't receive their items directly: ShowUnlocks
 * fills unlockItemIdArr, and each card reads its entry from there through UnlockEntry.
 */
#include "system/Gather/GatherAreaLevelUpDialog.h"

#include <string>

#include "cfg_msg/area.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneRender.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/ComWidget/GradeShow.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/Data/GameData.h"
#include "util/tavu/VeltaraTool.h"

namespace layer {

namespace {
// The card's entry: the idx-th item the shown level unlocks.
std::optional<ItemIdNumStruct> UnlockEntry(int idx) {
    // Reads the list ShowUnlocks fills, counting from 1: idx 1 is the first unlocked item, and an
    // index past the end gives no entry.
    const GatherAreaLevelUpDialog* d = GatherAreaLevelUpDialog::Ins;
    if (!d || idx < 1 || idx > static_cast<int>(d->unlockItemIdArr.size())) return std::nullopt;
    return ItemIdNumStruct{d->unlockItemIdArr[static_cast<std::size_t>(idx - 1)], 0};
}

std::string LvText(std::int64_t level) { return "Lv." + IntegerText(level); }

// Passes a position counted from 0. The object must already bind an item card; if it doesn't, the
// gap is logged and the other cells go on.
void FillCard(Tavu::GameObject* card, int index0) {
    if (StuffSketchItem* item = Tavu::BoundOn<StuffSketchItem>(card))
        item->ScrollCellIndex(index0, StuffSketchItem::GatherAreaUpDialog);
    else
        LogError("GatherAreaLevelUpDialog.ShowUnlocks: the unlock cell binds no item card");
}
}  // namespace

void GatherAreaLevelUpDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("areaImg", areaImg);
    // The binder writes plain pointers, so locals receive them and the members are built from
    // those afterwards.
    OstrelLvUpDialog::GradeShow* before = nullptr;
    OstrelLvUpDialog::GradeShow* after = nullptr;
    b.Script("ctl_before", before, Tavu::BinderKind::ScriptController);
    b.Script("ctl_after", after, Tavu::BinderKind::ScriptController);
    ctl_before = Tavu::BoundRef<OstrelLvUpDialog::GradeShow>(before);
    ctl_after = Tavu::BoundRef<OstrelLvUpDialog::GradeShow>(after);
    b.Node("posPa", posPa);
    b.Node("rt_item", rt_item);
    b.Node("rt_item/unlockContent/itemUnlock", itemUnlock);
    b.Node("rt_item/unlockContent", unlockContent);
}

const GatherAreaInfo* GatherAreaLevelUpDialog::areaInfo() const {
    if (!GameData::Player) return nullptr;
    const auto& areas = GameData::Player->GatherAreaDic;
    auto it = areas.find(shown.areaType);
    return it == areas.end() ? nullptr : it->second.get();
}

// The record must already hold the new level when the dialog opens. Opened before the record
// changes, it would present the step that led to the old level.
const cfg_gen::area_row* GatherAreaLevelUpDialog::NewRow() const {
    const GatherAreaInfo* info = areaInfo();
    return info ? info->Cfg : nullptr;
}

// Null when there is no record or the table has no row one level below; callers check for both.
const cfg_gen::area_row* GatherAreaLevelUpDialog::PrevRow() const {
    const cfg_gen::area_row* cur = NewRow();
    return cur ? VeltaraTool::GetAreaCfgInTypeLv(cur->type(), cur->lvl() - 1) : nullptr;
}

// Also false when either row is missing, so a failed lookup leads to the plain prefab.
bool GatherAreaLevelUpDialog::AddsItems() const {
    const cfg_gen::area_row* cur = NewRow();
    const cfg_gen::area_row* prev = PrevRow();
    return cur && prev && prev->unlock_item_size() < cur->unlock_item_size();
}

void GatherAreaLevelUpDialog::OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent,
                                          const ViewArgs& args) {
    // Stored before AddsItems runs, since that looks the area up by this type. Left until
    // OnShowView, the prefab would be chosen for the previously shown area.
    if (const GatherPrepareArgs* a = args.As<GatherPrepareArgs>()) shown = *a;
    const std::optional<std::string> chosen = AddsItems() ? path : std::optional<std::string>(std::string(kPlainPrefab));
    ChainDialog::OpenViewOwn(chosen, parent, args);
}

void GatherAreaLevelUpDialog::OnShowView(const ViewArgs& args) {
    if (const GatherPrepareArgs* a = args.As<GatherPrepareArgs>()) shown = *a;
    posWidgetArr.clear();
    if (!posPa) return;
    for (int i = 0; i < posPa->childCount(); ++i) {
        Tavu::GameObject* g = posPa->GetChild(i)->gameObject();
        // A marker without an image gets one, because ShowSlots sets a colour on each.
        posWidgetArr.push_back(g->RefOf(g->GetOrAddComponent<Tavu::UI::UIImage>()));
    }
}

void GatherAreaLevelUpDialog::OnPreOpen() {
    // Cleared ahead of the early returns, so a failed opening leaves no items of an earlier one
    // for the cards to read. ShowUnlocks only appends.
    unlockItemIdArr.clear();
    const cfg_gen::area_row* cur = NewRow();
    if (!cur) {
        LogError("GatherAreaLevelUpDialog.OnPreOpen: no open area of type", shown.areaType);
        if (rt_item) rt_item->SetActive(false);
        return;
    }
    const std::int64_t level = cur->lvl();
    Tavu::QZ::SetRawImage(areaImg.get(), cur->icon());
    // Each badge gets just its own text: at level 5 the first reads Lv.4 and the second Lv.5.
    if (OstrelLvUpDialog::GradeShow* badge = ctl_before.get()) badge->GradeShowInit(std::nullopt, LvText(level - 1), std::nullopt);
    if (OstrelLvUpDialog::GradeShow* badge = ctl_after.get()) badge->GradeShowInit(std::nullopt, std::nullopt, LvText(level));
    const cfg_gen::area_row* prev = PrevRow();
    // The picture and badges are already drawn at this point; only the comparison of slots and
    // items is dropped.
    if (!prev) {
        LogError("GatherAreaLevelUpDialog.OnPreOpen: no level", level - 1, "of area type", cur->type());
        if (rt_item) rt_item->SetActive(false);
        return;
    }
    ShowSlots(*prev, *cur);
    ShowUnlocks(*prev, *cur);
}

// Going from 2 slots to 4 with six markers, gained is 2 and regular is 3: markers 1 and 2 take the
// old colour, 3 the added one, 4 and 5 hide, and the last marker stands for the fourth slot. With
// 3 slots before and after, markers 1 to 3 take the old colour and the last hides.
void GatherAreaLevelUpDialog::ShowSlots(const cfg_gen::area_row& prev, const cfg_gen::area_row& cur) {
    const std::int64_t old = prev.team_num();
    const std::int64_t now = cur.team_num();
    const std::int64_t gained = now - old;
    const std::int64_t regular = gained > 0 ? now - 1 : now;
    const std::size_t w = posWidgetArr.size();
    // Without markers, w - 1 below would wrap around to a huge index.
    if (w == 0) return;
    // The last marker stands for the last added slot; its look is the layout's.
    for (std::size_t i = 1; i < w; ++i) {
        Tavu::UI::UIImage* marker = posWidgetArr[i - 1].get();
        if (!marker) continue;
        const bool shownMarker = static_cast<std::int64_t>(i) <= regular;
        marker->gameObject()->SetActive(shownMarker);
        if (shownMarker)
            marker->color = static_cast<std::int64_t>(i) > old ? VeltaraTool::SwitchColor(84, 167, 86, 255)
                                                              : VeltaraTool::SwitchColor(146, 105, 113, 255);
    }
    if (Tavu::UI::UIImage* last = posWidgetArr[w - 1].get()) last->gameObject()->SetActive(gained > 0);
}

void GatherAreaLevelUpDialog::ShowUnlocks(const cfg_gen::area_row& prev, const cfg_gen::area_row& cur) {
    const bool adds = prev.unlock_item_size() < cur.unlock_item_size();
    if (rt_item) rt_item->SetActive(adds);
    if (!adds) return;
    // The ids must all be in place before the first card is filled. With 2 items before and 4 now,
    // entries 2 and 3 of the new row are taken.
    for (int i = prev.unlock_item_size(); i < cur.unlock_item_size(); ++i) unlockItemIdArr.push_back(cur.unlock_item(i));
    Tavu::GameObject* first = itemUnlock.get();
    if (!first) return;
    FillCard(first, 0);
    // The layout's own cell serves as card 0 and as the pattern for the others. A copy starts out
    // as a double of it, so each is filled again with its own index; two unlocked items need one
    // copy.
    for (std::size_t i = 1; i < unlockItemIdArr.size(); ++i) {
        auto* copy = Tavu::QZ::SceneObjectInstantiate<Tavu::ViewEnvoy>(first, unlockContent.get());
        if (copy) FillCard(copy->gameObject(), static_cast<int>(i));
    }
    // Reached only when items were unlocked and the cell exists; a level-up that adds only slots
    // returns earlier and plays no sound here.
    Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kSound), 1, false, true);
}

LAYER_REGISTER_CLASS(GatherAreaLevelUpDialog);

namespace {
// Sets the lookup under the same source id that FillCard hands to the cards, and takes it back on
// unload.
void Load() { StuffSketchItem::SetSource(StuffSketchItem::GatherAreaUpDialog, &UnlockEntry); }
void Unload() { StuffSketchItem::SetSource(StuffSketchItem::GatherAreaUpDialog, nullptr); }
}  // namespace
LAYER_MODULE("system/Gather/GatherAreaLevelUpDialog", &Load, &Unload);

}  // namespace layer
