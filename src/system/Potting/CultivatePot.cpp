/*
 * Runs one pot of the scene: it derives the pot's state from its groove record, keeps plant and
 * elf objects in line with it and answers taps. PotRefresh sets PotMode, on which the frame
 * update, the lock trigger and the taps branch, and then rebuilds the children. Planting and
 * harvest triggers reach every listening pot, so their handlers first check that page and index
 * are their own. Plants and elf are held by scene object and looked up at each use, because they
 * can be destroyed apart from the pot.
 */
#include "system/Potting/CultivatePot.h"

#include <algorithm>

#include "cfg_msg/message.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/plant_place.pb.h"
#include "cfg_msg/pot.pb.h"
#include "client/culture.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ComController/MessageController.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/CommonView/ElfSelMode.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Potting/Plants/CultivatePlantBase.h"
#include "system/Potting/PottingController.h"
#include "system/Potting/PottingScene.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
using C = PottingController;
using Trigger = Enum::TriggerMgr;
namespace PlantType = Enum::GameDefineData::CultivatePlantType;

// These makers serve Awake and OnDestroy alike, so that each trigger is removed with the same
// method and object it was added with.
TriggerMgr::Callback AddPlants(CultivatePot* p) { return TriggerMgr::Callback::Bind<&CultivatePot::OnAddPlants>(p); }
TriggerMgr::Callback Harvest(CultivatePot* p) { return TriggerMgr::Callback::Bind<&CultivatePot::PlantsHarvest>(p); }
TriggerMgr::Callback LockInfo(CultivatePot* p) {
    return TriggerMgr::Callback::Bind<&CultivatePot::OnGrooveLockInfoChange>(p);
}

// The crops a trigger carries: a list of crop records.
std::vector<const Veltara::CultureCropData*> Crops(const Value& list) {
    // Entries that are not crop messages are skipped, and a value that is no record gives an empty
    // list. The pointers are borrowed from the trigger's arguments and must not be kept after the
    // call.
    std::vector<const Veltara::CultureCropData*> out;
    if (!list.IsRecord() || !list.AsRecord()) return out;
    for (const auto& [key, v] : list.AsRecord()->entries)
        if (v.IsMessage())
            if (const auto* crop = dynamic_cast<const Veltara::CultureCropData*>(v.AsMessage())) out.push_back(crop);
    return out;
}
}  // namespace

// Returns null when the prefab cannot be made or binds no pot; in the second case the new object
// is destroyed so that it does not stay in the scene. A pot returned has already been refreshed
// from the record, and a null record shows as a locked pot.
CultivatePot* CultivatePot::Create(CultureGrooveInfo* record, Tavu::Transform* parent, double height) {
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kPrefab, parent);
    if (!g) return nullptr;
    g->transform()->localPosition = {0, height, 0};
    // One name per groove, so that a path finds each pot.
    if (record) g->SetName(g->name() + std::to_string(record->PosIdx));
    auto* pot = Tavu::BoundOn<CultivatePot>(g);
    if (!pot) {
        LogError("CultivatePot.Create: the pot prefab binds no pot");
        Tavu::QZ::Destroy(g);
        return nullptr;
    }
    pot->PotRefresh(record);
    return pot;
}

void CultivatePot::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("potImg", potImg);
    b.Element("aniPotImg", aniPotImg);
    b.Element("block", block);
    b.Element("mothBlock", mothBlock);
    b.Node("aniBlock", aniBlock);
    b.Element("aniBlock", aniBlockAnimator);
    b.Element("potCol", potCol);
    b.Element("aniCom", aniCom);
    b.Node("content", content);
    b.Node("anchor_elfPos", anchor_elfPos);
    b.Node("anchor_rD", anchor_rD);
    b.Node("anchor_lock", anchor_lock);
    b.Node("anchor_name", anchor_name);
    b.Value("destroyDelayWithElf", destroyDelayWithElf);
    // The clearing clip calls this by name at its end, and only then is the overlay that
    // PlayClearBlockAni switched on hidden again.
    b.ClipEvent("OnClearBlockAniOver", [this] { OnClearBlockAniOver(); });
}

