/*
 * Drives the cauldron: a tap on its button becomes an alchemy or refining request, and the Play
 * methods later run the matching sequence and call back near its end. Mode, refining type and
 * materials are read from MetallurgyController, while this class remembers only what it last
 * displayed. Delays go through After, which queues steps that Tick counts down from the default
 * ScheduleUtil. Awake registers the triggers, input and tick, and OnDestroy must undo each of
 * them, because the instance outlives its scene.
 */
#include "system/Metallurgy/MetallurgyScene.h"

#include <algorithm>
#include <cmath>

#include "client/alchemy.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/FormulaInfo.h"
#include "system/ComController/InputHelper.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/MetallurgyArgs.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "system/Metallurgy/MetallurgyMainView.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

using Ev = Enum::TriggerMgr;

// Takes references to components and switches the object they sit on; references to a GameObject
// itself pick the plain overload below.
template <typename R>
void SetShown(const R& node, bool shown) {
    if (node) node->gameObject()->SetActive(shown);
}
void SetShown(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

void Message(Enum::ErrorSign sign) { MessageController::Message(static_cast<std::int64_t>(sign)); }

bool HasAlchemist() { return GameData::Player && GameData::Player->AlchemyElf(); }

// The length of the prelude's own clip, read from the dialog now open; 0
// when it could not open.
double PreludeLength() {
    auto* prelude = dynamic_cast<BaseView*>(InsOfClass(kMetallurgyPreludeDialog));
    // The length counts only while the dialog is really showing. A missing view, child or animator
    // also gives 0, and the cauldron's clip then starts on the next Tick.
    if (!prelude || prelude->ViewState != BaseView::Show || !prelude->sceneObject) return 0;
    Tavu::GameObject* ani = prelude->sceneObject->FindChild("ani");
    auto* animator = ani ? ani->GetComponent<Tavu::Animator>() : nullptr;
    return animator ? animator->GetClipLength(MetallurgyScene::kPreludeClip) : 0;
}

}  // namespace

// A non-null Ins does not prove that the scene stands, so its scene object is tested as well.
// Before any scene was made the result is null without a log entry.
MetallurgyScene* MetallurgyScene::Live() {
    MetallurgyScene* scene = Ins;
    if (scene && scene->sceneObject) return scene;
    if (scene) LogError("MetallurgyScene: the cauldron scene has gone");
    return nullptr;
}

void MetallurgyScene::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("metBtn", metBtn);
    b.Element("cauldronAni", cauldronAni);
    b.Element("sadFace", sadFace);
    b.Node("metSucFX", metSucFX);
    b.Node("metFailFX", metFailFX);
    b.Element("btnAni", btnAni);
    b.Node("t_position", t_position);
    b.Element("anmt_lcm", anmt_lcm);
}

void MetallurgyScene::Awake() {
    steps_.clear();
    LastBtnEffect.reset();
    TriggerMgr::AddTrigger(Ev::RefreshMetallurgyScene, TriggerMgr::Callback::Bind<&MetallurgyScene::OnRefreshScene>(this));
    TriggerMgr::AddTrigger(Ev::MetallurgyChangeMode, TriggerMgr::Callback::Bind<&MetallurgyScene::OnChangeMode>(this));
    InputHelper::Register(InputHelper::Callback::Bind<&MetallurgyScene::OnMouseDown>(this));
    if (ScheduleUtil* s = ScheduleUtil::Default()) s->AddSchedule(ScheduleUtil::Callback::Bind<&MetallurgyScene::Tick>(this));
    // Without an animator both lengths are 0, and the delays computed from them fall below zero,
    // which After raises to 0.
    metSuccessLength = cauldronAni ? Tavu::QZ::GetAniClipLength(cauldronAni.get(), kAlchemyClip) : 0;
    RefiningSuccessLength = cauldronAni ? Tavu::QZ::GetAniClipLength(cauldronAni.get(), kResearchClip) : 0;
    ShowHideSucessFx(false);
    ShowHideFailFx(false);
    // Alchemy is the assumed starting look, so ChangeMode plays the colour clip only once the
    // controller's mode differs from it.
    IsAlchemy = true;
}

void MetallurgyScene::OnDestroy() {
    TriggerMgr::RemoveTrigger(Ev::RefreshMetallurgyScene,
                              TriggerMgr::Callback::Bind<&MetallurgyScene::OnRefreshScene>(this));
    TriggerMgr::RemoveTrigger(Ev::MetallurgyChangeMode, TriggerMgr::Callback::Bind<&MetallurgyScene::OnChangeMode>(this));
    InputHelper::Unregister(InputHelper::Callback::Bind<&MetallurgyScene::OnMouseDown>(this));
    // Removes by target, which covers the Tick registered in Awake.
    if (ScheduleUtil* s = ScheduleUtil::Default()) s->RemoveScheduleByTargetDelay(this);
    // Queued steps may hold this object or a caller's callback, so those not yet due are dropped
    // with the scene.
    steps_.clear();
    LastBtnEffect.reset();
}

