/*
 * Drives the cultivation scene: it holds the current page and mode, moves the camera and handles
 * the server's replies about grooves. A reply first updates the player data, and only then are
 * triggers fired and the scene, window and dialogs brought up to date from it. Replies that should
 * move the scene to another mode do so only if they answer a request sent from the mode still in
 * force. Awake registers the handlers and opens the window and scene, Start picks page and mode,
 * and OnDestroy undoes this in a fixed order. The late handlers update player data alone.
 */
#include "system/Potting/PottingController.h"

#include <algorithm>

#include "client/culture.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PottingMainView.h"
#include "system/Potting/PottingScene.h"
#include "util/tavu/MessageMapOrder.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {

using Op = Enum::Opcode;
using Trigger = Enum::TriggerMgr;

// A missing table or value gives 0. InTable then refuses every groove, and the controller has no
// pages.
std::int32_t PotTunable(std::string_view name) {
    if (!GameData::GameDefine) return 0;
    return static_cast<std::int32_t>(GameData::GameDefine->Integer(name).value_or(0));
}

// The groove table exists for pages 1..maxPage and indices 1..placePerPage
// only; anything else in a reply or a call is refused.
bool InTable(std::int32_t page, std::int32_t index, std::string_view who) {
    const std::int32_t pages = PotTunable("maxPage"), perPage = PotTunable("placePerPage");
    if (page >= 1 && page <= pages && index >= 1 && index <= perPage) return true;
    LogError(std::string(who) + ": groove outside the table, page", page, "index", index);
    return false;
}

// The crops of a change block's map as a list, in key order, for the triggers.
Value CropList(const google::protobuf::Map<std::int32_t, Veltara::CultureCropData>& crops) {
    std::vector<Value> out;
    for (const auto& [key, crop] : InKeyOrder(crops)) out.emplace_back(crop);
    return Value::List(std::move(out));
}

// The player-state steps every groove reply shares: the change block, then
// the groove record. False when the groove is outside the table.
template <typename M>
bool ApplyGroove(const M& msg, std::string_view who) {
    PlayerData* player = GameData::Player.get();
    if (!player) {
        LogError(std::string(who) + ": no player state");
        return false;
    }
    // Applied before the table check, so a reply that names a groove outside the table still has
    // its change block taken over.
    if (msg.has_changedata()) player->ChangeData(&msg.changedata());
    if (!InTable(msg.page(), msg.index(), who)) return false;
    player->UpdateGrooveData(msg.page(), msg.index(), msg.groovedata());
    return true;
}

void ApplyLastUnlock(std::int32_t lastUnlockIdx, std::string_view who) {
    // Both ends are valid: with 3 pages of 8 grooves, 0 to 24 are accepted, while 25 is logged and
    // the held index stays as it was.
    const std::int32_t all = PotTunable("maxPage") * PotTunable("placePerPage");
    if (lastUnlockIdx < 0 || lastUnlockIdx > all) {
        LogError(std::string(who) + ": lastUnlockIdx outside the table, held:", lastUnlockIdx);
        return;
    }
    if (GameData::Player) GameData::Player->LastUnlockIdx = lastUnlockIdx;
}

// Callers run this even when ApplyGroove refused the groove, because the family's placed count
// does not depend on the groove record.
template <typename M>
void ApplyPotPut(const M& msg) {
    if (GameData::Player && msg.has_potputdata())
        GameData::Player->UpdatePotPutInfo(msg.potputdata().begainid(), msg.potputdata());
}

const Veltara::ChangeData& NoChange() {
    // Static, so that the returned reference stays valid and callers can use it in place of a
    // reply's own block.
    static const Veltara::ChangeData none;
    return none;
}

void PlaySound(std::string_view path) { Veltara::SoundManager::Instance().PlayAudioEffect(std::string(path)); }

CultivatePot* ScenePot(std::int32_t page, std::int32_t index) {
    return PottingScene::Ins ? PottingScene::Ins->PotAt(page, index) : nullptr;
}

// A plain dialog that acts on the scene's grooves (the pot shop, the focused
// pot's overlay) leaves with the scene, by whatever road it is left; the
// chain's dialogs go with the window.
void CloseSceneDialog(std::string_view dialogClass) {
    // The class is looked up by name, and the cast gives null both when there is no instance and
    // when it is not a view; either way nothing is closed.
    auto* view = dynamic_cast<BaseView*>(InsOfClass(dialogClass));
    if (view && view->CanViewClose() && UIManager::Ins) UIManager::Ins->CloseDialog(std::string(dialogClass));
}

}  // namespace