void CultivatePot::Awake() {
    TriggerMgr::AddTrigger(Trigger::AddProduction, AddPlants(this));
    TriggerMgr::AddTrigger(Trigger::PlantHarvest, Harvest(this));
    // A task or level change can open a groove without any change to its record, so both rerun the
    // lock display.
    TriggerMgr::AddTrigger(Trigger::OnTaskChange, LockInfo(this));
    TriggerMgr::AddTrigger(Trigger::CharacterLevelChange, LockInfo(this));
    if (ScheduleUtil* s = ScheduleUtil::Default())
        s->AddSchedule(ScheduleUtil::Callback::Bind<&CultivatePot::PotUpdate>(this));
    if (block) block->isColor = true;
    if (mothBlock) mothBlock->isColor = true;
    if (aniCom) aniCom->gameObject()->SetActive(true);
    if (potImg) potImg->gameObject()->SetActive(true);
    if (aniBlock) aniBlock->SetActive(false);
}

// Takes back everything Awake registered, since each entry holds this object's address. Removal by
// target also covers a dismantling still waiting in the scheduler.
void CultivatePot::OnDestroy() {
    if (ScheduleUtil* s = ScheduleUtil::Default()) s->RemoveScheduleByTargetDelay(this);
    TriggerMgr::RemoveTrigger(Trigger::AddProduction, AddPlants(this));
    TriggerMgr::RemoveTrigger(Trigger::PlantHarvest, Harvest(this));
    TriggerMgr::RemoveTrigger(Trigger::OnTaskChange, LockInfo(this));
    TriggerMgr::RemoveTrigger(Trigger::CharacterLevelChange, LockInfo(this));
}

// Null for a position without an entry and also for a plant whose object has been destroyed.
CultivatePlantBase* CultivatePot::PlantAt(std::int32_t position) const {
    auto it = CultivatePlantArr.find(position);
    return it == CultivatePlantArr.end() ? nullptr : Tavu::BoundOn<CultivatePlantBase>(it->second.get());
}

CultivateElfFace* CultivatePot::Elf() const { return Tavu::BoundOn<CultivateElfFace>(CultivateElf.get()); }

// Only positions that hold a crop are advanced, although every position has a plant object. The
// elf is updated even when nothing grows.
void CultivatePot::PotUpdate(double dt) {
    if (PotMode != Normal || !grooveInfo || !grooveInfo->CulturePot) return;
    for (const auto& crop : grooveInfo->CulturePot->Productions) {
        if (!crop.PosIdx) continue;
        if (CultivatePlantBase* plant = PlantAt(*crop.PosIdx)) plant->PlantGrowing(dt);
    }
    if (CultivateElfFace* elf = Elf()) elf->CultivateElfUpdate(dt);
}

void CultivatePot::PotRefresh(CultureGrooveInfo* record) {
    grooveInfo = record;
    // Three states come from the record: none or not unlocked is Block, unlocked without a pot row
    // is Empty, and anything else is Normal with the row's picture.
    if (!record || !record->Unlock) {
        PotMode = Block;
        if (potImg) set_sprite_renderer_image(potImg.get(), "");
    } else if (!record->CulturePot || !record->CulturePot->Cfg) {
        PotMode = Empty;
        if (potImg) set_sprite_renderer_image(potImg.get(), "");
    } else {
        PotMode = Normal;
        if (potImg) set_sprite_renderer_image(potImg.get(), record->CulturePot->Cfg->pic());
    }
    // The old plants go before ShowInMode runs, so that the mode is not passed to objects about to
    // be destroyed; RefreshPlants makes new ones at the end.
    for (auto& [pos, obj] : CultivatePlantArr) Tavu::QZ::Destroy(obj);
    CultivatePlantArr.clear();
    // Runs in every state, ahead of the return below: when a pot is taken away this is what passes
    // a null elf on and hides the figure.
    ShowInMode();
    if (PotMode != Normal) return;
    // The elf object is made once and kept through later refreshes, which only hand it the pot
    // again.
    if (!CultivateElf) {
        Tavu::Vector3 at = anchor_elfPos ? anchor_elfPos->localPosition : Tavu::Vector3{};
        at.z = ELF_SHOW_LAYER;
        // The face interface gives no access to the scene object, so the cast goes across to
        // Object to reach it.
        if (CultivateElfFace* elf = CreateCultivateElf(this, content.get(), at))
            if (auto* bound = dynamic_cast<Object*>(elf)) CultivateElf = bound->sceneObject;
    } else if (CultivateElfFace* elf = Elf()) {
        elf->CultivateElfRefresh(this);
    }
    RefreshPlants();
}