// Never runs the step at once, even for 0 seconds: it waits for a later Tick. Negative and
// non-finite delays count as 0; a clip length of 0 less the 0.7 lead, for example, gives 0 and not
// -0.7.
void MetallurgyScene::After(double seconds, std::function<void()> run) {
    steps_.push_back({std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0, std::move(run)});
}

void MetallurgyScene::Tick(double dt) {
    if (steps_.empty()) return;
    // Due steps are moved out before any runs, because a step may call After and grow steps_
    // during a loop over it. Steps due in the same Tick run in the order they were queued, not by
    // their remaining time.
    std::vector<std::function<void()>> due;
    for (Step& s : steps_) {
        s.remaining -= dt;
        // The tolerance absorbs rounding: 1.0 less ten ticks of 0.1 leaves about 1.4e-16, which
        // still counts as due. The erase below must use the same test, or steps already moved out
        // would stay in the list.
        if (s.remaining <= 1e-9) due.push_back(std::move(s.run));
    }
    std::erase_if(steps_, [](const Step& s) { return s.remaining <= 1e-9; });
    // A step may end the scene: the rest of this frame's steps run all the
    // same, as nothing of them reads the scene after it has gone.
    for (auto& run : due)
        if (run) run();
}

void MetallurgyScene::OnMouseDown(Tavu::GameObject* obj) {
    // The handler hears of presses on other objects too, and on none; only the cauldron's button
    // goes on.
    if (!obj || !metBtn || obj != metBtn.get()) return;
    MetallurgyController* ctrl = MetallurgyController::Ins;
    // IsAlchemy is optional, and an unset value equals neither true nor false, so it ends in the
    // log entry, as does refining of any type but TypeNew.
    if (ctrl && ctrl->IsAlchemy == true) {
        StartAlchemy();
    } else if (ctrl && ctrl->IsAlchemy == false && ctrl->RefiningType == MetallurgyController::TypeNew) {
        StartRefining();
    } else {
        LogError("OnMouseDown");
    }
}

void MetallurgyScene::StartAlchemy() {
    if (!HasAlchemist()) {
        Message(Enum::ErrorSign::noFairy);
        return;
    }
    MetallurgyController* ctrl = MetallurgyController::Ins;
    if (!ctrl || ctrl->IsAlchemy != true) {
        LogError("StartAlchemy");
        return;
    }
    // Materials are not counted here; MetBtnShowRefresh decides by them whether the button is
    // shown. The request itself carries no fields.
    MessageMgr::SendOnce(Enum::Opcode::C2G_AlchemyStart, Veltara::C2G_AlchemyStart(), {ctrl});
}

void MetallurgyScene::StartRefining() {
    if (!HasAlchemist()) {
        Message(Enum::ErrorSign::noFairy);
        return;
    }
    MetallurgyController* ctrl = MetallurgyController::Ins;
    if (!ctrl || ctrl->RefiningType != MetallurgyController::TypeNew || !ctrl->RefiningFormulaID) {
        LogError("StartRefining");
        return;
    }
    // The cost depends on how many formulas are already known and is rounded down before the gold
    // check: 120.75 would be compared as 120.
    const auto cost = static_cast<std::int64_t>(std::floor(FormulaInfo::RefiningCost(ctrl->FormulaCount())));
    // HasAlchemist above has already established that the Player exists.
    if (!GameData::Player->EnoughItem(Enum::ItemSpecial::IsGold, cost)) {
        Message(Enum::ErrorSign::goldLimit);
        return;
    }
    Veltara::C2G_AlchemyRefining request;
    request.set_refiningformulaid(*ctrl->RefiningFormulaID);
    if (ctrl->FinalMaterials)
        for (const auto& [itemId, count] : *ctrl->FinalMaterials)
            (*request.mutable_materials())[itemId] = static_cast<std::int32_t>(count);
    MessageMgr::SendOnce(Enum::Opcode::C2G_AlchemyRefining, request, {ctrl});
}

void MetallurgyScene::HideWindow() {
    // The button goes first, so no second tap can start another request during the sequence. The
    // window's object is only switched off, not closed through UIManager.
    MetBtnShowRefresh(false);
    if (MetallurgyMainView* window = MetallurgyMainView::Ins; window && window->sceneObject)
        window->sceneObject->SetActive(false);
}

