/*
 * Builds the pots of the shown page, keeps their depth and visibility in step with the scene mode,
 * and turns touches into pot clicks and harvest requests. Awake lays out one empty node per page
 * and reads the groove heights; pots are then made from the player's groove records as a page
 * opens and destroyed once the switch away from it ends. CultivatePotArr, keyed by page and then
 * index, is the shared record of what stands where. Harvesting and unlocking here just send
 * requests, leaving the groove records untouched.
 */
#include "system/Potting/PottingScene.h"

#include <cmath>

#include "cfg_msg/message.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/plant_place.pb.h"
#include "cfg_msg/pot.pb.h"
#include "client/culture.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/UI/HitTest.h"
#include "host/Veltara/RayCastTool.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/InputHelper.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Potting/Plants/CultivatePlantBase.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PottingMainView.h"
#include "system/Potting/PottingSeams.h"
#include "util/tavu/MessageMgr.h"

namespace layer {

namespace {
using C = PottingController;

// Looks up with find instead of [], so asking for a missing page or groove adds no empty entry to
// the player's table. Null covers a missing player, page, index or record alike.
CultureGrooveInfo* GrooveRecord(std::int32_t page, std::int32_t index) {
    if (!GameData::Player) return nullptr;
    auto& table = GameData::Player->CultureGrooveTable;
    auto p = table.find(page);
    if (p == table.end()) return nullptr;
    auto i = p->second.find(index);
    return i == p->second.end() ? nullptr : i->second.get();
}

std::optional<int> CurMode() { return C::Ins ? C::Ins->Mode : std::nullopt; }
std::optional<std::int32_t> CurPage() { return C::Ins ? C::Ins->CurTabIdx : std::nullopt; }
// Zero without a controller, which makes the loops over a page's grooves run no rounds.
std::int32_t PerPage() { return C::Ins ? C::Ins->tabGrooveCount : 0; }
}  // namespace

void PottingScene::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("blackBg", blackBg);
    b.Element("PottingScene", PottingSceneImg);
    b.Element("bgBoxCollider", bgBoxCollider);
}

void PottingScene::Awake() {
    ResetSeamRecords();
    InputHelper::Register(InputHelper::Callback::Bind<&PottingScene::OnMouseClick>(this));
    auto& input = Veltara::InputManager::Instance();
    // The three actions are kept in members because OnDestroy must hand the same pointers back to
    // remove them.
    down_ = std::make_shared<const std::function<void()>>([this] { OnMouseDown(); });
    move_ = std::make_shared<const std::function<void(double, double)>>([this](double dx, double dy) { OnMouseMove(dx, dy); });
    press_ = std::make_shared<const std::function<void(double)>>([this](double s) { OnMousePress(s); });
    input.AddDownAction(down_);
    input.AddMoveAction(move_);
    input.AddLongPressAction(press_);

    // The dark background covers the whole scene picture, whatever its layout size.
    if (blackBg && PottingSceneImg) {
        blackBg->gameObject()->transform()->localScale = PottingSceneImg->gameObject()->transform()->localScale;
        blackBg->drawMode = Tavu::SpriteRenderer::DrawMode::Sliced;
        blackBg->size = PottingSceneImg->size;
    }
    // The touch area takes the picture's width and height but keeps its own depth.
    if (bgBoxCollider && PottingSceneImg)
        bgBoxCollider->size = {PottingSceneImg->size.x, PottingSceneImg->size.y, bgBoxCollider->size.z};

    CultivatePotArr.clear();
    transform->localPosition = {0, 0, 0};
    TabTrans.clear();
    const std::int32_t pages = C::Ins ? C::Ins->tabCount : 0;
    // Pages count from 1 and the position array from 0, so page 3 stands at tabPosArr[2]. Without
    // a controller the count is 0 and C::Ins is not touched in the loop.
    for (std::int32_t i = 1; i <= pages; ++i) {
        auto tab = Tavu::GameObject::Create("tab" + std::to_string(i), sceneObject.get());
        tab->transform()->localPosition = {C::Ins->tabPosArr[i - 1], 0, TAB_SHOW_DIS};
        TabTrans[i] = tab->TransformRef();
    }
    groovePosYArr.clear();
    for (std::int32_t i = 1; i <= PerPage(); ++i) {
        Tavu::GameObject* g = sceneObject->FindChild("groove" + std::to_string(i));
        if (!g) LogError("PottingScene.Awake: no groove anchor", i);
        // A missing anchor still adds a height of 0. Skipping it would shift the later ones, and
        // groove 3 would no longer be found at [2].
        groovePosYArr.push_back(g ? g->transform()->localPosition.y : 0);
    }
    if (PotsUIViewFace* overlays = FindPotsUIView()) {
        // The overlays hang under the cultivation window when it is open, otherwise under the
        // general layout node.
        Tavu::Transform* parent = PottingMainView::Ins && PottingMainView::Ins->sceneObject
                                      ? PottingMainView::Ins->transform.get()
                                      : DefaultSceneObjectInfo::LayoutViewTrans;
        overlays->OpenOverlays(parent);
    }
}