// Keeps one plant object for each position from 1 to n, planted or not. Existing ones are
// refreshed and missing ones made; a position whose plant could not be made gets no entry and is
// tried again at the next call.
void CultivatePot::RefreshPlants() {
    if (PotMode != Normal || !grooveInfo || !grooveInfo->CulturePot) return;
    const auto n = static_cast<std::int32_t>(grooveInfo->CulturePot->PlantPosArr.size());
    for (std::int32_t pos = 1; pos <= n; ++pos) {
        if (CultivatePlantBase* plant = PlantAt(pos)) {
            plant->PlantRefresh(this, pos);
        } else if (CultivatePlantBase* made = CultivatePlantBase::Create(this, pos, content.get())) {
            CultivatePlantArr[pos] = made->sceneObject;
        }
    }
}

// Called without modes it applies the controller's current mode, which suits a change of the
// record or the lock and not of the mode.
void CultivatePot::ShowInMode(std::optional<int> oldMode, std::optional<int> newMode) {
    const std::optional<int> mode = newMode ? newMode : (C::Ins ? C::Ins->Mode : std::nullopt);
    const bool focused = PottingScene::Ins && grooveInfo && PottingScene::Ins->IsInFocus(grooveInfo->TabIdx, grooveInfo->PosIdx);
    // In Normal every pot can be harvested; in the focus mode only the focused one. With no
    // controller and no mode given the answer is no.
    CanHarvest = mode == C::Normal || (mode == C::GrooveFoucus && focused);
    // Both covers are hidden first, so that a pot which has just left Block shows neither.
    if (block) block->gameObject()->SetActive(false);
    if (mothBlock) mothBlock->gameObject()->SetActive(false);
    if (PotMode == Block && grooveInfo && grooveInfo->Cfg) {
        // Exactly one cover is chosen: mothBlock when the groove's conditions are met, block when
        // they are not. Outside Normal both are tinted dark.
        const bool open = VeltaraTool::IsGrooveOpen(grooveInfo->Cfg->place()).unlocked;
        if (mothBlock) mothBlock->gameObject()->SetActive(open);
        if (block) block->gameObject()->SetActive(!open);
        const Tavu::Color tint = mode == C::Normal ? VeltaraTool::SwitchColor(255, 255, 255)
                                                   : VeltaraTool::SwitchColor(100, 100, 100);
        if (block) block->SetColor(tint);
        if (mothBlock) mothBlock->SetColor(tint);
    }
    // The elf receives the modes as given and fills in an empty new mode itself, while the plants
    // below get the mode already worked out.
    if (CultivateElfFace* elf = Elf())
        elf->ShowInMode(grooveInfo && grooveInfo->CulturePot ? grooveInfo->CulturePot->Elf : nullptr, oldMode, newMode);
    for (const auto& [pos, obj] : CultivatePlantArr)
        if (CultivatePlantBase* plant = Tavu::BoundOn<CultivatePlantBase>(obj.get())) plant->ShowInMode(mode);
}

// Pots in other states have no lock to show. The overlay of this groove is refreshed as well,
// because it is drawn apart from the pot.
void CultivatePot::OnGrooveLockInfoChange(const Values&) {
    if (PotMode != Block) return;
    ShowInMode();
    if (grooveInfo)
        if (PotsUIViewFace* overlays = FindPotsUIView()) overlays->RefreshPotUI(grooveInfo->TabIdx, grooveInfo->PosIdx);
}

