/*
 * Owns the area dialog's mode and routes each call to the panel that the mode selects. An opening
 * goes OnShowView, which picks the area and mode, then OnPreOpen, which does nothing without them.
 * A start reply moves Prepare to ToExplore, and the end of the switch clip moves that to
 * Exploring; meanwhile frame and refresh calls reach neither panel. Every way of closing ends in
 * ClearMode, which empties the mode and releases the scene. The telescope drag runs beside this on
 * global input callbacks, registered in Awake and removed in OnDestroy.
 */
#include "system/Gather/GatherPrepareExploreView.h"

#include <memory>
#include <string>

#include "cfg_msg/area.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/RectGeometry.h"
#include "host/Tavu/SceneRender.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/ComWidget/LeveledNameWidget.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"
#include "system/Gather/AreaNameWidgetHandler.h"
#include "system/Gather/GatherElfSelHandler.h"
#include "system/Gather/GatherExploreView.h"
#include "system/Gather/GatherPrepareView.h"
#include "system/Gather/GatherScene.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/qz_presentation.h"
#include "util/tavu/qz_screen_size.h"

namespace layer {

namespace {
// Shared by the removal and the scheduling in SetMode, so both name the same method on the same
// object.
ScheduleUtil::Callback SwitchOver(GatherPrepareExploreView* view) {
    return ScheduleUtil::Callback::Bind<&GatherPrepareExploreView::ToExploreOverHook>(view);
}
}  // namespace

GatherPrepareExploreView::GatherPrepareExploreView() { GatherPrepareLink::Ins = this; }

GatherPrepareExploreView::~GatherPrepareExploreView() {
    // Leaves the link alone if a newer dialog has taken it over.
    if (GatherPrepareLink::Ins == this) GatherPrepareLink::Ins = nullptr;
}

void GatherPrepareExploreView::DeclareOutlets(Tavu::OutletBinder& b) {
    LeveledNameWidget* name = nullptr;
    // The binder fills a raw pointer, which is then wrapped in a BoundRef; the two panels below
    // are bound the same way.
    b.Script("envoy_NameWidget", name);
    envoy_NameWidget = Tavu::BoundRef<LeveledNameWidget>(name);
    b.Element("lvLabel", lvLabel);
    b.Element("bgCliker", bgCliker);
    GatherPrepareView* prepare = nullptr;
    b.Script("prepareHandler", prepare);
    prepareHandler = Tavu::BoundRef<GatherPrepareView>(prepare);
    GatherExploreView* explore = nullptr;
    b.Script("exploreHandler", explore);
    exploreHandler = Tavu::BoundRef<GatherExploreView>(explore);
    b.Element("anim1", anim1);
    b.Element("anim2", anim2);
    b.Value("aniName1", aniName1);
    b.Value("aniName2", aniName2);
    b.Element("areaPic", areaPic);
    b.Node("maskRectTran", maskRectTran);
    b.Value("telescopMoveSpeed", telescopMoveSpeed);
}

GatherAreaInfo* GatherPrepareExploreView::areaInfo() const {
    if (!areaType || !GameData::Player) return nullptr;
    auto it = GameData::Player->GatherAreaDic.find(*areaType);
    return it == GameData::Player->GatherAreaDic.end() ? nullptr : it->second.get();
}

std::optional<std::int32_t> GatherPrepareExploreView::OpenAreaType() const {
    // Tied to the mode because areaType itself outlives a close: without a mode no area counts as
    // open.
    return Mode ? areaType : std::nullopt;
}

void GatherPrepareExploreView::Awake() {
    UIDialog::Awake();
    // The very handles registered here are the ones OnDestroy removes.
    auto& input = Veltara::InputManager::Instance();
    // The callbacks capture this, so the handles are kept as members for OnDestroy to remove; one
    // left registered would call into a destroyed dialog.
    downAction_ = std::make_shared<const std::function<void()>>(InteractEventPacker([this] { OnInputDown(); }));
    moveAction_ = std::make_shared<const std::function<void(double, double)>>(
        InteractEventPacker([this](double dx, double dy) { OnInputMove(dx, dy); }));
    upAction_ = std::make_shared<const std::function<void()>>(InteractEventPacker([this] { OnInputUp(); }));
    input.AddDownAction(downAction_);
    input.AddMoveAction(moveAction_);
    input.AddUpAction(upAction_);
    if (LeveledNameWidget* name = envoy_NameWidget.get(); name && name->sceneObject) name->sceneObject->SetActive(true);
}

void GatherPrepareExploreView::OnDestroy() {
    UIDialog::OnDestroy();
    isTouchTeleScope = false;
    KillCamTween();
    auto& input = Veltara::InputManager::Instance();
    // A handle is null if Awake never ran, and then there is nothing to remove.
    if (downAction_) input.RemoveDownAction(downAction_);
    if (moveAction_) input.RemoveMoveAction(moveAction_);
    if (upAction_) input.RemoveUpAction(upAction_);
    downAction_ = nullptr;
    moveAction_ = nullptr;
    upAction_ = nullptr;
}

void GatherPrepareExploreView::OnShowView(const ViewArgs& args) {
    // An instance replaced during its close never reached its close end.
    Mode.reset();
    const GatherPrepareArgs* a = args.As<GatherPrepareArgs>();
    if (!a) {
        LogError("GatherPrepareExploreView.OnShowView: opened without an area type; nothing is shown");
        areaType.reset();
        return;
    }
    areaType = a->areaType;
    GatherAreaInfo* area = areaInfo();
    if (!area) {
        LogError("GatherPrepareExploreView.OnShowView: the player has no area of type", a->areaType);
        // The mode is still empty here, so the opening, frame and refresh calls that follow find
        // nothing to do.
        return;
    }
    // The scene is entered before the mode is set, because in Exploring mode SetMode runs the
    // explore panel's OnShowView, which sends the team into that scene.
    if (GatherScene::Ins)
        GatherScene::Ins->EnterGatherView(*area, areaPic.get());
    else
        LogError("GatherPrepareExploreView.OnShowView: no gathering scene holder; no area scene");
    SetMode(area->IsExplored() ? Exploring : Prepare);
}

void GatherPrepareExploreView::LevelShow() {
    const GatherAreaInfo* area = areaInfo();
    if (lvLabel && area && area->Cfg) set_text(lvLabel.get(), "lv." + std::to_string(area->Cfg->lvl()));
}

void GatherPrepareExploreView::OnPreOpen() {
    GatherAreaInfo* area = areaInfo();
    if (!area || !Mode) return;
    if (LeveledNameWidget* name = envoy_NameWidget.get())
        name->LeveledNameWidgetInit(std::make_shared<AreaNameWidgetHandler>(area));
    LevelShow();
    if (bgCliker) {
        // Cleared first so that a replayed opening does not stack a second handler.
        bgCliker->ClearClick();
        bgCliker->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnBgClick(); }));
    }
    // ToExplore has no branch: SetMode opens the explore panel itself during that switch.
    if (*Mode == Exploring) {
        if (GatherExploreView* explore = exploreHandler.get()) explore->OnPreOpen();
    } else if (*Mode == Prepare) {
        if (GatherPrepareView* prepare = prepareHandler.get()) prepare->OnPreOpen();
    }
}

