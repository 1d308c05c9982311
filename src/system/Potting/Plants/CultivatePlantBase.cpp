/*
 * Draws the crop at one position of a pot and animates its growth. ShowInMode derives the step
 * from server time through the virtual PlantStep, builds a picture path from plant row and step,
 * and touches the renderer only when the path changes. PlantGrowing repeats this as time passes
 * and plays the grow or swing animation. Clip events call back to renew the animated copy of the
 * picture and to pass a harvested one to the main view. A preview sets virtualShow, which holds
 * ShowInMode off until it ends.
 */
#include "system/Potting/Plants/CultivatePlantBase.h"

#include <algorithm>

#include "cfg_msg/message.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/plant_place.pb.h"
#include "cfg_msg/pot.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PottingMainView.h"
#include "util/tavu/Random.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
namespace PlantType = Enum::GameDefineData::CultivatePlantType;

// An empty result means an unknown type; Create logs it and gives up.
std::string_view PrefabOf(std::int32_t potType) {
    switch (potType) {
        case PlantType::Seed: return "prefabs/scene/xiangting/CultivateSeed";
        case PlantType::Fruit: return "prefabs/scene/xiangting/CultivateFruit";
        case PlantType::Mushroom: return "prefabs/scene/xiangting/CultivateMushroom";
        default: return {};
    }
}

// These numbers become part of picture file names, so renumbering the steps would ask for
// different pictures.
int Num(CultivatePlantBase::Step s) { return static_cast<int>(s); }
}  // namespace

CultivatePlantBase::CultivatePlantBase() : swingAniDeadLine(NewDeadline()) {}

// A random wait keeps neighbouring plants from swinging in unison. A draw of 0.4 gives a deadline
// of 7, in the unit of the dt passed to PlantGrowing.
double CultivatePlantBase::NewDeadline() { return 5 + Random::Uniform() * 5; }

CultivatePlantBase* CultivatePlantBase::Create(CultivatePot* pot, std::int32_t position, Tavu::Transform* parent) {
    if (!pot || !pot->grooveInfo || !pot->grooveInfo->CulturePot || !pot->grooveInfo->CulturePot->Cfg) return nullptr;
    const std::int32_t type = pot->grooveInfo->CulturePot->Cfg->type();
    const std::string_view prefab = PrefabOf(type);
    if (prefab.empty()) {
        LogError("CultivatePlantBase.Create: no plant prefab for pot type", type);
        return nullptr;
    }
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(prefab, parent);
    auto* plant = Tavu::BoundOn<CultivatePlantBase>(g);
    if (!plant) {
        if (g) Tavu::QZ::Destroy(g);
        return nullptr;
    }
    g->SetName(g->name() + std::to_string(position));
    plant->PlantRefresh(pot, position);
    // Must follow PlantRefresh, which moves the plant to its place: the area is computed from the
    // world position.
    plant->BodyAreaCal();
    return plant;
}

void CultivatePlantBase::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("plant", plant);
    b.Node("headTop", headTop);
    b.Node("foot", foot);
    b.Element("aniHandler", aniHandler);
    b.Element("aniHandler/aniPlant", aniPlant);
    b.Element("body", body);
    // Binds each animation name from the layout to the member of the same name. PlayAni uses only
    // these members, so the real state and trigger names live in the layout.
    for (auto [name, field] : {std::pair{"None", &None}, {"PutDown", &PutDown}, {"Idle", &Idle}, {"Swing", &Swing},
                               {"Grow", &Grow}, {"Mature", &Mature}, {"Harvest", &Harvest}, {"Grow2Idle", &Grow2Idle},
                               {"Grow2Mature", &Grow2Mature}})
        b.Value(name, *field);
    b.ClipEvent("OnAniPlantGrow", [this] { OnAniPlantGrow(); });
    b.ClipEvent("OnHarvestAniOver", [this] { OnHarvestAniOver(); });
}