void MetallurgyScene::PlayMetAni(std::function<void()> done) {
    HideWindow();
    double prelude = 0;
    // An open prelude is not opened again; prelude then stays 0 and the cauldron starts without
    // waiting.
    if (auto* open = dynamic_cast<BaseView*>(InsOfClass(kMetallurgyPreludeDialog));
        open && open->ViewState == BaseView::Show) {
        // The earlier brew's prelude still shows: this one follows without its own.
        LogError("MetallurgyScene.PlayMetAni: the prelude is still open; this brew plays without one");
    } else if (UIManager::Ins) {
        UIManager::Ins->OpenDialog(std::string(kMetallurgyPreludeDialog));
        prelude = PreludeLength();
    }
    After(prelude, [this] {
        if (cauldronAni) cauldronAni->Play(kAlchemyClip, 0, 0);
    });
    // Both delays count from now. With a prelude of 2.0 s and a clip of 5.0 s, the clip starts at
    // 2.0 and done runs at 2.0 + 5.0 - 0.7 = 6.3, shortly before the clip ends.
    After(prelude + metSuccessLength - kAlchemyLead, std::move(done));
}

void MetallurgyScene::PlayRefiningAni(std::function<void()> done, bool success) {
    HideWindow();
    if (cauldronAni) cauldronAni->Play(kResearchClip, 0, 0);
    // With a clip of 4.0 s, done runs at 4.0 - 0.5 = 3.5 and the success sound at 4.0 - 1.3 = 2.7,
    // so the sound leads the result by 0.8 s.
    After(RefiningSuccessLength - kResearchLead, std::move(done));
    if (success)
        After(RefiningSuccessLength - kSuccessSoundLead, [] {
            Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kSuccessSound), 1, false, true);
        });
}

void MetallurgyScene::ShowHideSucessFx(bool show) { SetShown(metSucFX, show); }

// Effect, sad face and the anmt_lcm clip change together; Awake calls this with false to set the
// normal state.
void MetallurgyScene::ShowHideFailFx(bool show) {
    SetShown(metFailFX, show);
    SetShown(sadFace, show);
    if (anmt_lcm) anmt_lcm->Play(show ? "monvlianjin2" : "monvlianjin1", 0, 0);
}

void MetallurgyScene::BtnEffectShowRefresh(bool canAct, std::optional<bool> isAlchemy) {
    std::string clip = isAlchemy == true ? (canAct ? "lianjinzi2" : "lianjinzi1") : (canAct ? "yanfazi2" : "yanfazi1");
    // Refreshes come often with nothing changed; without this test each one would restart the clip
    // from its beginning.
    if (LastBtnEffect == clip) return;
    if (btnAni) btnAni->Play(clip, 0, 0);
    LastBtnEffect = std::move(clip);
}

void MetallurgyScene::MetBtnShowRefresh(std::optional<bool> show) {
    MetallurgyController* ctrl = MetallurgyController::Ins;
    // A mode can only be set when there is a controller, so the branches below that test it may
    // use ctrl freely.
    std::optional<bool> mode = ctrl ? ctrl->IsAlchemy : std::nullopt;
    bool shown = false;
    // An explicit value wins over the rules. Otherwise alchemy shows the button when no material
    // lacks, refining only for TypeNew, and an unset mode hides it.
    if (show)
        shown = *show;
    else if (mode == true)
        shown = !ctrl->IsLackMaterial();
    else if (mode == false)
        shown = ctrl->RefiningType == MetallurgyController::TypeNew;
    SetShown(metBtn, shown);
    BtnEffectShowRefresh(shown, mode);
}

void MetallurgyScene::ChangeMode() {
    MetallurgyController* ctrl = MetallurgyController::Ins;
    // Repeated triggers for the same mode stop here, so the colour change is not replayed.
    if (!ctrl || !ctrl->IsAlchemy || *ctrl->IsAlchemy == IsAlchemy) return;
    IsAlchemy = *ctrl->IsAlchemy;
    if (!cauldronAni) return;
    // One clip serves both directions: refining plays it forwards from 0, alchemy backwards from
    // its end at 1 with speed -1.
    cauldronAni->SetFloat(kSpeed, IsAlchemy ? -1 : 1);
    cauldronAni->Play(kColourClip, 0, IsAlchemy ? 1 : 0);
}

std::optional<Tavu::Vector3> MetallurgyScene::AnchorInUI() const {
    // Callers may still hold the instance after the scene has gone, so the object is tested before
    // the anchor's position is read.
    if (!sceneObject || !t_position) {
        LogError("MetallurgyScene: the cauldron scene has gone; it has no anchor");
        return std::nullopt;
    }
    return Tavu::QZ::SwitchPosFromSceneToUI(t_position->position());
}

// Passes no value, so the button is judged afresh by the controller's state.
void MetallurgyScene::OnRefreshScene(const Values&) { MetBtnShowRefresh(); }
void MetallurgyScene::OnChangeMode(const Values&) { ChangeMode(); }

LAYER_REGISTER_CLASS(MetallurgyScene);

}  // namespace layer