// The input callbacks hold this object's address, so all four must be removed before it goes away;
// one left behind would call into a destroyed scene.
void PottingScene::OnDestroy() {
    if (PotsUIViewFace* overlays = FindPotsUIView()) overlays->CloseOverlays();
    InputHelper::Unregister(InputHelper::Callback::Bind<&PottingScene::OnMouseClick>(this));
    auto& input = Veltara::InputManager::Instance();
    input.RemoveDownAction(down_);
    input.RemoveMoveAction(move_);
    input.RemoveLongPressAction(press_);
    Single::OnDestroy();
}

// TabTrans gets its keys in Awake, one for each page. Callers test here before using [], which
// would otherwise add an empty node for an unknown page.
bool PottingScene::ValidPage(std::int32_t page, std::string_view who) const {
    if (TabTrans.contains(page)) return true;
    LogError(std::string(who) + ": no such page", page);
    return false;
}

// ---------------------------------------------------------------------------
void PottingScene::StartSwitchTab(std::optional<std::int32_t> oldPage, std::int32_t newPage) {
    // The new page is built before the old one is touched, so both stand side by side until
    // EndSwitchTab. The first page shown has no old page, and then this and the overlay call are
    // the main work.
    BuildTabScene(newPage);
    // The shown page was hidden (the pot shop over it): the new one is hidden
    // in its stead and the one left goes back to its place, so the page shown
    // when the shop closes is the one that comes back.
    if (oldPage && *oldPage != newPage && hidden_.contains(*oldPage)) {
        ShowHideTabScene(false, newPage);
        ShowHideTabScene(true, *oldPage);
    }
    if (PotsUIViewFace* overlays = FindPotsUIView()) overlays->StartSwitchTab(oldPage, newPage);
    if (oldPage)
        for (auto& [index, obj] : CultivatePotArr[*oldPage])
            if (CultivatePot* pot = Tavu::BoundOn<CultivatePot>(obj.get())) pot->OnSwitchTabStart();
}

// The old pots are told that the switch is over while they still exist, then destroyed, and the
// overlays hear of it last. On the first page shown there is nothing to clear, and the overlays
// are not called.
void PottingScene::EndSwitchTab(std::optional<std::int32_t> oldPage, std::int32_t newPage) {
    if (!oldPage) return;
    for (auto& [index, obj] : CultivatePotArr[*oldPage])
        if (CultivatePot* pot = Tavu::BoundOn<CultivatePot>(obj.get())) pot->OnSwitchTabEnd();
    DestroyTabScene(*oldPage);
    if (PotsUIViewFace* overlays = FindPotsUIView()) overlays->EndSwitchTab(oldPage, newPage);
}

// Nothing in the scene changes here; the groove is redrawn when the reply is handled. Page and
// index form the request's target, which ties it to this one groove.
void PottingScene::UnLockGroove(std::int32_t page, std::int32_t index) {
    Veltara::C2G_CultureUnlockGroove req;
    req.set_page(page);
    req.set_index(index);
    MessageMgr::SendOnce(Enum::Opcode::C2G_CultureUnlockGroove, req,
                         PottingController::SceneSender(PottingController::PotTarget(page, index)));
}

void PottingScene::BuildTabScene(std::optional<std::int32_t> page) {
    if (!page) page = CurPage();
    if (!page) return LogError("PottingScene.BuildTabScene: no page");
    if (!ValidPage(*page, "PottingScene.BuildTabScene")) return;
    // Creates the page's entry even if not one of its pots can be built.
    CultivatePotArr[*page];
    for (std::int32_t i = 1; i <= PerPage(); ++i) BuildGrooveScene(i, *page);
}