void CultivatePlantBase::BodyAreaCal() {
    if (!body) return;
    Tavu::Transform* t = body->gameObject()->transform();
    const Tavu::Vector3 scale = t->lossyScale();
    const Tavu::Vector3 at = t->position();
    bodyCenter = {at.x + body->offset.x * scale.x, at.y + body->offset.y * scale.y, at.z};
    bodyRadius = body->radius * std::max(scale.x, scale.y);
    // Switched off so that it never catches the pointer's ray cast.
    body->enabled = false;
}

// Positions count from 1 and the array from 0, so position 1 reads places[0]. A position out of
// range leaves the plant where it is.
void CultivatePlantBase::PlantRefresh(CultivatePot* pot, std::int32_t position) {
    cultivatePot = pot;
    grooveInfo = pot ? pot->grooveInfo : nullptr;
    posIdx = position;
    if (grooveInfo && grooveInfo->CulturePot) {
        const auto& places = grooveInfo->CulturePot->PlantPosArr;
        if (position >= 1 && position <= static_cast<std::int32_t>(places.size()))
            transform->localPosition = {places[position - 1].x, places[position - 1].y, CultivatePot::PLANT_SHOW_LAYER};
    }
    // Comes first because it sets growStep, which picks the resting animation.
    ShowInMode();
    PlayAni(growStep == Step::Mature ? AniName::Mature : AniName::Idle);
}

std::optional<layer::CulturePot::PlantAt> CultivatePlantBase::GetProductionInfo() const {
    if (!grooveInfo || !grooveInfo->CulturePot) return std::nullopt;
    return grooveInfo->CulturePot->GetPlantInfo(posIdx);
}

CultivatePlantBase::Step CultivatePlantBase::StepFromTimes(Step beforeStart, Step frozen) const {
    auto info = GetProductionInfo();
    if (!info || !info->production->StartTime || !info->production->OverTime) return Step::None;
    const auto& crop = *info->production;
    // Tested before the time sums, so a frozen crop keeps the given step however much time has
    // passed.
    if (crop.IsForzen()) return frozen;
    constexpr std::string_view kWhere = "CultivatePlantBase.PlantStep";
    const double total = static_cast<double>(TimeUtil::SecondsBetween(*crop.StartTime, *crop.OverTime, kWhere));
    const double elapsed = static_cast<double>(TimeUtil::SecondsBetween(*crop.StartTime, TimeUtil::GetServerSecond(), kWhere));
    const double seedTime = GameData::GameDefine ? static_cast<double>(GameData::GameDefine->seedTime.value_or(0)) : 0;
    // seedTime is a share of the total in ten-thousandths. With a total of 1000 seconds and
    // seedTime 2000 the sprout ends at 200: 199 is Sprout, 200 is Growth and 1000 is Mature.
    // Without game defines the share is 0 and Sprout is skipped.
    const double sproutEnd = total * seedTime / 10000;
    if (elapsed < 0) return beforeStart;
    if (elapsed < sproutEnd) return Step::Sprout;
    if (elapsed < total) return Step::Growth;
    return Step::Mature;
}

CultivatePlantBase::Step CultivatePlantBase::PlantStep() const { return StepFromTimes(Step::None, Step::Sprout); }

// Relies on the enum's order, with the growing steps below Mature.
bool CultivatePlantBase::IsPlantGrowing() const { return growStep >= Step::Sprout && growStep < Step::Mature; }

// A given row wins, otherwise the crop's own is used. A pic of "bean" at a step numbered 2 gives
// "bean_2.png"; no row or no step gives an empty path.
std::string CultivatePlantBase::PicInGrowing(const cfg_gen::plant_row* row, Step step) const {
    if (!row)
        if (auto info = GetProductionInfo()) row = info->production->Cfg;
    if (!row || step == Step::None) return {};
    return row->pic() + "_" + std::to_string(Num(step)) + ".png";
}

