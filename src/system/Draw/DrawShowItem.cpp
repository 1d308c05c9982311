/*
 * Draws one result of the settlement dialog on an item card. The cell holds no result of its own:
 * it uses its position to read the dialog's itemDatasArr, then fills the card through the handler
 * made in CreateHandler. Marking a result as new also changes the dialog's UnlockItems, so the
 * outcome depends on the order in which cells are bound. The handler keeps the layout's own look
 * by recording widget states before the base constructor runs and putting them back afterwards.
 */
#include "system/Draw/DrawShowItem.h"

#include <algorithm>

#include "cfg_msg/fairy.pb.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/Data/GameData.h"
#include "system/Draw/DrawSettlementDialog.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {

// An absent widget gives nullopt, which is distinct from false (present but inactive), so Restore
// touches only what was really recorded.
template <typename R>
std::optional<bool> ActiveOf(const R& ref) {
    if (!ref) return std::nullopt;
    return ref->gameObject()->activeSelf();
}
template <typename R>
void Restore(const R& ref, std::optional<bool> active) {
    if (ref && active) ref->gameObject()->SetActive(*active);
}

}  // namespace

// What the base handler's constructor hides, as the layout had it.
struct DrawShowItemHandler::Layout {
    explicit Layout(StuffSketchItem* item)
        : nameLabel(ActiveOf(item->nameLabel)),
          land(ActiveOf(item->land)),
          upFlag(item->upFlag ? std::optional<bool>(item->upFlag->activeSelf()) : std::nullopt),
          starPa1(ActiveOf(item->starPa1)),
          text_received(ActiveOf(item->text_received)),
          touch(item->itemBtn ? std::optional<bool>(item->itemBtn->touchEnabled) : std::nullopt) {}
    void Put(StuffSketchItem* item) const {
        Restore(item->nameLabel, nameLabel);
        Restore(item->land, land);
        if (item->upFlag && upFlag) item->upFlag->SetActive(*upFlag);
        Restore(item->starPa1, starPa1);
        Restore(item->text_received, text_received);
        if (item->itemBtn && touch) item->itemBtn->touchEnabled = *touch;
    }
    std::optional<bool> nameLabel, land, upFlag, starPa1, text_received, touch;
};

// The Layout argument is evaluated before the target constructor starts, and so before the
// StuffItemHandler base is built. Taking the snapshot inside the constructor body would be too
// late, as it would record the states the base had already changed.
DrawShowItemHandler::DrawShowItemHandler(StuffSketchItem* item, std::optional<std::int32_t> id)
    : DrawShowItemHandler(Layout(item), item, id) {}

DrawShowItemHandler::DrawShowItemHandler(const Layout& kept, StuffSketchItem* item, std::optional<std::int32_t> id)
    : StuffItemHandler(item) {
    kept.Put(item);
    ItemCfg = nullptr;
    FormulaCfg = nullptr;
    ElfCfg = nullptr;
    ClikAction = nullptr;
    // Without an id, as when CreateHandler builds it, the card stays unfilled until
    // OnScrollCellIndex calls ItemCfgRefresh.
    if (id) ItemCfgRefresh(id);
    if (item->count) item->count->gameObject()->SetActive(false);
    if (item->starPa2) item->starPa2->gameObject()->SetActive(false);
}

void DrawShowItem::DeclareOutlets(Tavu::OutletBinder& b) {
    StuffSketchItem::DeclareOutlets(b);
    b.Element("awakeLabel", awakeLabel);
    b.Node("newFlag", newFlag);
    b.Element("animation", animation);
    b.Node("effectPa", effectPa);
    b.Value("awakeAniName", awakeAniName);
    b.Value("elfRarityEffectPath", elfRarityEffectPath);
}

std::unique_ptr<StuffItemHandler> DrawShowItem::CreateHandler() { return std::make_unique<DrawShowItemHandler>(this); }

void DrawShowItem::OnScrollCellIndex() {
    // Switched off first because a cell can be bound again; only the awakening branch below turns
    // it back on.
    if (awakeLabel) awakeLabel->enabled = false;
    DrawSettlementDialog* dialog = DrawSettlementDialog::Ins;
    // Here idx counts from 1: with 10 results, 1 to 10 are accepted and idx 1 reads element 0.
    if (!dialog || !handler || idx < 1 || idx > static_cast<int>(dialog->itemDatasArr.size())) {
        LogError("DrawShowItem.OnScrollCellIndex: no result at position", idx);
        return;
    }
    const ItemIdNumStruct result = dialog->itemDatasArr[static_cast<std::size_t>(idx - 1)];
    const ElfInfo* elf = GameData::Player ? GameData::Player->FindElfByCfgId(result.itemId) : nullptr;
    auto& unlock = dialog->UnlockItems;
    auto newAt = std::find(unlock.begin(), unlock.end(), result.itemId);
    const bool isNew = newAt != unlock.end();

    if (elf && elf->Cfg) {
        handler->ItemCfgRefresh(elf->Cfg->id()).CountShow(result.num);
        // The label shows the amount of this result, not the fairy's total: AwakenValue 30 with
        // num 5 reads +5. The effect's path ends in the rarity, so rarity 3 loads elf_rarity_3.
        if (elf->AwakenValue > 0) {
            if (awakeLabel) awakeLabel->enabled = true;
            set_text(awakeLabel.get(), "觉醒度：+" + std::to_string(result.num));
            if (animation) Tavu::QZ::PlayAnimation(animation.get(), awakeAniName, 0);
            Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(
                elfRarityEffectPath + std::to_string(elf->Cfg->rarity()), effectPa.get());
        }
    } else {
        handler->ItemCfgRefresh(result.itemId).CountShow(result.num);
    }
    if (newFlag) newFlag->SetActive(isNew);
    // Removing the id lets only the first of several equal results carry the mark: two results of
    // item 7 with 7 in the list give new, then not new. The reference makes this change the
    // dialog's own list.
    if (isNew) unlock.erase(newAt);
}

LAYER_REGISTER_CLASS(DrawShowItem);

LAYER_MODULE("system/Draw/DrawShowItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