void GatherPrepareExploreView::RefreshView() {
    if (!Mode) return;
    LevelShow();
    if (LeveledNameWidget* name = envoy_NameWidget.get()) name->RefreshBtnShow();
    if (*Mode == Prepare) {
        if (GatherPrepareView* prepare = prepareHandler.get()) prepare->RefreshView();
    } else if (*Mode == Exploring) {
        if (GatherExploreView* explore = exploreHandler.get()) explore->RefreshView();
    }
}

void GatherPrepareExploreView::OnUpdateView(double dt) {
    if (!Mode) return;
    if (*Mode == Prepare) {
        if (GatherPrepareView* prepare = prepareHandler.get()) prepare->OnUpdateView(dt);
    } else if (*Mode == Exploring) {
        if (GatherExploreView* explore = exploreHandler.get()) explore->OnUpdateView(dt);
    }
}

void GatherPrepareExploreView::OnPreClose() {
    // In ToExplore nothing is called, as SetMode has already run the prepare panel's OnPreClose.
    if (Mode == Prepare) {
        if (GatherPrepareView* prepare = prepareHandler.get()) prepare->OnPreClose();
    } else if (Mode == Exploring) {
        if (GatherExploreView* explore = exploreHandler.get()) explore->OnPreClose();
    }
}