PottingController::PottingController() {
    tabCount = PotTunable("maxPage");
    tabGrooveCount = PotTunable("placePerPage");
    tabPosArr.clear();
    // Spreads the pages evenly around x = 0. With 3 pages of width w the centres are -1.5w + 0.5w
    // = -w, then 0, then w.
    for (std::int32_t i = 1; i <= tabCount; ++i)
        tabPosArr.push_back(-(tabCount / 2.0) * tabWidth + tabWidth * (i - 0.5));
    // Without a main camera mainCam stays empty, and SetCameraX and SetCameraY do nothing.
    if (DefaultSceneObjectInfo::MainCam && DefaultSceneObjectInfo::MainCam->gameObject())
        mainCam = DefaultSceneObjectInfo::MainCam->gameObject()->TransformRef();
}

void PottingController::Handlers(bool add) {
    using C = PottingController;
    // One table serves both registering and unregistering, so an opcode added here is also taken
    // off again in OnDestroy.
    const std::pair<Op, MessageMgr::Callback> handlers[] = {
        {Op::G2C_CultureUnlockGroove, MessageMgr::Handler<&C::CultureUnlockGrooveCallback>(this)},
        {Op::G2C_CulturePutPot, MessageMgr::Handler<&C::CulturePutPotCallback>(this)},
        {Op::G2C_CultureSelectElf, MessageMgr::Handler<&C::CultureSelectElfCallback>(this)},
        {Op::G2C_CultureAddProduction, MessageMgr::Handler<&C::CultureAddProductionCallback>(this)},
        {Op::G2C_CultureOver, MessageMgr::Handler<&C::CultureOverCallback>(this)},
        {Op::G2C_CultureRemovePot, MessageMgr::Handler<&C::CultureRemovePotCallback>(this)},
        {Op::G2C_CultureLevelUpPot, MessageMgr::Handler<&C::CultureLevelUpPotCallback>(this)},
        {Op::G2C_CultureSwapPot, MessageMgr::Handler<&C::CultureSwapPotCallback>(this)},
        {Op::G2C_CultureQuicken, MessageMgr::Handler<&C::CultureQuickenCallback>(this)},
    };
    for (const auto& [opcode, callback] : handlers) {
        if (add)
            MessageMgr::Register(opcode, callback);
        else
            MessageMgr::Unregister(opcode, callback);
    }
}

void PottingController::Awake() {
    Handlers(true);
    if (UIManager::Ins)
        UIManager::Ins->OpenWindow<PottingMainView>();
    else
        LogError("PottingController.Awake: no UIManager to open the cultivation window");
    // Made after the window, because the scene opens the overlay layer under the cultivation
    // window when it wakes.
    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kScenePrefab, DefaultSceneObjectInfo::SceneRoot);
    DefaultSceneObjectInfo::SwithMainCamScreenAdaptation = true;
    Veltara::SoundManager::Instance().SwitchBgMusic(std::string(kMusic));
}

void PottingController::Start() {
    // The page comes before the mode, so that the mode change reaches a page already built. With
    // no groove unlocked CurMaxPage is 0, the switch is refused and CurTabIdx stays empty.
    SwitchTab(1);
    SetMode(Normal);
}

void PottingController::OnDestroy() {
    // Before the window clears the chain and its camera-drag count.
    CloseSceneDialog("PotSellDialog");
    CloseSceneDialog("GrooveFocusView");
    // From here on page and mode read as unset, so whatever the rest of the teardown calls finds
    // no current page and no mode to act on.
    CurTabIdx.reset();
    Mode.reset();
    // The remove reply's pending redraw must not run on a gone scene.
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleByTargetDelay(this);
    DefaultSceneObjectInfo::SwithMainCamScreenAdaptation = false;
    if (PottingScene::Ins) Tavu::QZ::Destroy(PottingScene::Ins->sceneObject);
    if (UIManager::Ins) UIManager::Ins->CloseWindow();
    // The scene's requests wait on it no longer.
    MessageMgr::ScreenClosed(this);
    removeFrom_.reset();
    Handlers(false);
    Single::OnDestroy();
}

