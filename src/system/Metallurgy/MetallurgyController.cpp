/*
 * Holds the state of the alchemy screen and its refining mix, and applies the server's replies to
 * the player's data. Awake prepares the formulas, registers the reply callbacks and opens scene
 * and window; switching to refining builds the material records. Each tap then goes through
 * MaterialChange, which updates a slot, and Refining, which matches the mix and triggers the
 * events that views listen to. materialStore_ owns the records, while TotalMaterials, Materials
 * and SelectedMaterials hold plain pointers into it, so a rebuild must replace all of them
 * together. Replies that arrive without a live screen go to the Late handlers.
 */
#include "system/Metallurgy/MetallurgyController.h"

#include <algorithm>

#include "cfg_msg/formula.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/material.pb.h"
#include "cfg_msg/plant.pb.h"
#include "client/alchemy.pb.h"
#include "config_tables/cfg.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/SequenceDialog.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/FormulaInfo.h"
#include "system/ClientDataStruct/GoodsInfo.h"
#include "system/ClientDataStruct/HandbookItemData.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/MetallurgyArgs.h"
#include "system/Metallurgy/MetallurgyMainView.h"
#include "system/Metallurgy/MetallurgyScene.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

using Ev = Enum::TriggerMgr;
constexpr std::string_view kFormulaSelectDialog = "FormulaSelectDialog";

// The limit is per material, not for the whole mix; 2 applies until the game defines are there.
int SelectedMax() { return GameData::GameDefine ? GameData::GameDefine->RefiningSelectedMax : 2; }

// The change block of a reply; false without a player state.
template <typename Msg>
bool Apply(const Msg& msg, std::string_view who) {
    // Without a player the change block is dropped and logged. The reply callbacks below carry on
    // after a false result, so a dialog that the reply should close still closes.
    PlayerData* player = GameData::Player.get();
    if (!player) {
        LogError(std::string(who) + ": no player state");
        return false;
    }
    if (msg.has_changedata()) player->ChangeData(&msg.changedata());
    return true;
}

// A dialog the reply closes, closed only while it is open.
void CloseIfOpen(std::string_view dialogClass) {
    // The cast gives null both for a dialog that has no instance and for a class that is not a
    // view, and either case is skipped.
    auto* view = dynamic_cast<BaseView*>(InsOfClass(dialogClass));
    if (view && view->ViewState == BaseView::Show && UIManager::Ins) UIManager::Ins->CloseDialog(std::string(dialogClass));
}

// The recipe in use of the player's formula; none when the player lacks it.
std::optional<std::int64_t> UseRefiningUid(std::int32_t formulaId) {
    if (!GameData::Player) return std::nullopt;
    auto found = GameData::Player->FormulaDic.find(formulaId);
    if (found == GameData::Player->FormulaDic.end() || !found->second) return std::nullopt;
    return found->second->useRefiningUID;
}

// The item id of a handbook entry of a material or plant page.
std::int32_t EntryItemId(const HandbookItemData& entry) {
    // The id of the linked item row is preferred; the entry's own CfgID serves only when that row
    // cannot be reached.
    if (entry.Cfg)
        if (const cfg_gen::item_row* item = entry.Cfg->ItemCfg()) return item->id();
    return entry.CfgID;
}

}  // namespace

// Formulas and reply callbacks are ready before the window opens, so the window can read the
// formula list at once. IsAlchemy stays unset here, and the first ChangeMode call decides it.
void MetallurgyController::Awake() {
    Clear();
    SortFormulas();
    RegisterReplies(true);
    if (DefaultSceneObjectInfo::MainCam) DefaultSceneObjectInfo::MainCam->SetPosition(GameDefineData::CamDefaultPos.ToVector3());
    if (Tavu::GameObject* scene =
            Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kScenePrefab, DefaultSceneObjectInfo::SceneRoot))
        sceneView = scene->SelfRef();
    DefaultSceneObjectInfo::SwithMainCamScreenAdaptation = true;
    if (UIManager::Ins)
        UIManager::Ins->OpenWindow<MetallurgyMainView>();
    else
        LogError("MetallurgyController.Awake: no UIManager to open the alchemy window");
    Veltara::SoundManager& sound = Veltara::SoundManager::Instance();
    sound.SwitchBgMusic(std::string(kMusic));
    sound.PlayAudioEffect(std::string(kEntrySound), 1, false, true);
}