void CultivatePlantBase::SetPlantPicture(const std::string& path) {
    if (plant) set_sprite_renderer_image(plant.get(), path);
}

void CultivatePlantBase::ShowInMode(std::optional<int>) {
    // During a preview growStep stays as it was too, not just the picture.
    if (virtualShow) return;
    growStep = PlantStep();
    auto info = GetProductionInfo();
    // Comparing the key saves building the path at each call. The position is part of it because a
    // mushroom's picture depends on its position.
    const PictureKey key{info ? info->production->Cfg : nullptr, growStep, posIdx};
    if (picture_ == key) return;
    picture_ = key;
    const std::string path = PicInGrowing(key.row, growStep);
    // Each set is a call into the host: only when the picture changes.
    if (path != preImgPath) {
        SetPlantPicture(path);
        preImgPath = path;
    }
}

void CultivatePlantBase::PlantGrowing(double dt) {
    const Step before = growStep;
    // Saved before ShowInMode overwrites it: the grow animation starts with the old picture on
    // aniPlant, and OnAniPlantGrow swaps in the new one during the clip.
    const std::string beforePath = preImgPath;
    ShowInMode();
    if (growStep == Step::None) return;
    // Only a step forward is animated; a step back just changes the picture.
    if (growStep > before) {
        PlayAni(AniName::Grow);
        AniPlantCopy(beforePath);
    } else if (IsPlantGrowing()) {
        swingAniTimer += dt;
        if (swingAniTimer > swingAniDeadLine) {
            // Refused unless the handler is idle. The timer starts over even then, so the next try
            // waits for a new deadline.
            PlayAni(AniName::Swing);
            swingAniDeadLine = NewDeadline();
            swingAniTimer = 0;
        }
    }
}

// False means that nothing was played: no handler, PutDown without a crop, or Swing outside Idle.
bool CultivatePlantBase::PlayAni(AniName kind) {
    if (!aniHandler) return false;
    switch (kind) {
        case AniName::None: aniHandler->Play(None); return true;
        case AniName::PutDown:
            if (growStep == Step::None) return false;
            aniHandler->Play(PutDown);
            Veltara::SoundManager::Instance().PlayAudioEffect("sounds/seed_1.mp3", 4);
            return true;
        case AniName::Idle: aniHandler->Play(Idle); return true;
        case AniName::Swing:
            if (!aniHandler->IsInState(Idle)) return false;
            aniHandler->Play(Swing);
            return true;
        case AniName::Grow:
            aniHandler->Play(Grow);
            // The trigger chooses the state that follows the grow clip, so growStep must already
            // hold the new step.
            aniHandler->SetTrigger(growStep == Step::Mature ? Grow2Mature : Grow2Idle);
            return true;
        case AniName::Mature: aniHandler->Play(Mature); return true;
        case AniName::Harvest: aniHandler->Play(Harvest); return true;
    }
    return false;
}

// A given path is used even when empty; without one the plant's current picture is copied.
void CultivatePlantBase::AniPlantCopy(std::optional<std::string> path) {
    if (!aniPlant) return;
    set_sprite_renderer_image(aniPlant.get(), path ? *path : (plant ? plant->sprite : std::string()));
}

void CultivatePlantBase::VirtualShadowShowHide(bool show, const cfg_gen::plant_row* row) {
    // Set before anything else, because ShowInMode returns at once while it is true and could not
    // restore the crop below.
    virtualShow = show;
    if (show) {
        const std::string path = GetVirtualPic(row);
        SetPlantPicture(path);
        preImgPath = path;
        // Forgets the last key, so that ShowInMode works out the picture again after the preview
        // even if the crop has not changed meanwhile.
        picture_.reset();
        if (plant) plant->color.a = 0.5;
    } else {
        ShowInMode();
        if (plant) plant->color.a = 1;
    }
}