// Marks a request with the controller, its target and the mode at the time of sending. Reply
// handlers pass the current mode to MessageMgr::Answers to learn whether the scene is still in the
// mode that asked. Without a controller the sender is null and the mode 0.
MessageMgr::Sender PottingController::SceneSender(std::int64_t target) {
    if (!Ins) return {nullptr, target, 0};
    return {Ins, target, Ins->Mode.value_or(0)};
}

std::int32_t PottingController::CurMaxPage() const {
    const std::int32_t perPage = tabGrooveCount;
    const std::int32_t last = GameData::Player ? GameData::Player->LastUnlockIdx.value_or(0) : 0;
    if (perPage <= 0) return 0;
    // Rounds up to whole pages: with 8 grooves a page, 8 unlocked give (8 + 7) / 8 = 1 page, 9
    // give 2 and none gives 0. The return above keeps a page size of 0 from being divided by.
    return std::min(tabCount, (last + perPage - 1) / perPage);
}

std::optional<double> PottingController::TabPos(std::int32_t page) const {
    // Pages count from 1 and the array from 0; a page outside it has no position, and SwitchTab
    // then leaves the camera where it is.
    if (page < 1 || page > static_cast<std::int32_t>(tabPosArr.size())) return std::nullopt;
    return tabPosArr[page - 1];
}

void PottingController::SetCameraX(double x) {
    if (mainCam) mainCam->localPosition.x = x;
}
void PottingController::SetCameraY(double y) {
    if (mainCam) mainCam->localPosition.y = y;
}

// Sets the mode, then moves the camera and opens or closes the focus dialog, and last tells the
// scene and the window. Setting the mode already in force is not skipped: the scene and the window
// are told again, with the old and new mode equal.
void PottingController::SetMode(int mode, const ModeArgs& args) {
    if (mode == GrooveFoucus) {
        // The focus needs the pot it shows; without one nothing changes.
        CultivatePot* pot = args.page && args.index ? ScenePot(*args.page, *args.index) : nullptr;
        if (!pot) {
            LogError("PottingController.SetMode: no pot to focus at page", args.page, "index", args.index);
            return;
        }
    }
    // Kept because the listeners get both modes and the way out of the focus depends on the old
    // one.
    const std::optional<int> old = Mode;
    Mode = mode;
    if (mode == Normal && old == GrooveFoucus) {
        SetCameraY(0);
        if (UIManager::Ins) UIManager::Ins->CloseDialog("GrooveFocusView");
    } else if (mode == GrooveFoucus) {
        // The check at the top already found this pot with the same arguments, so neither the
        // page, the index nor the pot is empty here.
        CultivatePot* pot = ScenePot(*args.page, *args.index);
        // With upOffset the camera goes 4 units below the pot: a pot at y = 3 puts it at -1.
        SetCameraY(pot->transform->position().y + (args.upOffset ? -4 : 0));
        if (UIManager::Ins) UIManager::Ins->OpenDialog("GrooveFocusView", ViewArgs::Of(pot));
    }
    if (PottingScene::Ins) PottingScene::Ins->OnModeChange(old, mode, args);
    if (PottingMainView::Ins && PottingMainView::Ins->sceneObject) PottingMainView::Ins->OnModeChange(old, mode, args);
}

// Returns 0 after a switch, -1 for a page below the first, 1 for one beyond the last page with an
// unlocked groove and -100 for the page already shown. Any result but 0 leaves everything
// unchanged.
int PottingController::SwitchTab(std::int32_t page) {
    if (page < 1) return -1;
    if (page > CurMaxPage()) return 1;
    if (CurTabIdx == page) return -100;
    const std::optional<std::int32_t> old = CurTabIdx;
    // Set before the scene and the window are told, because PotsUIView::CreateTab reads CurTabIdx
    // to find the pots of the new page.
    CurTabIdx = page;
    if (auto x = TabPos(page)) SetCameraX(*x);
    // Tested once, so the window gets both the start and the end of a switch or neither of them.
    const bool window = PottingMainView::Ins && PottingMainView::Ins->sceneObject;
    // Scene and window both start the new page before either ends the old one; the overlay layer,
    // for one, builds at the start and clears at the end.
    if (PottingScene::Ins) PottingScene::Ins->StartSwitchTab(old, page);
    if (window) PottingMainView::Ins->StartSwitchTab(old, page);
    if (PottingScene::Ins) PottingScene::Ins->EndSwitchTab(old, page);
    if (window) PottingMainView::Ins->EndSwitchTab(old, page);
    return 0;
}