void PottingScene::BuildGrooveScene(std::int32_t index, std::int32_t page) {
    if (!ValidPage(page, "PottingScene.BuildGrooveScene")) return;
    if (index < 1 || index > static_cast<std::int32_t>(groovePosYArr.size()))
        return LogError("PottingScene.BuildGrooveScene: no such index", index);
    // The slot is made before the record is looked up, so a failed build leaves an empty one.
    // Empty counts as no pot: a later build may fill it, while a filled slot is refused so that no
    // pot is lost or doubled.
    auto& slot = CultivatePotArr[page][index];
    if (slot) return LogError("PottingScene.BuildGrooveScene: a pot stands there already, page", page, "index", index);
    CultureGrooveInfo* record = GrooveRecord(page, index);
    if (!record) return LogError("PottingScene.BuildGrooveScene: no groove record, page", page, "index", index);
    if (CultivatePot* pot = CultivatePot::Create(record, TabTrans[page].get(), groovePosYArr[index - 1]))
        slot = pot->sceneObject;
}

void PottingScene::DestroyTabScene(std::optional<std::int32_t> page) {
    if (!page) page = CurPage();
    if (!page) return LogError("PottingScene.DestroyTabScene: no page");
    for (std::int32_t i = 1; i <= PerPage(); ++i) DestroyGrooveScene(i, *page);
    // Also drops the empty slots that failed builds left, which DestroyGrooveScene reports but
    // does not erase.
    CultivatePotArr.erase(*page);
}

void PottingScene::DestroyGrooveScene(std::int32_t index, std::int32_t page) {
    auto p = CultivatePotArr.find(page);
    if (p == CultivatePotArr.end()) return LogError("PottingScene.DestroyGrooveScene: no pot, page", page, "index", index);
    auto i = p->second.find(index);
    if (i == p->second.end() || !i->second)
        return LogError("PottingScene.DestroyGrooveScene: no pot, page", page, "index", index);
    // The object is destroyed through the slot's reference, so the slot must be erased afterwards.
    Tavu::QZ::Destroy(i->second);
    p->second.erase(i);
}

void PottingScene::RefreshTabScene(std::optional<std::int32_t> page) {
    if (!page) page = CurPage();
    if (!page) return LogError("PottingScene.RefreshTabScene: no page");
    for (std::int32_t i = 1; i <= PerPage(); ++i) RefreshGrooveScene(i, *page);
}

void PottingScene::RefreshGrooveScene(std::int32_t index, std::int32_t page) {
    // A change on a page that is not shown needs no redraw, since that page is built from its
    // groove records when it is opened.
    if (CurPage() != page) return;
    CultivatePot* pot = PotAt(page, index);
    if (!pot) return LogError("PottingScene.RefreshGrooveScene: no pot, page", page, "index", index);
    CultureGrooveInfo* record = GrooveRecord(page, index);
    if (!record) return LogError("PottingScene.RefreshGrooveScene: no groove record, page", page, "index", index);
    // The pot takes the new record before its overlay is refreshed, so the overlay is never
    // redrawn ahead of the pot.
    pot->PotRefresh(record);
    if (PotsUIViewFace* overlays = FindPotsUIView()) overlays->RefreshPotUI(page, index);
}

// Hiding moves the page's node far away instead of switching it off, and showing puts it back:
// page 2 returns to tabPosArr[1]. The hidden_ set remembers the state, because StartSwitchTab must
// know whether to pass it on to the next page.
void PottingScene::ShowHideTabScene(bool show, std::optional<std::int32_t> page) {
    if (!page) page = CurPage();
    if (!page) return LogError("PottingScene.ShowHideTabScene: no page");
    if (!ValidPage(*page, "PottingScene.ShowHideTabScene")) return;
    Tavu::Transform* tab = TabTrans[*page].get();
    if (!tab) return;
    if (show)
        hidden_.erase(*page);
    else
        hidden_.insert(*page);
    tab->localPosition = show ? Tavu::Vector3{C::Ins ? C::Ins->tabPosArr[*page - 1] : 0, 0, TAB_SHOW_DIS}
                              : GameDefineData::NO_MAN_LAND;
}

bool PottingScene::IsInFocus(std::int32_t page, std::int32_t index) const {
    // An empty focus equals no number, so the answer is false for every groove while nothing is in
    // focus.
    return FocusPotTab == page && FocusPotPos == index;
}