void MetallurgyController::OnDestroy() {
    MessageMgr::ScreenClosed(this);
    // Taken before the fields are cleared: the cauldron's teardown then
    // finds the controller empty.
    Tavu::Ref<Tavu::GameObject> scene = sceneView;
    Clear();
    RegisterReplies(false);
    DefaultSceneObjectInfo::SwithMainCamScreenAdaptation = false;
    if (UIManager::Ins) UIManager::Ins->CloseWindow();
    Tavu::QZ::Destroy(scene);
}

void MetallurgyController::RegisterReplies(bool add) {
    using C = MetallurgyController;
    // The same table serves both directions, so whatever is registered on Awake is also what gets
    // unregistered on destroy.
    const std::pair<Enum::Opcode, MessageMgr::Callback> replies[] = {
        {Enum::Opcode::G2C_AlchemySelectElf, MessageMgr::Handler<&C::AlchemySelectElfCallback>(this)},
        {Enum::Opcode::G2C_AlchemyRefining, MessageMgr::Handler<&C::AlchemyRefiningCB>(this)},
        {Enum::Opcode::G2C_AlchemySelectFormula, MessageMgr::Handler<&C::AlchemySelectFormulaCallback>(this)},
        {Enum::Opcode::G2C_AlchemyStart, MessageMgr::Handler<&C::AlchemyStartCB>(this)},
    };
    for (const auto& [opcode, callback] : replies) {
        if (add)
            MessageMgr::Register(opcode, callback);
        else
            MessageMgr::Unregister(opcode, callback);
    }
}

// The store is emptied last: the three material lists point into it and must be gone before their
// records are freed.
void MetallurgyController::Clear() {
    IsAlchemy.reset();
    Formulas.reset();
    SelectedFormulaIdx.reset();
    TotalMaterials.reset();
    LastMaterialsSort.reset();
    Materials.reset();
    SelectedMaterials.reset();
    RefiningType.reset();
    RefiningFormulaID.reset();
    RefiningStage.reset();
    FinalMaterials.reset();
    sceneView = nullptr;
    materialStore_.clear();
}

bool MetallurgyController::ChangeMode(bool isAlchemy) {
    // IsAlchemy is empty after Clear, and an empty optional equals neither true nor false, so the
    // first call always goes through.
    if (IsAlchemy == isAlchemy) return false;
    IsAlchemy = isAlchemy;
    // The refining state is rebuilt before the events fire, so listeners find fresh lists instead
    // of the last session's mix.
    if (!isAlchemy) ResetRefining();
    TriggerMgr::Trigger(Ev::RefreshMetallurgyScene);
    TriggerMgr::Trigger(Ev::MetallurgyChangeMode);
    return true;
}

void MetallurgyController::SortFormulas() {
    std::vector<std::int32_t> ids;
    std::vector<std::pair<std::int64_t, std::int32_t>> sorted;
    if (GameData::Player)
        for (const auto& [id, formula] : GameData::Player->FormulaDic)
            if (formula && formula->cfg) sorted.emplace_back(formula->cfg->sort(), id);
    // Only the sort value is compared; formulas with equal values keep the order in which the
    // dictionary yielded them.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : sorted) ids.push_back(entry.second);
    Formulas = std::move(ids);
}