bool PottingController::TabCanUnLock(std::optional<std::int32_t> page) const {
    if (Mode != Normal) return false;
    const std::optional<std::int32_t> p = page ? page : CurTabIdx;
    if (!p) return false;
    const std::int32_t last = GameData::Player ? GameData::Player->LastUnlockIdx.value_or(0) : 0;
    // Once all grooves are unlocked there is no further page to open.
    if (last == tabCount * tabGrooveCount) return false;
    // The last groove of the page is the last unlocked one.
    return (*p - 1) * tabGrooveCount + tabGrooveCount == last;
}

// ---------------------------------------------------------------------------
void PottingController::CultureUnlockGrooveCallback(const Veltara::G2C_CultureUnlockGroove& msg) {
    const bool inTable = ApplyGroove(msg, "PottingController.CultureUnlockGrooveCallback");
    // Has to come before the page work below: CurMaxPage reads this index. If groove 9 is unlocked
    // with 8 to a page, the limit rises from 1 to 2 here, and without that SwitchTab(2) would be
    // refused.
    ApplyLastUnlock(msg.lastunlockidx(), "PottingController.CultureUnlockGrooveCallback");
    if (!inTable) return;
    if (PottingMainView::Ins && PottingMainView::Ins->sceneObject) {
        PottingMainView::Ins->SetTabLabel(CurTabIdx.value_or(0), CurMaxPage());
        PottingMainView::Ins->ShowAddTabBtn(TabCanUnLock(msg.page()));
    }
    if (CurTabIdx != msg.page())
        SwitchTab(msg.page());
    else if (PottingScene::Ins)
        PottingScene::Ins->RefreshTabScene(msg.page());
    // Tested again because SwitchTab may have refused the page; the animation plays only on the
    // page shown, after it has been built or redrawn.
    if (CurTabIdx == msg.page())
        if (CultivatePot* pot = ScenePot(msg.page(), msg.index())) pot->PlayClearBlockAni();
    PlaySound("sounds/clean.mp3");
}

void PottingController::CulturePutPotCallback(const Veltara::G2C_CulturePutPot& msg) {
    const bool inTable = ApplyGroove(msg, "PottingController.CulturePutPotCallback");
    ApplyPotPut(msg);
    if (!inTable) return;
    // Fired once the groove and the family's count are up to date, so that listeners read the new
    // state. The pot shop closes on it.
    TriggerMgr::Trigger(Trigger::BuildPot, {msg.page(), msg.index()});
    if (PottingScene::Ins) PottingScene::Ins->RefreshGrooveScene(msg.index(), msg.page());
    // Looked up after the groove's redraw, so the animation plays on the pot as it now stands.
    if (CultivatePot* pot = ScenePot(msg.page(), msg.index())) pot->PlayPotBuildAni();
    PlaySound("sounds/build.mp3");
}

void PottingController::CultureSelectElfCallback(const Veltara::G2C_CultureSelectElf& msg) {
    if (!ApplyGroove(msg, "PottingController.CultureSelectElfCallback")) return;
    TriggerMgr::Trigger(Trigger::ElfSelectOk, {static_cast<std::int64_t>(msg.groovedata().pot().elfkey())});
    if (PottingScene::Ins) PottingScene::Ins->RefreshTabScene();
}

void PottingController::CultureAddProductionCallback(const Veltara::G2C_CultureAddProduction& msg) {
    if (!ApplyGroove(msg, "PottingController.CultureAddProductionCallback")) return;
    // A reply without a change block still fires the trigger, with an empty crop list.
    const auto& block = msg.has_changedata() ? msg.changedata() : NoChange();
    TriggerMgr::Trigger(Trigger::AddProduction, {msg.page(), msg.index(), CropList(block.culturechange().cropaddmap())});
}