// The pot's state is settled first: a locked pot can only offer its unlocking, an empty one
// ignores taps, and only a Normal one goes on to the modes below.
void CultivatePot::GetClick(bool longPress) {
    if (!grooveInfo || !C::Ins) return;
    const std::optional<int> mode = C::Ins->Mode;
    const std::int32_t page = grooveInfo->TabIdx, index = grooveInfo->PosIdx;
    switch (PotMode) {
        case Block: {
            if (mode != C::Normal || !grooveInfo->Cfg || !GameData::Player) return;
            const std::int64_t place = grooveInfo->Cfg->place();
            // Grooves are unlocked strictly in order: with 4 as the last one only place 5 reacts,
            // and with none unlocked yet only place 1.
            if (place != GameData::Player->LastUnlockIdx.value_or(0) + 1) return;
            if (!VeltaraTool::IsGrooveOpen(place).unlocked) return;
            // The callback runs when the player answers, perhaps after this pot has gone, so it
            // captures page and index by value and not the pot.
            MessageController::Message(
                1017,
                [page, index] {
                    if (PottingScene::Ins) PottingScene::Ins->UnLockGroove(page, index);
                },
                {}, {grooveInfo->Cfg->cost_num()});
            return;
        }
        case Empty: return;
        case Normal: break;
    }
    if (mode == C::Normal) {
        if (longPress) return C::Ins->SetMode(C::GrooveEdit, {page, index});
        if (!UIManager::Ins) return;
        // A pot with an elf goes straight to planting; without one the elf is chosen first, and
        // the picker leads on to the planting dialog.
        if (grooveInfo->CulturePot && grooveInfo->CulturePot->Elf) {
            UIManager::Ins->OpenDialog("PlantSelDialog", ViewArgs::Of(this));
            return;
        }
        // The picker's cultivation mode is made by its class name.
        constexpr std::string_view kHandler = "CultivateElfSelHandler";
        std::shared_ptr<ElfSelMode> handler;
        if (const ClassRegistry::Entry* e = ClassRegistry::Find(kHandler); e && e->create) {
            Created made = CreateByClass(kHandler);
            if (auto* mode = dynamic_cast<ElfSelMode*>(made.owned.get())) {
                // Released only after the cast has succeeded. If it fails, the created object is
                // still owned and freed by its holder; if it succeeds, the shared pointer becomes
                // the sole owner.
                made.owned.release();
                handler.reset(mode);
            }
        }
        if (!handler) return RecordMissingClass(kHandler, "the elf picker does not open");
        if (!FramePacker::Ins) return LogError("CultivatePot.GetClick: no frame to wrap the elf picker");
        UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>(),
                                   ViewArgs::Of(ElfSelDialog::Args{handler, ViewArgs::Of(this)}));
    } else if (mode == C::GrooveEditChoose) {
        // While choosing, a tap on any Normal pot makes that pot the one edited. While editing,
        // only a tap on the focused pot leads back to choosing.
        C::Ins->SetMode(C::GrooveEdit, {page, index});
    } else if (mode == C::GrooveEdit) {
        if (PottingScene::Ins && PottingScene::Ins->IsInFocus(page, index)) C::Ins->SetMode(C::GrooveEditChoose, {page, index});
    }
}

// Finds where the next crop goes; n is the number of positions and c the number of crops. An empty
// result means that nothing can be planted now, and the rule depends on the pot's type.
std::optional<CultivatePot::PlantPlace> CultivatePot::PosIdxCanPlant() const {
    if (!grooveInfo || !grooveInfo->CulturePot || !grooveInfo->CulturePot->Cfg) return std::nullopt;
    const layer::CulturePot& pot = *grooveInfo->CulturePot;
    const auto n = static_cast<std::int32_t>(pot.PlantPosArr.size());
    const auto c = static_cast<std::int32_t>(pot.Productions.size());
    switch (pot.Cfg->type()) {
        case PlantType::Seed:
            // The lowest free position wins: with plants at 1 and 3 of 4 the answer is 2.
            for (std::int32_t pos = 1; pos <= n; ++pos)
                if (!pot.GetPlantInfo(pos)) return PlantPlace{pos, {}};
            return std::nullopt;
        case PlantType::Fruit:
            // One planting takes the whole pot, so a place exists only while there is no crop at
            // all.
            if (c == 0) return PlantPlace{1, {}};
            return std::nullopt;
        case PlantType::Mushroom: {
            PlantPlace place;
            // In a bare pot the planting starts at 1 and affects every position.
            if (c == 0) {
                place.position = 1;
                for (std::int32_t i = 1; i <= n; ++i) place.affected.push_back(i);
                return place;
            }
            std::int32_t q = 0;
            // A growing crop marks where the affected run starts. With n = 4, crops at 1, 2 and 3
            // and growing index 2, the run is 2, 3, 4 and the place is 2.
            if (auto growing = pot.GetCurGrowingPlantIdx())
                q = static_cast<std::int32_t>(*growing);
            else if (c == n)
                return std::nullopt;
            else
                q = c;
            for (std::int32_t i = q; i <= n; ++i) {
                // Crops need not be stored in the order of their positions, so an existing crop
                // gives its own position. The index i counts from 1, hence i - 1.
                const bool held = i <= c && pot.Productions[i - 1].PosIdx;
                place.affected.push_back(held ? *pot.Productions[i - 1].PosIdx : i);
            }
            if (place.affected.empty()) return std::nullopt;
            place.position = place.affected.front();
            return place;
        }
        default: break;
    }
    return std::nullopt;
}