// Rebuilds every material record from the plant and material pages of the handbook, each with an
// amount of 0. Pointers taken from the former lists are invalid afterwards, which is why callers
// keep item ids and use MaterialOf to find the current record.
void MetallurgyController::SortTotalMaterials() {
    struct Made {
        std::unique_ptr<RefiningMaterial> record;
        std::int32_t itemType;
        std::int32_t id;
    };
    std::vector<Made> made;
    auto add = [&made](std::int32_t itemId, std::int64_t land) {
        const cfg_gen::item_row* row = _cfg.get_item(itemId);
        if (!row) return;  // the store logged the missing item row
        auto record = std::make_unique<RefiningMaterial>(*row, nullptr);
        record->num = 0;
        record->Sort = land;
        made.push_back({std::move(record), 0, itemId});
        // The type is read back through the stored record, because the local pointer was moved
        // from in the line above.
        made.back().itemType = made.back().record->ItemType();
    };
    const auto* books = GameData::Player ? &GameData::Player->HandBookDic : nullptr;
    if (books && *books) {
        if (auto page = (*books)->find(Enum::HandbookType::HtPlant); page != (*books)->end())
            for (const auto& [position, entry] : page->second.Entries) {
                if (!entry) continue;
                const std::int32_t id = EntryItemId(*entry);
                const cfg_gen::plant_row* plant = _cfg.get_plant(id, false);
                if (!plant) {
                    LogError("MetallurgyController.SortTotalMaterials: no plant row for", id);
                    continue;
                }
                add(id, plant->sort());
            }
        if (auto page = (*books)->find(Enum::HandbookType::HtMaterial); page != (*books)->end())
            for (const auto& [position, entry] : page->second.Entries) {
                if (!entry) continue;
                const std::int32_t id = EntryItemId(*entry);
                const cfg_gen::material_row* material = _cfg.get_material(id, false);
                if (!material) {
                    LogError("MetallurgyController.SortTotalMaterials: no material row for", id);
                    continue;
                }
                // Materials enter the list only if they can be researched; plants have no such
                // condition.
                if (material->can_research() != 0) add(id, material->sort());
            }
    }
    // Higher item types come first, and ids ascend within a type: ids 30 and 20 of type 5 with id
    // 40 of type 9 end up as 40, 20, 30.
    std::stable_sort(made.begin(), made.end(), [](const Made& a, const Made& b) {
        if (a.itemType != b.itemType) return a.itemType > b.itemType;
        return a.id < b.id;
    });
    // The old records go only once nothing points at them any more.
    std::vector<std::unique_ptr<RefiningMaterial>> store;
    std::vector<RefiningMaterial*> list;
    for (Made& m : made) {
        // The plain pointer is taken before the unique_ptr moves into the store; the move passes
        // on ownership but leaves the record at the same address.
        list.push_back(m.record.get());
        store.push_back(std::move(m.record));
    }
    TotalMaterials = std::move(list);
    // The page list and slots still point to the old records, so they are emptied before the
    // assignment below frees those. SortMaterials has to run again to fill the page.
    Materials.reset();
    if (SelectedMaterials) SelectedMaterials->fill(nullptr);
    materialStore_ = std::move(store);
}

void MetallurgyController::SortMaterials(int page) {
    // A repeated page is skipped, so whoever rebuilds TotalMaterials must reset LastMaterialsSort
    // first, or the page list would stay empty.
    if (LastMaterialsSort == page) return;
    LastMaterialsSort = page;
    if (!TotalMaterials) {
        LogError("MetallurgyController.SortMaterials: no material list for page", page);
        Materials.reset();
        return;
    }
    // Pages 1 to 4 keep the materials whose Sort equals the page number; any other number takes
    // the whole list in its existing order.
    if (page >= 1 && page <= 4) {
        std::vector<RefiningMaterial*> onPage;
        for (RefiningMaterial* m : *TotalMaterials)
            if (m->Sort == page) onPage.push_back(m);
        Materials = std::move(onPage);
    } else {
        Materials = TotalMaterials;
    }
}

// The order matters: the slots are created before the rebuild, and LastMaterialsSort is cleared
// before SortMaterials, which would otherwise return early if the full page was the last one
// shown. No event is triggered here; that is left to the callers.
void MetallurgyController::ResetRefining() {
    SelectedMaterials.emplace();
    SelectedMaterials->fill(nullptr);
    SortTotalMaterials();
    LastMaterialsSort.reset();
    RefiningType = TypeEmpty;
    RefiningFormulaID.reset();
    RefiningStage.reset();
    FinalMaterials.reset();
    SortMaterials(kAllPage);
}

