/*
 * Drives the elf of one pot: ShowInMode decides what is drawn and which pose fits the scene mode,
 * SetElfAni plays the pose, and CultivateElfUpdate moves the figure while it walks. Nothing can be
 * drawn until Start has made the scene handler, so an earlier refresh only stores the elf and
 * Start shows it. One-shot schedules end the magic animation and the vanish effect; both call back
 * into this object and are cancelled with it. Taps are answered by the controller's mode and by
 * the dialog in front.
 */
#include "system/Potting/CultivateElf.h"

#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ComController/SceneElfController.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Potting/CultivateElfSelHandler.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PottingController.h"
#include "system/Potting/PottingScene.h"
#include "util/tavu/Random.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
using C = PottingController;
// Serves both to open the dialog and to recognise it in front by class name, so it must stay equal
// to that class name.
constexpr std::string_view kPlantSelDialog = "PlantSelDialog";
}  // namespace

void CultivateElf::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("elfEnvoy", elfEnvoy);
    b.Node("headTop", headTop);
    b.Element("sprite", sprite);
    b.Value("destroyDelay", destroyDelay);
}

double CultivateElf::GetRandomValue(double x, double y) { return x + Random::Uniform() * (y - x); }

// Resolved from the scene object at each call and not kept as a pointer, so each caller has to
// test the result.
CultivatePot* CultivateElf::Pot() const { return Tavu::BoundOn<CultivatePot>(pot_.get()); }

CultureGrooveInfo* CultivateElf::GrooveInfo() const {
    const CultivatePot* pot = Pot();
    return pot ? pot->grooveInfo : nullptr;
}

SceneElfController* CultivateElf::SceneElf() const { return Tavu::BoundOn<SceneElfController>(elfEnvoy.get()); }

// Reads the pot record as it stands now, while elfInfo keeps the elf last passed to ShowInMode;
// the two can differ until the next refresh.
ElfInfo* CultivateElf::GetElfInfo() const {
    const CultureGrooveInfo* groove = GrooveInfo();
    return groove && groove->CulturePot ? groove->CulturePot->Elf : nullptr;
}

// The pot is stored first because GetElfInfo reads through it. Leaving both modes empty takes the
// controller's current mode and forces the pose and place to be set anew.
void CultivateElf::CultivateElfRefresh(CultivatePot* pot) {
    pot_ = pot ? pot->sceneObject : Tavu::Ref<Tavu::GameObject>();
    ShowInMode(GetElfInfo(), std::nullopt, std::nullopt);
    // Without a fresh draw the timer would still be at its initial 0, and the first walking frame
    // would start the magic.
    magicTimer = GetRandomValue(MAGIC_TIME_THREAD_MIN, MAGIC_TIME_THREAD_MAX);
}

void CultivateElf::Start() {
    SceneElfController* figure = SceneElf();
    if (!figure) {
        LogError("CultivateElf.Start: elfEnvoy binds no scene elf; the elf does not show");
        return;
    }
    elfSceneHandler = std::make_shared<SceneElfHandler>();
    figure->SceneElfRefresh(elfSceneHandler);
    ShowInMode(elfInfo.get(), std::nullopt, std::nullopt);
}

// The schedules are bound to this object's address and must not outlive it.
void CultivateElf::OnDestroy() { CancelDelayed(); }

void CultivateElf::CancelDelayed() {
    if (ScheduleUtil* s = ScheduleUtil::Default()) s->RemoveScheduleByTargetDelay(this);
}

// The elf data and view are refreshed at every call; pose and place change only when the mode does
// or when no old mode is given.
void CultivateElf::ShowInMode(ElfInfo* elf, std::optional<int> fromMode, std::optional<int> toMode) {
    if (!toMode && C::Ins) toMode = C::Ins->Mode;
    // Stored ahead of the handler test, so that a call made before Start is not lost.
    elfInfo = elf;
    if (!elfSceneHandler) return;
    if (sprite) sprite->gameObject()->SetActive(elf == nullptr);
    elfSceneHandler->SceneElfRefreshData(elf);
    elfSceneHandler->SceneElfRefreshView();
    if (!elf) {
        const CultureGrooveInfo* groove = GrooveInfo();
        const bool focused =
            groove && PottingScene::Ins && PottingScene::Ins->IsInFocus(groove->TabIdx, groove->PosIdx);
        if (sprite)
            set_sprite_renderer_image(sprite.get(), toMode == C::GrooveFoucus && focused ? EMPTY_SHOW : std::string_view());
        return;
    }
    // Same mode on both sides: the elf keeps its place, its direction and any running magic.
    if (fromMode && fromMode == toMode) return;
    const CultivatePot* pot = Pot();
    Tavu::Vector3 at = pot && pot->anchor_elfPos ? pot->anchor_elfPos->localPosition : transform->localPosition;
    at.z = CultivatePot::ELF_SHOW_LAYER;
    // Walking starts at a random x between -2.5 and 2.5, so pots do not move in step; other modes
    // keep the anchor's x. With no controller the mode is empty and the elf idles.
    if (toMode == C::Normal) {
        SetElfAni(Move);
        at.x = GetRandomValue(MOVE_THREAD_MIN, MOVE_THREAD_MAX);
    } else {
        SetElfAni(Idle);
    }
    transform->localPosition = at;
    // A magic end still pending would set an elf walking that has just been put to Idle.
    CancelDelayed();
}