CultivatePot* PottingScene::PotAt(std::int32_t page, std::int32_t index) const {
    auto p = CultivatePotArr.find(page);
    if (p == CultivatePotArr.end()) return nullptr;
    auto i = p->second.find(index);
    return i == p->second.end() ? nullptr : Tavu::BoundOn<CultivatePot>(i->second.get());
}

// Grooves whose slot is empty are left out, so callers may use each pointer without a test. The
// list is empty when no page is shown or the page has no entry.
std::vector<CultivatePot*> PottingScene::CurrentPots() const {
    std::vector<CultivatePot*> out;
    auto page = CurPage();
    if (!page) return out;
    auto p = CultivatePotArr.find(*page);
    if (p == CultivatePotArr.end()) return out;
    for (const auto& [index, obj] : p->second)
        if (CultivatePot* pot = Tavu::BoundOn<CultivatePot>(obj.get())) out.push_back(pot);
    return out;
}

// Focus and depths are settled first, then the pots and last the overlays are told, so IsInFocus
// already answers for the new mode when they react.
void PottingScene::OnModeChange(std::optional<int> oldMode, int newMode, const PottingController::ModeArgs& args) {
    if (blackBg) blackBg->gameObject()->SetActive(newMode != C::Normal);
    auto setBgDepth = [this](double z) {
        if (blackBg) blackBg->gameObject()->transform()->localPosition.z = z;
    };
    auto setPotDepth = [this](std::optional<std::int32_t> page, std::optional<std::int32_t> index, double z) {
        if (!page || !index) return;
        // Acts on a pot that is built at the moment; one destroyed in the meantime is skipped.
        if (CultivatePot* pot = PotAt(*page, *index)) pot->transform->localPosition.z = z;
    };
    switch (newMode) {
        case C::Normal:
            if (oldMode == C::GrooveFoucus) {
                // The mode change may name the groove being left; if either number is missing, the
                // remembered focus is used. This has to come before the reset below, which forgets
                // that groove.
                if (args.page && args.index)
                    setPotDepth(args.page, args.index, 0);
                else
                    setPotDepth(FocusPotTab, FocusPotPos, 0);
            }
            FocusPotTab.reset();
            FocusPotPos.reset();
            break;
        // The focus pair is left as it was, unlike in Normal, which clears it.
        case C::GrooveEditChoose: setBgDepth(BG_SCENE_DIS); break;
        case C::GrooveEdit:
            FocusPotTab = args.page;
            FocusPotPos = args.index;
            setBgDepth(BG_SCENE_DIS);
            break;
        case C::GrooveFoucus:
            FocusPotTab = args.page;
            FocusPotPos = args.index;
            // The pot's local depth is set half a unit below the value given to the background: a
            // mask value of 10 would put the pot at 9.5. Going back to Normal sets it to 0 again.
            setPotDepth(args.page, args.index, BG_MASK_DIS - 0.5);
            setBgDepth(BG_MASK_DIS);
            break;
        default: break;
    }
    for (CultivatePot* pot : CurrentPots()) pot->ShowInMode(oldMode, newMode);
    if (PotsUIViewFace* overlays = FindPotsUIView()) overlays->OnModeChange(oldMode, newMode);
}

// ---------------------------------------------------------------------------
void PottingScene::OnMouseClick(Tavu::GameObject* obj) {
    // A press that already did something must not count as a tap too. A quick tap leaves pressTime
    // at 0 or close to it and passes; a hold of 0.2 seconds, or the 0.1 set by a harvest on
    // touching down, is dropped here.
    if (pressTime > 0.05) return;
    if (!obj || obj->destroyed()) return;
    if (auto* clickable = Tavu::BoundOn<PottingClickable>(obj)) {
        clickable->GetClick(false);
        return;
    }
    // From here on just a tap on the dark background counts. It closes one layer at a time: the
    // plant picker if that is the front dialog, otherwise the edited groove.
    if (obj->name() != "blackBg") return;
    if (UIManager::Ins) {
        ChainDialog* front = UIManager::Ins->GetCurChainDialog();
        if (front && front->ClassName() == "PlantSelDialog") {
            UIManager::Ins->CloseDialog("PlantSelDialog");
            return;
        }
    }
    // One step back to choosing a groove, not out of editing. In the other modes the tap does
    // nothing.
    if (CurMode() == C::GrooveEdit && C::Ins) C::Ins->SetMode(C::GrooveEditChoose);
}