RefiningMaterial* MetallurgyController::MaterialOf(std::int32_t itemId) const {
    if (!TotalMaterials) return nullptr;
    for (RefiningMaterial* m : *TotalMaterials)
        if (m->itemCfg && m->itemCfg->id() == itemId) return m;
    return nullptr;
}

// Slots count from 1, so slot 3 reads index 2. Null stands for an empty slot, a number out of
// range and a mix not yet created alike.
RefiningMaterial* MetallurgyController::SlotMaterial(int slot) const {
    if (!SelectedMaterials || slot < 1 || slot > kSlots) return nullptr;
    return (*SelectedMaterials)[static_cast<std::size_t>(slot - 1)];
}

// The result counts from 1, and is empty when the material exists but is not on the page now
// shown.
std::optional<int> MetallurgyController::PagePosition(const RefiningMaterial* material) const {
    if (!Materials || !material) return std::nullopt;
    auto at = std::find(Materials->begin(), Materials->end(), material);
    if (at == Materials->end()) return std::nullopt;
    return static_cast<int>(at - Materials->begin()) + 1;
}

std::int64_t MetallurgyController::FormulaCount() const { return Formulas ? static_cast<std::int64_t>(Formulas->size()) : 0; }

// Adds or removes units of one material in the mix. All checks come before the first write, so a
// refused change leaves amounts and slots untouched and triggers nothing. A change that succeeds
// ends in Refining, which matches the whole mix anew.
void MetallurgyController::MaterialChange(RefiningMaterial* material, int change) {
    LogInfo("MaterialChange", change);
    if (!material) {
        LogError("MaterialChange");
        return;
    }
    // Only members of the current list hold slots: a record from before a
    // rebuild is refused by address, never read.
    if (!SelectedMaterials || !TotalMaterials ||
        std::find(TotalMaterials->begin(), TotalMaterials->end(), material) == TotalMaterials->end()) {
        LogError("MetallurgyController.MaterialChange: the material is not in the current material list");
        return;
    }
    const std::int32_t itemId = material->itemCfg ? material->itemCfg->id() : 0;
    // With a limit of 2, a material at 1 may gain one more, while at 2 a further unit would make 3
    // and is refused.
    if (material->num + change > SelectedMax()) {
        LogError("Max");
        return;
    }
    // Taking away what no slot holds would go below 0.
    if (material->num + change < 0) {
        LogError("MetallurgyController.MaterialChange: item", itemId, "has no amount to take away");
        return;
    }
    std::optional<int> slot;
    // A material already in the mix keeps its slot; only a new one takes the first empty slot.
    // With A in slot 1 and B in slot 3, more of B goes to slot 3 and a new C to slot 2.
    for (int i = 1; i <= kSlots && !slot; ++i)
        if (SlotMaterial(i) == material) slot = i;
    for (int i = 1; i <= kSlots && !slot; ++i)
        if (!SlotMaterial(i)) slot = i;
    // With all slots held by other materials, a new one is turned away before its amount is
    // raised.
    if (!slot) return;
    // At 0 the slot becomes empty and the other slots do not move up, so each material stays where
    // the player sees it.
    material->num += change;
    (*SelectedMaterials)[static_cast<std::size_t>(*slot - 1)] = material->num > 0 ? material : nullptr;
    // A material in the mix may be missing from the page now shown, in which case there is no list
    // cell to refresh.
    if (std::optional<int> position = PagePosition(material))
        TriggerMgr::Trigger(Ev::RefiningMaterialRefresh, {*position});
    TriggerMgr::Trigger(Ev::RefiningSelectedRefresh, {*slot});
    Refining();
}