void CultivateElf::SetElfAni(Ani type) {
    if (aniType == type) return;
    aniType = type;
    if (!elfSceneHandler) return;
    switch (type) {
        case None: elfSceneHandler->PlaySkeletonAni("empty", 0, false, false); break;
        case Idle: elfSceneHandler->PlaySkeletonAni("idle", 0, true, false); break;
        case Move:
            elfSceneHandler->PlaySkeletonAni("move", 0, true, false);
            TurnFace();
            break;
        // Played once, not looped. The clip's own length is the delay until OnMagicOver, and the
        // elf stands still meanwhile because the update runs only in Move.
        case Magic: {
            // Drawn again here, or the spent timer would start the magic anew on the first frame
            // of the next walk.
            magicTimer = GetRandomValue(MAGIC_TIME_THREAD_MIN, MAGIC_TIME_THREAD_MAX);
            const auto entry = elfSceneHandler->PlaySkeletonAni("special", 0, false, false);
            const double length = entry ? entry->AnimationEnd - entry->AnimationStart : 0;
            if (ScheduleUtil* s = ScheduleUtil::Default())
                s->AddScheduleOnce(ScheduleUtil::Callback::Bind<&CultivateElf::OnMagicOver>(this), length);
            break;
        }
    }
}

void CultivateElf::OnMagicOver() { SetElfAni(Move); }

// Each turn also draws a new speed and a new time to the next turn. With no side given, a draw of
// 0.7 faces left and 0.3 faces right.
void CultivateElf::TurnFace(std::optional<bool> left) {
    face = left ? *left : Random::Uniform() > 0.5;
    turnTimer = GetRandomValue(TURN_THREAD_MIN, TURN_THREAD_MAX);
    speed = GetRandomValue(SPEED_THREAD_MIN, SPEED_THREAD_MAX);
    if (elfSceneHandler) elfSceneHandler->TurnFace(face);
}

void CultivateElf::CultivateElfUpdate(double dt) {
    if (!elfSceneHandler || aniType != Move) return;
    turnTimer -= dt;
    magicTimer -= dt;
    // A reference into the transform, so the step below moves the elf directly. At speed 1.5 and
    // dt 0.1, facing left takes 0.15 off x.
    Tavu::Vector3& at = transform->localPosition;
    at.x += dt * speed * (face ? -1 : 1);
    // Tested after the step: the elf may pass a bound by one frame's step.
    if (at.x > MOVE_THREAD_MAX)
        TurnFace(true);
    else if (at.x < MOVE_THREAD_MIN)
        TurnFace(false);
    else if (turnTimer < 0)
        TurnFace(!face);
    if (magicTimer < 0) SetElfAni(Magic);
}

// Returns how long the caller should let the effect run; 0 when no elf is shown. The figure stays
// visible until OnVanished.
double CultivateElf::ElfDestroy() {
    if (!elfInfo) return 0;
    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kVanishEffect, transform.get());
    if (ScheduleUtil* s = ScheduleUtil::Default())
        s->AddScheduleOnce(ScheduleUtil::Callback::Bind<&CultivateElf::OnVanished>(this), destroyDelay);
    return destroyDelay;
}

// Shows whatever the pot record holds by then; with the pot or its elf gone, that hides the
// figure.
void CultivateElf::OnVanished() { ShowInMode(GetElfInfo(), std::nullopt, std::nullopt); }

void CultivateElf::GetClick(bool longPress) {
    const CultureGrooveInfo* groove = GrooveInfo();
    CultivatePot* pot = Pot();
    if (!groove || !pot || !GetElfInfo() || !C::Ins) return;
    const std::optional<int> mode = C::Ins->Mode;
    if (mode == C::Normal) {
        if (longPress) {
            C::ModeArgs args;
            args.page = groove->TabIdx;
            args.index = groove->PosIdx;
            C::Ins->SetMode(C::GrooveEdit, args);
        } else if (UIManager::Ins) {
            UIManager::Ins->OpenDialog(std::string(kPlantSelDialog), ViewArgs::Of(pot));
        }
        return;
    }
    // In the focus mode only short taps count, and their meaning depends on the front dialog: from
    // the planting dialog they open the picker, in the picker they drop the choice.
    if (mode != C::GrooveFoucus || longPress || !UIManager::Ins) return;
    ChainDialog* front = UIManager::Ins->GetCurChainDialog();
    if (!front) return;
    if (front->ClassName() == kPlantSelDialog) {
        if (!FramePacker::Ins) return LogError("CultivateElf.GetClick: no frame to wrap the elf picker");
        UIManager::Ins->OpenDialog(
            FramePacker::Ins->Pack<ElfSelDialog>(),
            ViewArgs::Of(ElfSelDialog::Args{std::make_shared<CultivateElfSelHandler>(), ViewArgs::Of(pot)}));
    } else if (front == ElfSelDialog::Ins) {
        const CultivateElfSelHandler* handler = CultivateElfSelHandler::Current();
        ElfSelDialog::Ins->OnElfUnSelect(handler && handler->selectedElfIdx ? *handler->selectedElfIdx : 0);
    }
}

LAYER_REGISTER_CLASS(CultivateElf);

}  // namespace layer