// Positions are worked out anew at each call, so showing and hiding reach the same plants only
// while the crops stay unchanged between the two.
void CultivatePot::ShowHideVirtualShadow(bool show, std::optional<std::int32_t> plantId) {
    auto place = PosIdxCanPlant();
    if (!place || !grooveInfo || !grooveInfo->CulturePot) return;
    const cfg_gen::plant_row* row = plantId ? _cfg.get_plant(*plantId) : nullptr;
    std::vector<std::int32_t> positions;
    // The row is not tested here because a place is returned only when the pot has one. Seeds mark
    // a single position, fruit runs from the place to the last position, and the rest use the
    // affected list.
    switch (grooveInfo->CulturePot->Cfg->type()) {
        case PlantType::Seed: positions = {place->position}; break;
        case PlantType::Fruit:
            for (std::int32_t p = place->position; p <= static_cast<std::int32_t>(grooveInfo->CulturePot->PlantPosArr.size()); ++p)
                positions.push_back(p);
            break;
        default: positions = place->affected; break;
    }
    for (std::int32_t p : positions)
        if (CultivatePlantBase* plant = PlantAt(p)) plant->VirtualShadowShowHide(show, row);
}

// Also guarantees a third argument, which both callers read as the crop list without checking
// again.
bool CultivatePot::IsMine(const Values& args) const {
    if (!grooveInfo || args.size() < 3 || !args[0].IsInteger() || !args[1].IsInteger()) return false;
    return args[0].AsInteger() == grooveInfo->TabIdx && args[1].AsInteger() == grooveInfo->PosIdx;
}

void CultivatePot::OnAddPlants(const Values& args) {
    if (!IsMine(args)) return;
    // The plants must take on the new crops before the put-down animation is started on them.
    RefreshPlants();
    for (const auto* crop : Crops(args[2]))
        if (CultivatePlantBase* plant = PlantAt(crop->posidxinpot()))
            if (plant->PlayAni(CultivatePlantBase::AniName::PutDown)) plant->AniPlantCopy();
}

// Only a mature plant that is not being harvested reacts, which makes the handler harmless to run
// twice with the same crops.
void CultivatePot::PlantsHarvest(const Values& args) {
    if (!IsMine(args)) return;
    bool harvested = false;
    for (const auto* crop : Crops(args[2])) {
        CultivatePlantBase* plant = PlantAt(crop->posidxinpot());
        // A repeated reply names a crop whose harvest has played already.
        if (!plant || plant->growStep != CultivatePlantBase::Step::Mature || plant->IsHarvesting()) continue;
        plant->PlayAni(CultivatePlantBase::AniName::Harvest);
        plant->AniPlantCopy();
        harvested = true;
    }
    // One sound for the whole harvest, however many crops it names, and none when all were
    // skipped.
    if (harvested) Veltara::SoundManager::Instance().PlayAudioEffect("sounds/seed_2.mp3", 4);
}

void CultivatePot::PlayClearBlockAni() {
    if (!aniBlock) return;
    aniBlock->SetActive(true);
    if (aniBlockAnimator) aniBlockAnimator->Play("pot_tengman_qingli");
}

void CultivatePot::OnClearBlockAniOver() {
    if (aniBlock) aniBlock->SetActive(false);
}

// The animated image takes the pot's current picture first, so the building clip shows this pot
// and not the last one drawn.
void CultivatePot::PlayPotBuildAni() {
    if (aniPotImg && potImg) set_sprite_renderer_image(aniPotImg.get(), potImg->sprite);
    if (aniCom) aniCom->Play("guizijianzao");
}

double CultivatePot::PlayPotDestroyAni() {
    const double elfDelay = Elf() ? Elf()->ElfDestroy() : 0;
    const double delay = elfDelay != 0 ? destroyDelayWithElf : 0;
    if (ScheduleUtil* s = ScheduleUtil::Default())
        s->AddScheduleOnce(ScheduleUtil::Callback::Bind<&CultivatePot::PlayDismantle>(this), delay);
    return std::max(elfDelay, delay);
}

// Runs from the scheduler even when the delay is 0, and copies the picture at that moment, so
// potImg must still hold it then.
void CultivatePot::PlayDismantle() {
    if (aniPotImg && potImg) set_sprite_renderer_image(aniPotImg.get(), potImg->sprite);
    if (aniCom) aniCom->Play("guizichaixie");
    Veltara::SoundManager::Instance().PlayAudioEffect("sounds/destroy.mp3");
}

LAYER_REGISTER_CLASS(CultivatePot);

}  // namespace layer