void PottingController::CultureOverCallback(const Veltara::G2C_CultureOver& msg) {
    if (!ApplyGroove(msg, "PottingController.CultureOverCallback")) return;
    const auto& block = msg.has_changedata() ? msg.changedata() : NoChange();
    // The harvest reports the crops of the deletion map, where adding production reports those of
    // the addition map.
    TriggerMgr::Trigger(Trigger::PlantHarvest, {msg.page(), msg.index(), CropList(block.culturechange().cropdelmap())});
}

void PottingController::CultureRemovePotCallback(const Veltara::G2C_CultureRemovePot& msg) {
    const bool inTable = ApplyGroove(msg, "PottingController.CultureRemovePotCallback");
    ApplyPotPut(msg);
    if (!inTable) return;
    // The redraw waits for as long as the destroy animation says, so it does not cut the animation
    // short. Without a pot in the scene the delay is 0.
    double delay = 0;
    if (CultivatePot* pot = ScenePot(msg.page(), msg.index())) delay = pot->PlayPotDestroyAni();
    // Back to choosing only for the scene's own request, from the mode it was
    // sent in and still in it when the animation ends.
    removeFrom_.reset();
    if (Mode && MessageMgr::Answers(this, *Mode)) removeFrom_ = Mode;
    // Bound to this controller, which lets OnDestroy drop the pending call by its target.
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->AddScheduleOnce(ScheduleUtil::Callback::Bind<&PottingController::AfterPotRemoved>(this), delay);
}

void PottingController::AfterPotRemoved() {
    if (PottingScene::Ins) PottingScene::Ins->RefreshTabScene();
    // Taken and cleared before SetMode, so the note serves one removal only. If the player went
    // from GrooveEdit to Normal during the animation, the modes differ and Normal stays.
    const std::optional<int> from = removeFrom_;
    removeFrom_.reset();
    if (from && Mode == from) SetMode(GrooveEditChoose);
}

void PottingController::CultureLevelUpPotCallback(const Veltara::G2C_CultureLevelUpPot& msg) {
    // The pot is taken before the reply changes it.
    CultivatePot* pot = InTable(msg.page(), msg.index(), "PottingController.CultureLevelUpPotCallback")
                            ? ScenePot(msg.page(), msg.index())
                            : nullptr;
    if (!ApplyGroove(msg, "PottingController.CultureLevelUpPotCallback")) return;
    if (PottingScene::Ins) PottingScene::Ins->RefreshTabScene();
    // Back to play only from the mode the level-up was asked in.
    if (Mode && MessageMgr::AnswersFrom(*Mode)) SetMode(Normal);
    if (!UIManager::Ins) return;
    // The result takes the place of the detail that asked, while that opening
    // is shown; a reply that comes once it has closed leaves the dialogs alone.
    auto* detail = dynamic_cast<BaseView*>(InsOfClass("CultivatePotDetailDialog"));
    // Any one of these leaves the dialogs alone: no detail, a detail not shown, or a reply to a
    // request that this opening did not send.
    if (!detail || detail->ViewState != BaseView::Show || !MessageMgr::Answers(detail)) return;
    UIManager::Ins->CloseDialog("CultivatePotDetailDialog");
    // Without a pot in the scene the detail still closes, but no result is opened.
    if (pot) UIManager::Ins->OpenDialog("PotLevelUpDialog", ViewArgs::Of(pot));
}

void PottingController::CultureSwapPotCallback(const Veltara::G2C_CultureSwapPot& msg) {
    // The player data changes in the same way as for a late reply, so that handler is shared; the
    // redraw and the mode are added here.
    SwapPotLate(msg);
    if (PottingScene::Ins) PottingScene::Ins->RefreshTabScene();
    // Back to choosing only from the edit the swap was sent in.
    if (Mode && MessageMgr::Answers(this, *Mode)) SetMode(GrooveEditChoose);
}

void PottingController::CultureQuickenCallback(const Veltara::G2C_CultureQuicken& msg) {
    if (!ApplyGroove(msg, "PottingController.CultureQuickenCallback")) return;
    if (PottingScene::Ins) PottingScene::Ins->RefreshTabScene();
    if (UIManager::Ins) UIManager::Ins->CloseDialog("UIQuickenDialog");
}