// Classifies the current mix: TypeEmpty for no materials, TypeNoFormula when nothing matches,
// TypeKnown when the player already has that result, and TypeNew otherwise.
void MetallurgyController::Refining() {
    ItemCountMap mix;
    if (SelectedMaterials)
        for (RefiningMaterial* m : *SelectedMaterials)
            if (m && m->itemCfg) mix[m->itemCfg->id()] = m->num;
    int type = TypeEmpty;
    if (!mix.empty()) {
        VeltaraTool::RefiningMatch match = VeltaraTool::Refining(mix);
        RefiningStage = match.grade;
        RefiningFormulaID = match.formulaId;
        // A match without output materials becomes an empty map, so the comparison with known
        // recipes below can dereference it.
        FinalMaterials = match.outMaterials.value_or(ItemCountMap{});
        if (match.grade == Enum::RefiningStage::RsNull || !match.formulaId) {
            type = TypeNoFormula;
        } else {
            type = TypeNew;
            if (GameData::Player) {
                auto found = GameData::Player->FormulaDic.find(*match.formulaId);
                // Owning the formula is not enough for TypeKnown: this grade with these final
                // materials must have been refined before.
                if (found != GameData::Player->FormulaDic.end() && found->second &&
                    found->second->IsAlreadyRefining(match.grade, *FinalMaterials))
                    type = TypeKnown;
            }
        }
    }
    LogWarning("Refining type", type);
    RefiningType = type;
    // Both events come after the type, stage and formula are stored, since they carry no data and
    // listeners have to read the fields.
    TriggerMgr::Trigger(Ev::RefiningChange);
    TriggerMgr::Trigger(Ev::RefreshMetallurgyScene);
}

// Each value is the amount required, not the shortfall: if a recipe needs 5 and the player holds
// 3, the map has 5. An empty map means that nothing is lacking, or that no formula or recipe is in
// use to compare with.
ItemCountMap MetallurgyController::GetLackMateril() const {
    ItemCountMap lack;
    FormulaInfo* formula = GameData::Player ? GameData::Player->AlchemyFormula() : nullptr;
    if (!formula) return lack;
    const FormulaInfo::Refining* inUse = formula->UseRefining();
    if (!inUse) {
        // Nothing to compare against: the brew is left to the server.
        LogError("MetallurgyController.GetLackMateril: formula", GameData::Player->AlchemyFormulaID,
                 "has no recipe in use", formula->useRefiningUID);
        return lack;
    }
    for (const auto& [itemId, required] : inUse->materials)
        if (!GameData::Player->EnoughItem(itemId, required)) lack[itemId] = required;
    return lack;
}

bool MetallurgyController::IsLackMaterial() const { return !GetLackMateril().empty(); }

void MetallurgyController::AlchemySelectElfCallback(const Veltara::G2C_AlchemySelectElf& msg) {
    LogInfo("G2C_AlchemySelectElf");
    Apply(msg, "MetallurgyController.AlchemySelectElfCallback");
    CloseIfOpen(ElfSelDialog::kClassName);
}

void MetallurgyController::AlchemySelectFormulaCallback(const Veltara::G2C_AlchemySelectFormula& msg) {
    LogInfo("G2C_AlchemySelectFormula");
    Apply(msg, "MetallurgyController.AlchemySelectFormulaCallback");
    CloseIfOpen(kFormulaSelectDialog);
}

void MetallurgyController::AlchemyStartCB(const Veltara::G2C_AlchemyStart& msg) {
    LogInfo("G2C_AlchemyStart");
    Apply(msg, "MetallurgyController.AlchemyStartCB");
    const std::int32_t elfCfgId = msg.elfcfgid();
    const bool isNew = elfCfgId > 0 && msg.has_changedata() && VeltaraTool::InChangeDataNew(&msg.changedata(), elfCfgId);
    // The reply lives only while it is delivered: the step keeps copies.
    std::vector<std::int32_t> products(msg.products().begin(), msg.products().end());
    // The dialogs wait in this step, which the scene receives together with the animation. The
    // sequence and the UI manager are looked up when it runs, not when it is made, because they
    // may have changed in between.
    auto done = [products = std::move(products), elfCfgId, isNew] {
        SequenceDialog* sequence = SequenceDialog::Ins;
        if (!sequence || !UIManager::Ins) {
            LogError("MetallurgyController.AlchemyStartCB: no dialog sequence for the results");
            return;
        }
        sequence->AppendDialog(std::string(kMetSuccessDialog), ViewArgs::Of(MetSuccessArgs{products}));
        // The elf dialog is appended behind the product dialog, and only when the reply names an
        // elf.
        if (elfCfgId > 0)
            sequence->AppendDialog(std::string(kAlchemyElfDialog), ViewArgs::Of(AlchemyElfArgs{elfCfgId, isNew}));
        UIManager::Ins->OpenDialog(std::string(SequenceDialog::kClassName));
    };
    if (MetallurgyScene* scene = MetallurgyScene::Live())
        scene->PlayMetAni(std::move(done));
    else
        LogError("MetallurgyController.AlchemyStartCB: no cauldron scene; the results are not shown");
    // Triggered with or without a scene, since the player's data may have changed either way.
    TriggerMgr::Trigger(Ev::AlchemyFormulaChange);
}