void PottingScene::OnMouseDown() {
    longPressDone_ = false;
    // Starts each press afresh. The 0.1 lies above the click limit of 0.05, so touching down on a
    // ripe crop harvests it without also clicking the pot.
    pressTime = CollectCropInPot() ? 0.1 : 0;
}

// Lets one swipe harvest crop after crop; the result is ignored, as the press time is set on
// touching down and by the hold reports.
void PottingScene::OnMouseMove(double, double) { CollectCropInPot(); }

void PottingScene::OnMousePress(double seconds) {
    // Stored before the tests below, so that even a hold which triggers nothing here still keeps
    // the release from counting as a tap.
    pressTime = seconds;
    if (CurMode() != C::Normal || seconds < PRESS_TIME_POINT || longPressDone_) return;
    // The object is looked for at each report until one is hit, so a hold that starts beside a pot
    // and slides onto it still counts.
    Tavu::GameObject* hit = Veltara::RayCastTool::GetMouseCastObjFirst();
    if (!hit || hit->destroyed()) return;
    if (auto* clickable = Tavu::BoundOn<PottingClickable>(hit)) {
        // A locked groove takes it as a tap and would ask again at every report.
        longPressDone_ = true;
        clickable->GetClick(true);
    }
}

// Finds the shown pot under the pointer, then the ripe crop within it, and asks for that one crop.
// Returns true once a request has been handed over, not when the crop is gathered, and false if
// nothing was hit. Works in Normal and focus alone, so swiping while editing gathers nothing.
bool PottingScene::CollectCropInPot() {
    const auto mode = CurMode();
    if (mode != C::Normal && mode != C::GrooveFoucus) return false;
    Tavu::Transform* cam = C::Ins && C::Ins->mainCam ? C::Ins->mainCam.get() : DefaultSceneObjectInfo::MainCam;
    // The pointer is projected to the scene's own depth, giving a point that can be compared with
    // pots and crops in x and y.
    Tavu::Vector3 point = Tavu::QZ::SwitchMousePosToScenePos(cam, transform->position().z);
    CultivatePot* touched = nullptr;
    for (CultivatePot* pot : CurrentPots()) {
        if (!pot->CanHarvest || !pot->potCol) continue;
        const auto bounds = pot->potCol->bounds();
        // Using the box's own centre depth makes this a flat test: the pot's depth, which changes
        // in focus, cannot spoil it.
        if (bounds.Contains({point.x, point.y, bounds.center.z})) {
            touched = pot;
            // The first pot that contains the point is taken, and no other is tried even if none
            // of its crops is hit.
            break;
        }
    }
    if (!touched || !touched->grooveInfo) return false;
    for (const auto& [pos, obj] : touched->CultivatePlantArr) {
        CultivatePlantBase* plant = Tavu::BoundOn<CultivatePlantBase>(obj.get());
        if (!plant) continue;
        const double dx = point.x - plant->bodyCenter.x, dy = point.y - plant->bodyCenter.y;
        // The crop is a circle, and its edge does not count: with radius 1, an offset of 0.6 and
        // 0.8 gives a distance of exactly 1 and misses.
        if (std::sqrt(dx * dx + dy * dy) >= plant->bodyRadius) continue;
        auto info = plant->GetProductionInfo();
        // An unripe crop does not end the search; a ripe one whose circle overlaps it can still be
        // found.
        if (!info || !info->production->IsMature()) continue;
        // A swipe reaches the crop only where no interface object takes the
        // touch (asked last: it walks the interface).
        if (Tavu::UI::HitTest::PointerOverInterface()) return false;
        Veltara::C2G_CultureOver req;
        req.set_page(touched->grooveInfo->TabIdx);
        req.set_index(touched->grooveInfo->PosIdx);
        // The crop's own position number goes first; the key it is stored under stands in when it
        // has none.
        req.set_posidx(info->production->PosIdx.value_or(pos));
        // Each crop is asked for once: the swipe passes over it many times
        // before the reply.
        MessageMgr::SendOnce(Enum::Opcode::C2G_CultureOver, req,
                             C::SceneSender(C::PotTarget(req.page(), req.index(), req.posidx())));
        // At most one crop is asked for per call, so neighbours under the same point wait for the
        // next move.
        return true;
    }
    return false;
}

LAYER_REGISTER_CLASS(PottingScene);

}  // namespace layer