// ---------------------------------------------------------------------------
void PottingController::UnlockGrooveLate(const Veltara::G2C_CultureUnlockGroove& msg) {
    // The late handlers bring the player data up to date and stop there: no trigger, sound, redraw
    // or mode change. Here the result of the table check is not used, so the unlock index is taken
    // over even when the groove is refused.
    ApplyGroove(msg, "PottingController.UnlockGrooveLate");
    ApplyLastUnlock(msg.lastunlockidx(), "PottingController.UnlockGrooveLate");
}
void PottingController::PutPotLate(const Veltara::G2C_CulturePutPot& msg) {
    ApplyGroove(msg, "PottingController.PutPotLate");
    ApplyPotPut(msg);
}
void PottingController::SelectElfLate(const Veltara::G2C_CultureSelectElf& msg) {
    ApplyGroove(msg, "PottingController.SelectElfLate");
}
void PottingController::AddProductionLate(const Veltara::G2C_CultureAddProduction& msg) {
    ApplyGroove(msg, "PottingController.AddProductionLate");
}
void PottingController::OverLate(const Veltara::G2C_CultureOver& msg) { ApplyGroove(msg, "PottingController.OverLate"); }
void PottingController::RemovePotLate(const Veltara::G2C_CultureRemovePot& msg) {
    ApplyGroove(msg, "PottingController.RemovePotLate");
    ApplyPotPut(msg);
}
void PottingController::LevelUpPotLate(const Veltara::G2C_CultureLevelUpPot& msg) {
    ApplyGroove(msg, "PottingController.LevelUpPotLate");
}
void PottingController::SwapPotLate(const Veltara::G2C_CultureSwapPot& msg) {
    PlayerData* player = GameData::Player.get();
    if (!player) return LogError("PottingController.CultureSwapPotCallback: no player state");
    // No change block: the two groove records only.
    if (InTable(msg.pagea(), msg.indexa(), "PottingController.CultureSwapPotCallback"))
        player->UpdateGrooveData(msg.pagea(), msg.indexa(), msg.groovedataa());
    // Each half is checked by itself, so a refused first groove does not stop the second from
    // being updated.
    if (InTable(msg.pageb(), msg.indexb(), "PottingController.CultureSwapPotCallback"))
        player->UpdateGrooveData(msg.pageb(), msg.indexb(), msg.groovedatab());
}
void PottingController::QuickenLate(const Veltara::G2C_CultureQuicken& msg) {
    ApplyGroove(msg, "PottingController.QuickenLate");
}

LAYER_REGISTER_CLASS(PottingController);

namespace {
void Load() {
    using C = PottingController;
    // Set when the module loads and not in Awake, so they are in place while no controller exists.
    // They take no instance for the same reason.
    MessageMgr::SetLateHandler<&C::UnlockGrooveLate>(Op::G2C_CultureUnlockGroove);
    MessageMgr::SetLateHandler<&C::PutPotLate>(Op::G2C_CulturePutPot);
    MessageMgr::SetLateHandler<&C::SelectElfLate>(Op::G2C_CultureSelectElf);
    MessageMgr::SetLateHandler<&C::AddProductionLate>(Op::G2C_CultureAddProduction);
    MessageMgr::SetLateHandler<&C::OverLate>(Op::G2C_CultureOver);
    MessageMgr::SetLateHandler<&C::RemovePotLate>(Op::G2C_CultureRemovePot);
    MessageMgr::SetLateHandler<&C::LevelUpPotLate>(Op::G2C_CultureLevelUpPot);
    MessageMgr::SetLateHandler<&C::SwapPotLate>(Op::G2C_CultureSwapPot);
    MessageMgr::SetLateHandler<&C::QuickenLate>(Op::G2C_CultureQuicken);
}
void Unload() {
    // Has to name the same opcodes as Load; one left out would keep its late handler after the
    // unload.
    for (Op op : {Op::G2C_CultureUnlockGroove, Op::G2C_CulturePutPot, Op::G2C_CultureSelectElf,
                  Op::G2C_CultureAddProduction, Op::G2C_CultureOver, Op::G2C_CultureRemovePot,
                  Op::G2C_CultureLevelUpPot, Op::G2C_CultureSwapPot, Op::G2C_CultureQuicken})
        MessageMgr::SetLateHandler(op, MessageMgr::Callback());
}
}  // namespace
LAYER_MODULE("system/Potting/PottingController", &Load, &Unload);

}  // namespace layer