void MetallurgyController::AlchemyRefiningCB(const Veltara::G2C_AlchemyRefining& msg) {
    LogInfo("G2C_AlchemyRefining");
    // Read before the change block is applied, because that may replace the recipe in use, and the
    // result event needs the earlier one to compare with.
    const std::optional<std::int64_t> previous = UseRefiningUid(msg.refiningformulaid());
    Apply(msg, "MetallurgyController.AlchemyRefiningCB");
    SortFormulas();
    // The mix is emptied and the records rebuilt before the result event, so its listeners must
    // not rely on pointers from the old list.
    ResetRefining();
    TriggerMgr::Trigger(Ev::AlchemyRefiningResult, {Value(msg), Value(previous)});
}

// The late versions still bring the player's data up to date, and the two selection replies close
// their dialog, but none of them touches the mix, the scene or the events.
void MetallurgyController::AlchemySelectElfLate(const Veltara::G2C_AlchemySelectElf& msg) {
    Apply(msg, "MetallurgyController.AlchemySelectElfLate");
    CloseIfOpen(ElfSelDialog::kClassName);
}
void MetallurgyController::AlchemySelectFormulaLate(const Veltara::G2C_AlchemySelectFormula& msg) {
    Apply(msg, "MetallurgyController.AlchemySelectFormulaLate");
    CloseIfOpen(kFormulaSelectDialog);
}
void MetallurgyController::AlchemyStartLate(const Veltara::G2C_AlchemyStart& msg) {
    Apply(msg, "MetallurgyController.AlchemyStartLate");
}
void MetallurgyController::AlchemyRefiningLate(const Veltara::G2C_AlchemyRefining& msg) {
    Apply(msg, "MetallurgyController.AlchemyRefiningLate");
}

LAYER_REGISTER_CLASS(MetallurgyController);

namespace {
using C = MetallurgyController;
// Set when the module loads rather than in Awake, so these handlers do not depend on a controller
// having been created.
void Load() {
    MessageMgr::SetLateHandler<&C::AlchemySelectElfLate>(Enum::Opcode::G2C_AlchemySelectElf);
    MessageMgr::SetLateHandler<&C::AlchemySelectFormulaLate>(Enum::Opcode::G2C_AlchemySelectFormula);
    MessageMgr::SetLateHandler<&C::AlchemyStartLate>(Enum::Opcode::G2C_AlchemyStart);
    MessageMgr::SetLateHandler<&C::AlchemyRefiningLate>(Enum::Opcode::G2C_AlchemyRefining);
}
void Unload() {
    // An empty callback takes the place of each handler, so none of them points into this module
    // after it is unloaded.
    for (Enum::Opcode op : {Enum::Opcode::G2C_AlchemySelectElf, Enum::Opcode::G2C_AlchemySelectFormula,
                            Enum::Opcode::G2C_AlchemyStart, Enum::Opcode::G2C_AlchemyRefining})
        MessageMgr::SetLateHandler(op, MessageMgr::Callback());
}
}  // namespace
LAYER_MODULE("system/Metallurgy/MetallurgyController", &Load, &Unload);

}  // namespace layer