void CultivatePlantBase::OnAniPlantGrow() { AniPlantCopy(); }

void CultivatePlantBase::OnHarvestAniOver() {
    if (PottingMainView::Ins && PottingMainView::Ins->sceneObject && aniPlant)
        PottingMainView::Ins->GetHarvest(aniPlant->gameObject()->transform()->position(), aniPlant->sprite);
    // Runs with or without a main view, so the plant shows its record's state again after the
    // clip.
    ShowInMode();
}

// ---------------------------------------------------------------------------
void CultivateSeed::DeclareOutlets(Tavu::OutletBinder& b) {
    CultivatePlantBase::DeclareOutlets(b);
    b.Element("pot", pot);
}

// A seed that is frozen or not yet started shows its own Seed step, where the base shows a sprout
// or nothing.
CultivatePlantBase::Step CultivateSeed::PlantStep() const { return StepFromTimes(Step::Seed, Step::Seed); }

// Counts Seed as growing, so waiting seeds swing too.
bool CultivateSeed::IsPlantGrowing() const { return growStep >= Step::Seed && growStep < Step::Mature; }

void CultivateSeed::ShowInMode(std::optional<int> mode) {
    // Repeated from the base, whose early return does not stop this override; without it the pot
    // sprite would change during a preview.
    if (virtualShow) return;
    CultivatePlantBase::ShowInMode(mode);
    if (pot) pot->gameObject()->SetActive(cultivatePot && cultivatePot->PotMode == CultivatePot::Normal);
}

void CultivateMushroom::DeclareOutlets(Tavu::OutletBinder& b) {
    CultivatePlantBase::DeclareOutlets(b);
    b.Element("shadow", shadow);
}

std::string CultivateMushroom::PicInGrowing(const cfg_gen::plant_row* row, Step step) const {
    if (!row)
        if (auto info = GetProductionInfo()) row = info->production->Cfg;
    if (!row || step == Step::None) return {};
    // Neighbouring mushrooms use mirrored art.
    const int n = posIdx % 2 == 0 ? -Num(step) : Num(step);
    return row->pic() + "_" + std::to_string(n) + ".png";
}

CultivatePlantBase::Step CultivateMushroom::PlantStep() const {
    auto info = GetProductionInfo();
    // The queue index counts from 1, so the crop before this one is at index - 2. For index 3 that
    // is Productions[1]: if it is frozen too, this one stays hidden. Behind a growing crop the
    // first frozen one still shows, as a sprout.
    if (info && info->production->IsForzen() && info->production->Cfg &&
        info->production->Cfg->type() == PlantType::Mushroom && info->index > 1 && grooveInfo &&
        grooveInfo->CulturePot && info->index - 1 <= grooveInfo->CulturePot->Productions.size() &&
        grooveInfo->CulturePot->Productions[info->index - 2].IsForzen())
        return Step::None;  // of several queued mushrooms only the first shows
    return StepFromTimes(Step::None, Step::Sprout);
}

void CultivateMushroom::ShowInMode(std::optional<int> mode) {
    if (virtualShow) return;
    CultivatePlantBase::ShowInMode(mode);
    // The shadow depends on the step alone, so an unchanged step needs no new path. Below Sprout
    // the path is empty.
    if (shadowStep_ == growStep) return;
    shadowStep_ = growStep;
    const std::string path =
        growStep >= Step::Sprout ? "sprite/common/plant/shadow_" + std::to_string(Num(growStep)) + ".png" : std::string();
    if (path != preShadowPath) {
        if (shadow) set_sprite_renderer_image(shadow.get(), path);
        preShadowPath = path;
    }
}

LAYER_REGISTER_CLASS(CultivateSeed);
LAYER_REGISTER_CLASS(CultivateFruit);
LAYER_REGISTER_CLASS(CultivateMushroom);

LAYER_MODULE("system/Potting/Plants/CultivatePlantBase", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