void GatherPrepareExploreView::OnAftClose() { ClearMode(); }

void GatherPrepareExploreView::OnInstanceGone(bool wasShown) {
    UIDialog::OnInstanceGone(wasShown);
    ClearMode();
}

void GatherPrepareExploreView::ClearMode() {
    Mode.reset();
    // Ends any drag as well, so a pointer move arriving after the close no longer shifts the
    // camera.
    isTouchTeleScope = false;
    KillCamTween();
    if (GatherScene::Ins) GatherScene::Ins->OnGatherViewClose();
}

void GatherPrepareExploreView::CloseNow() {
    if (!sceneObject) {
        ClearMode();
        return;
    }
    // Has to precede ClearMode, which wipes the mode this test depends on.
    if (Mode == Prepare)
        if (GatherPrepareView* prepare = prepareHandler.get()) prepare->OnPreClose();
    ClearMode();
    // Destroyed at once, so its close clip never runs; the destruction lets
    // go of the camera.
    Tavu::QZ::Destroy(sceneObject);
}

void GatherPrepareExploreView::OnBgClick() {
    // Only a running exploration closes on a background tap; while preparing or switching the tap
    // is ignored.
    if (Mode == Exploring && UIManager::Ins) UIManager::Ins->CloseDialog<GatherPrepareExploreView>();
}

void GatherPrepareExploreView::SetMode(int mode) {
    // Asking for the current mode is a silent no-op. An empty mode equals no number, so a first
    // call always goes on to the switch.
    if (Mode == mode) return;
    GatherPrepareView* prepare = prepareHandler.get();
    GatherExploreView* explore = exploreHandler.get();
    const auto refuse = [&] {
        LogWarning("GatherPrepareExploreView.SetMode: no switch from mode " + (Mode ? std::to_string(*Mode) : "none") +
                   " to " + std::to_string(mode) + "; the mode stays");
    };
    // The accepted moves are none to Prepare, none to Exploring, Prepare to ToExplore, and
    // ToExplore to Exploring. Anything else is logged and leaves the mode unchanged.
    switch (mode) {
        case Prepare:
            if (Mode) return refuse();
            Mode = Prepare;
            if (prepare) prepare->OnShowView();
            return;
        case Exploring:
            // The clip has finished and the panel was shown when the switch began, so only the
            // mode changes; running OnShowView again would reset the markers already drawn.
            if (Mode == ToExplore) {
                Mode = Exploring;
                return;
            }
            if (Mode) return refuse();
            Mode = Exploring;
            Tavu::QZ::PlayAnimation(anim1.get(), aniName1, 1);
            Tavu::QZ::PlayAnimation(anim2.get(), aniName2, 1);
            // Only OnShowView is called here, since the dialog's own OnPreOpen follows and opens
            // the panel.
            if (explore) explore->OnShowView();
            return;
        case ToExplore: {
            // Only a dialog still preparing switches: a second start reply changes no panel.
            if (Mode != Prepare) return refuse();
            Mode = ToExplore;
            // The dialog's OnPreOpen ran while the mode was Prepare and reached only that panel,
            // so the explore panel gets both of its opening steps here, in their required order.
            if (explore) {
                explore->OnShowView();
                explore->OnPreOpen();
            }
            const double length = Tavu::QZ::PlayAnimation(anim1.get(), aniName1, 0);
            Tavu::QZ::PlayAnimation(anim2.get(), aniName2, 0);
            if (prepare) prepare->OnPreClose();
            // Swept with this dialog's schedules when its instance goes.
            if (ScheduleUtil* schedule = ScheduleUtil::Default()) {
                // Any switch callback still pending is dropped first, so one clip leads to one
                // ToExploreOverHook call, due after the length that PlayAnimation returned.
                schedule->RemoveScheduleDelay(SwitchOver(this));
                schedule->AddScheduleOnce(SwitchOver(this), length);
            }
            return;
        }
        default:
            refuse();
    }
}

void GatherPrepareExploreView::ToExploreOverHook(double) {
    // If the dialog was closed while the clip ran, the mode is empty by now and the late callback
    // must not set it again.
    if (Mode != ToExplore) return;
    if (GatherExploreView* explore = exploreHandler.get()) explore->OnAftOpen();
    SetMode(Exploring);
}

void GatherPrepareExploreView::UnSelElf(int listIdx) {
    if (Mode != Prepare || !ElfSelDialog::Ins) return;
    // The picker may be open with a different kind of handler; the cast then gives null and the
    // tap does nothing.
    if (auto* mode = dynamic_cast<GatherElfSelHandler*>(ElfSelDialog::Ins->ModeHandler.get())) mode->OnElfUnSelect(listIdx);
}

void GatherPrepareExploreView::OnSelElf() {
    if (Mode != Prepare) return;
    if (GatherPrepareView* prepare = prepareHandler.get()) prepare->OnElfChange();
}

// Selecting and deselecting both only change the team, so the prepare panel refreshes the same way
// for either.
void GatherPrepareExploreView::OnUnSelElf() { OnSelElf(); }

// ---------------------------------------------------------------------------
// Telescope drag

void GatherPrepareExploreView::KillCamTween() {
    if (camTweener && camTweener->IsActive()) camTweener->Kill();
    camTweener = nullptr;
}

void GatherPrepareExploreView::OnInputDown() {
    // A camera still springing back is stopped where it is, so the tween does not pull against the
    // new drag.
    KillCamTween();
    isTouchTeleScope = false;
    Tavu::Transform* canvas = DefaultSceneObjectInfo::CanvasUITrans;
    Tavu::Transform* mask = maskRectTran.get();
    if (!canvas || !mask) return;
    const Tavu::Vector3 screen = Veltara::InputManager::Instance().MousePosition();
    const LVector3 pointer = qz::ScreenToCanvas(screen.x, screen.y);
    // The pointer is in canvas coordinates, so the mask's centre is converted to them too and its
    // rectangle is moved there before the test. A press outside leaves the flag false, and the
    // moves that follow are ignored.
    const Tavu::Vector3 centre = canvas->InverseTransformPoint(mask->position());
    Tavu::Rect rect = Tavu::RectOf(mask);
    rect.SetCenter({centre.x, centre.y});
    isTouchTeleScope = rect.Contains(Tavu::Vector2{pointer.x, pointer.y});
}

void GatherPrepareExploreView::OnInputMove(double dx, double dy) {
    if (!isTouchTeleScope || !GatherScene::Ins) return;
    GatherSceneArea* area = GatherScene::Ins->selectedArea.get();
    if (!area || !area->rtCam) return;
    const int height = qz::GetScreenHeight();
    // Scales the drag by screen height, so the same share of the screen moves the camera equally
    // far at any resolution. At design height and speed 1 a pixel moves it 0.001; on a screen
    // twice as high, 0.0005. A height of 0 falls back to the design height, which avoids dividing
    // by zero.
    const double perPixel = 1.0 / (height > 0 ? height : qz::DesignHeight) * qz::DesignHeight * kDragUnit * telescopMoveSpeed;
    const Tavu::Vector3 cam = area->rtCam->gameObject()->transform()->position();
    // Only x and y follow the pointer; z keeps the camera's depth.
    area->SetGatherCameraPos(Tavu::Vector3{cam.x + dx * perPixel, cam.y + dy * perPixel, cam.z});
}

void GatherPrepareExploreView::OnInputUp() {
    const bool dragged = isTouchTeleScope;
    // Cleared before the early return, so the drag ends even when no camera is there to move back.
    isTouchTeleScope = false;
    GatherSceneArea* area = dragged && GatherScene::Ins ? GatherScene::Ins->selectedArea.get() : nullptr;
    if (!area || !area->rtCam) return;
    KillCamTween();
    // Starts from wherever the drag left the camera. The tween is kept so that the next press or a
    // close can stop it.
    camTweener = Tavu::DOMove(area->rtCam->gameObject()->transform(), area->oriCamPos, kCamBackSeconds);
}

LAYER_REGISTER_CLASS(GatherPrepareExploreView);

LAYER_MODULE("system/Gather/GatherPrepareExploreView", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
