/*
 * Opens and closes windows and dialogs, and keeps the chain dialogs as a stack in which opening
 * one covers the last and closing the last shows the one below. Dialog requests pass through one
 * queue; a step that must wait for an animation leaves its remaining work with LockDialogHanlder,
 * and the run stays suspended until UnLockDialogHanlder gets the same class name. The chain is
 * spread over ChainDialogLink (ids in order), ChainDialogDic (id to class) and each dialog's
 * DialogIdArr, which have to change together. Closing the window clears the whole chain. The
 * constructor registers the paths and makes the instances that later calls find by class name.
 */
#include "prepare_require/Base/UIFrame/UIManager.h"

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Base/UIFrame/DialogBg.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/SequenceDialog.h"
#include "prepare_require/Base/UIFrame/UIWindow.h"
#include "prepare_require/LayerError.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/vardump.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer {

// The constructor stores each path and makes an instance for each name, so a window added here
// needs no other registration in this class.
const std::vector<UIManager::Registration>& UIManager::Windows() {
    static const std::vector<Registration> list = {
        {"LoginView", "prefabs/ui/login/UILogin"},
        {"LobbyView", "prefabs/ui/home/view/UIHome"},
        {"PottingMainView", "prefabs/ui/xiangting/view/xiangting_MainView"},
        {"MetallurgyMainView", "prefabs/ui/lianjin/view/UILianjin_DownBtns_View"},
        {"TownMainView", "prefabs/ui/town/view/TownMainView"},
        {"GatherMainView", "prefabs/ui/caiji/view/caiji_MainView"},
        {"DrawMainView", "prefabs/ui/randomdraw/view/UIdraw_MainView"},
    };
    return list;
}

// The names are the keys for both the path and the instance lookup, so they must equal the
// declared class names exactly.
const std::vector<UIManager::Registration>& UIManager::Dialogs() {
    static const std::vector<Registration> list = {
        {"UIMessageChoose", "prefabs/ui/common/popup/UITipPopup"},
        {"ElfSelDialog", "prefabs/ui/common/down_wood/select_list_elf"},
        {"ElfGrowUpLevel", "prefabs/ui/levelup/popup/UI_Elf_shengji_View"},
        {"ElfGrowUpAwaken", "prefabs/ui/levelup/popup/UI_Elf_chengzhang_View"},
        {"ElfGrowUpEvolution", "prefabs/ui/levelup/popup/UI_Elf_jinhua_View"},
        {"ItemDisplayShelfDialog", "prefabs/ui/common/popup/UIGetBoardPopup"},
        {"UIQuickenDialog", "prefabs/ui/common/popup/UITimeup_Popup"},
        {"UIItemAccessDialog", "prefabs/ui/common/popup/UIItemAccessPopup"},
        {"OstrelLvUpDialog", "prefabs/ui/levelup/popup/UI_Title_Up"},
        {"UIMessageShowDialog", "prefabs/ui/common/popup/UIMessageShowPopup"},
        {"StuffInfoDialog", "prefabs/ui/common/popup/UIItemInfoPopup"},
        {"UIMoreItemsDialog", "prefabs/ui/common/popup/UIget_list_View"},
        {"ECDTopWidgetDialog", "prefabs/ui/common/view/Up"},
        {"UIUnLockDialog", "prefabs/ui/levelup/popup/UIUnLock"},
        {"BlackCurtainLoadingView", "prefabs/ui/common/view/BlackCurtainLoadingView"},
        {"TownPlaceDialog", "prefabs/ui/town/popup/TownPlaceDialog"},
        {"EntrustBoardDialog", "prefabs/ui/weituoban/view/task_board_View"},
        {"EntrustDeliverDialog", "prefabs/ui/weituoban/popup/task_detail_popup"},
        {"TaskInteractiveDialog", "prefabs/ui/town/popup/mission_detail_popup"},
        {"PrayDialog", "prefabs/ui/town/view/PrayMainView"},
        {"StudyDialog", "prefabs/ui/town/view/AskMainView"},
        {"StudySuccessDialog", "prefabs/ui/town/popup/proficiency_up_view"},
        {"NpcDialog", "prefabs/ui/town/view/NpcView"},
        {"SundryShopDialog", "prefabs/ui/town/shop/CoinShop"},
        {"PayShopDialog", "prefabs/ui/town/shop/RMBShop"},
        {"MysteryShopDialog", "prefabs/ui/town/shop/TimeShop"},
        {"FurnitureShopDialog", "prefabs/ui/town/shop/FurnitureShop"},
        {"HandbookDialog", "prefabs/ui/tujian/popup/tujian_main_popup"},
        {"GrooveFocusView", "prefabs/ui/xiangting/item/pot_tip"},
        {"PlantSelDialog", "prefabs/ui/xiangting/popup/pot_info_popup"},
        {"CultivatePotDetailDialog", "prefabs/ui/xiangting/popup/pot_detail_popup"},
        {"PotLevelUpDialog", "prefabs/ui/levelup/popup/Pot_LevelUp_View"},
        {"PotSellDialog", "prefabs/ui/town/shop/PotShop"},
        {"NurseryDialog", "prefabs/ui/miaopu/view/UIMiaopu_elflist_View"},
        {"ElfDetailDialog", "prefabs/ui/miaopu/popup/elf_detail_popup"},
        {"StoryDialog", "prefabs/ui/story/popup/story_dialog"},
        {"HandaccountDialog", "prefabs/ui/shouzhang/popup/shouzhang_dialog"},
        {"GatherPrepareExploreView", "prefabs/ui/caiji/popup/send_elf_popup"},
        {"ExtraGetDialog", "prefabs/ui/caiji/popup/UIPSGetPopup"},
        {"GatherAreaDetailDialog", "prefabs/ui/caiji/popup/map_detail_popup"},
        {"GatherAreaLevelUpDialog", "prefabs/ui/levelup/popup/Map_LevelUp_View"},
        {"FormulaSelectDialog", "prefabs/ui/lianjin/popup/select_formula_Popup"},
        {"MetSuccessDialog", "prefabs/ui/lianjin/popup/succ_Popup"},
        {"MetallurgyPreludeDialog", "prefabs/ui/lianjin/popup/UIShow_Popup"},
        {"RefiningFailDialog", "prefabs/ui/lianjin/popup/fail_Popup"},
        {"RefiningSuccessDialog", "prefabs/ui/lianjin/popup/UINew_Formula_Popup"},
        {"AlchemyElfDialog", "prefabs/ui/lianjin/popup/alchemy_elf_popup"},
        // Registered under its declared class name.
        {"WorkshopDecorate", "prefabs/ui/home/view/UI_area_view"},
        {"DecorateSelectDialog", "prefabs/ui/home/view/UI_building_view"},
        {"WarehouseDialog", "prefabs/ui/store/view/UIstore_View"},
        {"CheckinDialog", "prefabs/ui/home/view/UI_sign_view"},
        {"DrawSettlementDialog", "prefabs/ui/randomdraw/popup/UIgetelf_list_View"},
        {"MailDialog", "prefabs/ui/youjian/view/mail_mainview"},
    };
    return list;
}

// A pair needs to be listed in one direction only, since IsAlliance looks from both sides. The
// second name kAll allies the first class with every other named class.
const std::vector<std::pair<std::string_view, std::string_view>>& UIManager::Alliances() {
    static const std::vector<std::pair<std::string_view, std::string_view>> list = {
        {"StuffInfoDialog", kAll},        {"UIMessageShowDialog", kAll},
        {"StoryDialog", kAll},            {"UIMessageChoose", kAll},
        {"NurseryDialog", "ElfDetailDialog"}, {"GatherAreaDetailDialog", "ElfSelDialog"},
        {"GatherAreaLevelUpDialog", "ElfSelDialog"}, {"PrayDialog", kAll},
        {"UIItemAccessDialog", kAll},     {"OstrelLvUpDialog", kAll},
        {"UIMoreItemsDialog", kAll},      {"ExtraGetDialog", kAll},
        {"ItemDisplayShelfDialog", kAll},
    };
    return list;
}

UIManager::UIManager() {
    // The drain starts at once; the queue is empty, so it ends.
    ChainDialogHandlerMain();
    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kDialogBgPath, DefaultSceneObjectInfo::LayoutDialogTrans);
    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kSequenceDialogPath,
                                                               DefaultSceneObjectInfo::LayoutDialogTrans);
    // The frame has no entry in the path lists, so its instance is made here and noted for removal
    // in the destructor.
    if (UIDialog::CreateInstance(FramePacker::kClassName)) registered_.emplace_back(FramePacker::kClassName);

    // A registered class that this build does not contain has no instance:
    // opening it is refused like any class without one.
    std::string missing;
    // Collects the names without an instance, so that one log line reports them together instead
    // of one line for each.
    auto note = [&](std::string_view name, bool made) {
        if (made) return;
        if (!missing.empty()) missing += ", ";
        missing += name;
    };
    for (const auto& w : Windows()) {
        AddWindowPath(w.name, w.path);
        note(w.name, InsOfClass(w.name) != nullptr);
    }
    for (const auto& d : Dialogs()) {
        AddDialogPath(d.name, d.path);
        note(d.name, InsOfClass(d.name) != nullptr);
    }
    if (!missing.empty()) LogError("UIManager: registered classes not in this build, they cannot open:", missing);
    for (const auto& [a, b] : Alliances()) BuildAlliance(a, b);
    UnBlockCameraMove.clear();
}

UIManager::~UIManager() {
    // The instances made here go with the manager; no Ins may outlive them.
    for (const auto& name : registered_)
        if (const ClassRegistry::Entry* e = ClassRegistry::Find(name); e && e->setIns) e->setIns(nullptr);
}

// ---------------------------------------------------------------------------
void UIManager::AddWindowPath(std::string_view windowClass, std::string_view path) {
    // Registering a class again replaces its path.
    WindowPathDic.insert_or_assign(std::string(windowClass), std::string(path));
    if (UIWindow::CreateInstance(windowClass)) registered_.emplace_back(windowClass);
}

std::optional<std::string> UIManager::GetWindowPath(std::string_view windowClass) const {
    auto it = WindowPathDic.find(windowClass);
    return it == WindowPathDic.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void UIManager::AddDialogPath(std::string_view dialogClass, std::string_view path) {
    DialogPathDic.insert_or_assign(std::string(dialogClass), std::string(path));
    // CreateInstance gives null for a class that is not a UIDialog, and such a name is not noted
    // for the destructor. Its path stays stored either way.
    if (UIDialog::CreateInstance(dialogClass)) registered_.emplace_back(dialogClass);
}

std::optional<std::string> UIManager::GetDialogPath(std::string_view dialogClass) const {
    auto it = DialogPathDic.find(dialogClass);
    return it == DialogPathDic.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void UIManager::BuildAlliance(std::string_view classA, std::string_view classBOrAll) {
    // Creates the entry on first use; later calls for the same class add to it. Nothing is entered
    // for the second class.
    Alliance& a = AllianceChainDialogDic[std::string(classA)];
    if (classBOrAll == kAll)
        a.all = true;
    else
        a.with.emplace(classBOrAll);
}

// The answer does not depend on the order of the arguments. NurseryDialog lists ElfDetailDialog,
// so asking with ElfDetailDialog first fails on its own missing entry and then succeeds through
// the other side. A missing name is allied with nothing.
bool UIManager::IsAlliance(std::optional<std::string_view> a, std::optional<std::string_view> b) const {
    if (!a || !b) return false;
    auto ea = AllianceChainDialogDic.find(*a);
    auto eb = AllianceChainDialogDic.find(*b);
    if ((ea != AllianceChainDialogDic.end() && ea->second.all) || (eb != AllianceChainDialogDic.end() && eb->second.all))
        return true;
    if (ea != AllianceChainDialogDic.end() && ea->second.with.count(*b)) return true;
    return eb != AllianceChainDialogDic.end() && eb->second.with.count(*a) > 0;
}

// ---------------------------------------------------------------------------
void UIManager::OpenWindow(std::string_view windowClass, const ViewArgs& args) {
    // A window is not replaced by opening another: CloseWindow has to come first, or the request
    // is logged and dropped.
    if (CurWindow) {
        LogError("窗口只能同时存在1个");
        return;
    }
    auto* window = dynamic_cast<UIWindow*>(InsOfClass(windowClass));
    if (!window) {
        LogError("不存在要打开的窗口. name: " + std::string(windowClass) + "; DialogTable: " +
                 tableToStr(Value(windowClass)));
        return;
    }
    if (!window->CanViewOpen()) {
        LogError("该Window可能已经被打开了. dialog: " + std::string(windowClass));
        return;
    }
    window->OpenView(GetWindowPath(windowClass), DefaultSceneObjectInfo::LayoutViewTrans, args);
    // Set after OpenView, so a window whose open throws does not block later ones.
    CurWindow = window;
}

void UIManager::CloseWindow(const ViewArgs& args) {
    // At application quit nothing is closed or cleared here.
    if (DefaultSceneObjectInfo::IsApplicationQuit) return;
    if (CurWindow) CurWindow->CloseView(args);
    CurWindow = nullptr;
    // Runs even when no window was open, so the call always asks for the dialog chain to go too.
    ClearAllLink();
}

void UIManager::OpenDialog(std::string dialogClass, ViewArgs args) {
    // When no run is in progress the dialog is handled inside this call; otherwise the request
    // waits its turn, and the caller cannot count on the dialog being open on return.
    AddChainDialogHanlder({true, std::move(dialogClass), std::move(args), false});
}

void UIManager::CloseDialog(std::optional<std::string> dialogClass, ViewArgs args) {
    // Without a class name the request means the front of the chain at the time it is carried out,
    // not at the time it is made.
    AddChainDialogHanlder({false, std::move(dialogClass), std::move(args), false});
}

ChainDialog* UIManager::GetCurChainDialog() const {
    // The last id is the front. The result is null for an empty chain and also when the front's
    // class has no chain dialog instance.
    if (ChainDialogLink.empty()) return nullptr;
    auto it = ChainDialogDic.find(ChainDialogLink.back());
    return it == ChainDialogDic.end() ? nullptr : dynamic_cast<ChainDialog*>(InsOfClass(it->second));
}

// ---------------------------------------------------------------------------
void UIManager::AddChainDialogHanlder(Request request) {
    // A request made from inside a running handler only joins the queue, and the loop already
    // active picks it up, so handlers do not nest.
    ChainDilogHandlerQueue.push_back(std::move(request));
    // A new run starts inside the call when none is in progress; it first
    // carries out what an earlier run left after an error.
    if (state_ == DrainState::Ended) ChainDialogHandlerMain();
}

void UIManager::ChainDialogHandlerMain() {
    state_ = DrainState::Running;
    RunQueue();
}

void UIManager::RunQueue() {
    try {
        // The state is read again each round because a handler may suspend the run; the remaining
        // requests then stay queued until the unlock.
        while (state_ == DrainState::Running && !ChainDilogHandlerQueue.empty()) {
            // Taken out of the queue before it is carried out, so a request that throws is not
            // tried again by the next run.
            Request r = std::move(ChainDilogHandlerQueue.front());
            ChainDilogHandlerQueue.pop_front();
            if (r.reopenFront)
                ReopenFront();
            else if (r.open)
                OpenDialogInner(r.dialogClass.value_or(""), r.args);
            else
                CloseDialogInner(r.dialogClass, r.args);
        }
    } catch (...) {
        // An error ends the run; what is still queued waits for the next request.
        state_ = DrainState::Ended;
        rest_ = nullptr;
        waitingFor_.reset();
        ChianDialogHandlerKey.clear();
        throw;
    }
    // A suspended run keeps its state, since marking it as ended would let the next request start
    // ahead of the waiting work.
    if (state_ == DrainState::Running) state_ = DrainState::Ended;
}

// Nothing blocks here: the call stores the work still to do and returns. It must be the last step
// of a handler, because code after it would run before the awaited animation ends. There is room
// for one wait at a time.
void UIManager::LockDialogHanlder(const std::string& dialogClass, std::function<void()> rest) {
    ChianDialogHandlerKey[dialogClass] = true;
    waitingFor_ = dialogClass;
    rest_ = std::move(rest);
    state_ = DrainState::Suspended;
}

// Resumes the run when the name matches the wait. If B opens over A, the run is locked under A;
// the unlock for A runs the stored work, which opens B, and then drains the queue. Another name
// during a wait is logged and changes nothing, and a call while no run is suspended is ignored.
void UIManager::UnLockDialogHanlder(const std::string& dialogClass) {
    auto it = ChianDialogHandlerKey.find(dialogClass);
    if (it != ChianDialogHandlerKey.end() && it->second && state_ == DrainState::Suspended) {
        // The mark goes before the run resumes, so a wait for the same class
        // made by the resumed run keeps its own mark.
        ChianDialogHandlerKey.erase(it);
        waitingFor_.reset();
        // Moved to a local first, because the resumed run may store new work in rest_ while this
        // one is being carried out.
        auto rest = std::move(rest_);
        rest_ = nullptr;
        state_ = DrainState::Running;
        try {
            // The inner block ends the run when the stored work throws, while RunQueue does so for
            // its own errors. The outer block then adds the class name to either error before
            // passing it on.
            try {
                if (rest) rest();
            } catch (...) {
                state_ = DrainState::Ended;
                throw;
            }
            RunQueue();
        } catch (const std::exception& e) {
            throw LayerError("[UIManager.UnLockDialogHanlder] DialogTable:" + dialogClass + " nextDialog: ??" + e.what());
        }
        return;
    }
    if (state_ == DrainState::Suspended)
        LogError("钥匙不配，无法继续弹窗协程. DialogTable: " + dialogClass + "; , status: suspended");
}

void UIManager::OnWaitedDialogGone(std::string_view dialogClass) {
    // An unrelated dialog's end, or one that comes while nothing waits, leaves the run alone.
    if (state_ != DrainState::Suspended || waitingFor_ != dialogClass) return;
    // Released from the next frame, not from inside the destruction.
    ScheduleUtil* schedule = ScheduleUtil::Default();
    if (!schedule) return;  // the layer is shutting down
    schedule->AddScheduleOnce(ScheduleUtil::Callback::Bind<&UIManager::ReleaseGoneWait>(this), 0);
    goneWait_ = std::string(dialogClass);
}

void UIManager::OnChainDialogGone(ChainDialog& dialog, bool wasShown) {
    std::string cls(dialog.ClassName());
    // One that was closed (covered, or closing) keeps its place: the chain
    // opens it afresh when its turn comes.
    if (!wasShown) {
        OnWaitedDialogGone(cls);
        return;
    }
    // Has to be read before the ids are removed below, after which the front would be another
    // dialog or none.
    bool wasFront = GetCurChainDialog() == &dialog;
    bool inChain = !dialog.DialogIdArr.empty();
    // The same class can stand in the chain under several ids, and all of them go with the one
    // instance.
    for (int id : dialog.DialogIdArr) {
        ChainDialogDic.erase(id);
        std::erase(ChainDialogLink, id);
    }
    dialog.DialogIdArr.clear();
    dialog.PreViewTable.reset();
    dialog.AftViewTable.reset();
    dialog.loseFocus = false;
    if (inChain) DrawLink("DialogGone", cls);
    bool awaited = state_ == DrainState::Suspended && waitingFor_ == cls;
    OnWaitedDialogGone(cls);
    // The dialog it covered shows again, as at a close of the front; a wait
    // for it already does that when released.
    if (inChain && wasFront && !awaited && !ChainDialogLink.empty()) {
        ScheduleUtil* schedule = ScheduleUtil::Default();
        // With A under B in the chain, losing B leaves just A, and the next frame queues a
        // reopening of A. The delay also keeps that work out of the destruction.
        if (schedule) schedule->AddScheduleOnce(ScheduleUtil::Callback::Bind<&UIManager::QueueFrontReopen>(this), 0);
    }
}

void UIManager::QueueFrontReopen() {
    // The chain may have been cleared in the frame between.
    if (ChainDialogLink.empty()) return;
    Request r;
    r.open = false;
    r.reopenFront = true;
    // Goes through the queue like other requests, so it cannot cut into a step that is running or
    // waiting.
    AddChainDialogHanlder(std::move(r));
}

void UIManager::ReopenFront() {
    // Looked up afresh, since requests ahead of this one may have changed the chain.
    if (ChainDialogLink.empty()) return;
    auto it = ChainDialogDic.find(ChainDialogLink.back());
    if (it == ChainDialogDic.end()) return;
    auto* front = dynamic_cast<ChainDialog*>(InsOfClass(it->second));
    // Only one that is not shown, or shown behind a dialog that has gone.
    if (!front || (!front->loseFocus && !front->CanViewOpen())) return;
    std::optional<std::string> below;
    // The dialog below is passed on as the new link. With A, B, C in the chain, C reopens with B
    // below it; with a single dialog there is none.
    if (ChainDialogLink.size() >= 2)
        if (auto b = ChainDialogDic.find(ChainDialogLink[ChainDialogLink.size() - 2]); b != ChainDialogDic.end())
            below = b->second;
    Reopen(it->second, below);
}

void UIManager::Reopen(const std::string& previous, const std::optional<std::string>& belowPrevious) {
    auto* prev = dynamic_cast<ChainDialog*>(InsOfClass(previous));
    if (!prev) return;
    // The link is renewed before the open because the dialog below may have changed since this one
    // was last shown.
    prev->PreViewTable = belowPrevious;
    // The frame gives the class its own operations back when a close completes, so it has to wrap
    // the class again before the open. A dialog that only lost focus is not packed a second time.
    if (previous == kFramedDialog && !prev->loseFocus && FramePacker::Ins) FramePacker::Ins->Pack(previous);
    // The chain keeps ids and class names but no arguments, so a dialog reopened this way does not
    // get those of its first open.
    prev->OpenView(GetDialogPath(previous), DefaultSceneObjectInfo::LayoutDialogTrans);
    if (DialogBg::Ins) DialogBg::Ins->OpenView(prev);
    DrawLink("CloseDialog", previous);
}

void UIManager::ReleaseGoneWait() {
    if (!goneWait_) return;
    // Taken out before the run resumes, because the resumed run may wait again and have its own
    // gone dialog noted here.
    std::string gone = std::move(*goneWait_);
    goneWait_.reset();
    // The wait may have ended or changed since the release was scheduled.
    if (state_ != DrainState::Suspended || waitingFor_ != gone) return;
    // The run may wait for the same class again by now, for a newer
    // instance that still animates: that wait ends with its own animation.
    if (auto* view = dynamic_cast<AniView*>(InsOfClass(gone)); view && !Tavu::QZ::IsNull(view->sceneObject)) return;
    // This is called by the frame schedule, so an error is logged here instead of passing into the
    // schedule.
    try {
        UnLockDialogHanlder(gone);
    } catch (const std::exception& e) {
        LogError(e.what());
    }
}

// ---------------------------------------------------------------------------
std::string UIManager::NameOrNil(const std::optional<std::string>& name) {
    return name ? *name : tableToStr(Value());
}

// Carries out one open request. A chain dialog gets an id, covers the front and opens once the
// front's animation has ended. With A open as id 1, opening B gives the link 1, 2, sets A's
// AftViewTable to B and closes A; the remaining work sets B's PreViewTable to A and opens B.
void UIManager::OpenDialogInner(const std::string& dialogClass, const ViewArgs& args) {
    auto* dialog = dynamic_cast<UIDialog*>(InsOfClass(dialogClass));
    if (!dialog) {
        LogError("不存在要打开的弹窗. DialogTable: " + dialogClass);
        return;
    }
    if (!dialog->CanViewOpen()) {
        LogError("该弹窗可能已经被打开了. dialog: " + dialogClass);
        return;
    }
    std::optional<std::string> path = GetDialogPath(dialogClass);
    Tavu::Transform* parent = DefaultSceneObjectInfo::LayoutDialogTrans;
    auto* chain = dynamic_cast<ChainDialog*>(dialog);
    // A dialog outside the chain opens at once: it gets no id, covers nothing and makes no request
    // wait.
    if (!chain) {
        dialog->OpenView(path, parent, args);
        return;
    }
    // Read before the new id is added, otherwise the new dialog would be its own front.
    ChainDialog* front = GetCurChainDialog();
    // Ids only grow while the chain holds any, and new ones go to the end. This keeps
    // ChainDialogLink sorted, which the binary search in GetIdxInLink depends on.
    ++cusId;
    ChainDialogDic[cusId] = dialogClass;
    ChainDialogLink.push_back(cusId);
    chain->DialogIdArr.push_back(cusId);
    if (!front) {
        chain->OpenView(path, parent, args);
        if (DialogBg::Ins) DialogBg::Ins->OpenView(chain);
        DrawLink("OpenDialog", dialogClass);
        return;
    }
    std::string frontClass(front->ClassName());
    // Set before CloseView, because a link to a following dialog turns the close into a loss of
    // focus.
    front->AftViewTable = dialogClass;
    front->CloseView();
    if (DialogBg::Ins) DialogBg::Ins->CloseView(front);
    // Captures its values by copy, since it may run long after this call has returned and its
    // arguments are gone.
    auto rest = [this, chain, frontClass, path, parent, args, dialogClass] {
        chain->PreViewTable = frontClass;
        chain->OpenView(path, parent, args);
        if (DialogBg::Ins) DialogBg::Ins->OpenView(chain);
        DrawLink("OpenDialog", dialogClass);
    };
    // Waits for the front's animation unless none runs that could end.
    bool animates = front->loseFocus ? front->LiveEnvoy() != nullptr : front->AniState == AniView::Closing;
    if (animates)
        LockDialogHanlder(frontClass, rest);
    else
        rest();
}

// Carries out one close request. The dialog leaves the chain first and then closes; if it was the
// front, the one below is opened again after the closing animation. Closing a dialog further down
// changes the chain but reopens nothing.
void UIManager::CloseDialogInner(const std::optional<std::string>& dialogClass, const ViewArgs& args) {
    ChainDialog* front = GetCurChainDialog();
    UIDialog* dialog = dialogClass ? dynamic_cast<UIDialog*>(InsOfClass(*dialogClass)) : front;
    // While the sequence is the front, a named close may be meant for the dialog it is showing. If
    // that is not the shown entry, the request goes on as an ordinary close.
    if (front && SequenceDialog::Ins && front == SequenceDialog::Ins && dialog != front && dialogClass) {
        if (SequenceDialog::Ins->CloseView(*dialogClass)) return;
    }
    if (!dialog) {
        LogError("不存在要关闭的弹窗; dialogTable: " + NameOrNil(dialogClass) + "; curChainDialog: " +
                 (front ? std::string(front->ClassName()) : tableToStr(Value())));
        return;
    }
    std::string name(dialog->ClassName());
    if (!dialog->CanViewClose()) {
        LogError("该弹窗可能已经被关闭了. dialog: " + name);
        return;
    }
    auto* chain = dynamic_cast<ChainDialog*>(dialog);
    if (!chain) {
        dialog->CloseView(args);
        return;
    }
    std::optional<int> id;
    if (!chain->DialogIdArr.empty()) {
        // The newest id of the class, so a dialog standing in the chain more than once loses its
        // latest place.
        id = chain->DialogIdArr.back();
        chain->DialogIdArr.pop_back();
        ChainDialogDic.erase(*id);
    }
    // A dialog without an id gives no position: it still closes, but no other dialog is opened in
    // its place.
    std::optional<std::size_t> pos = GetIdxInLink(id);
    if (pos) ChainDialogLink.erase(ChainDialogLink.begin() + static_cast<std::ptrdiff_t>(*pos));
    // With both links gone the close below is a full one and not a loss of focus.
    chain->PreViewTable.reset();
    chain->AftViewTable.reset();
    chain->CloseView(args);
    if (DialogBg::Ins) DialogBg::Ins->CloseView(chain);
    std::optional<std::string> previous, belowPrevious;
    // Erasing an element moves only those after it, so the places below still hold. For the link
    // 1, 2, 3, closing id 3 gives position 2; the previous dialog is then id 2 and the one below
    // it id 1.
    if (pos && *pos >= 1) {
        if (auto it = ChainDialogDic.find(ChainDialogLink[*pos - 1]); it != ChainDialogDic.end()) previous = it->second;
        if (*pos >= 2)
            if (auto it = ChainDialogDic.find(ChainDialogLink[*pos - 2]); it != ChainDialogDic.end())
                belowPrevious = it->second;
    }
    // Returns without a lock when nothing is to be reopened, so the next request does not wait for
    // this closing animation.
    if (!previous || chain != front) return;
    auto rest = [this, previous, belowPrevious] { Reopen(*previous, belowPrevious); };
    if (chain->AniState == AniView::Closing)
        LockDialogHanlder(name, rest);
    else
        rest();
}

// Binary search over the sorted ids. In the link 1, 3, 4 a search for 4 first meets 3 at position
// 1, moves low to 2 and finds it there. A missing id, or none given, is logged with the whole link
// and gives no position.
std::optional<std::size_t> UIManager::GetIdxInLink(std::optional<int> id) const {
    if (id) {
        // Signed, because high starts at -1 for an empty link and can also fall to -1 during the
        // search.
        std::ptrdiff_t low = 0, high = static_cast<std::ptrdiff_t>(ChainDialogLink.size()) - 1;
        while (low <= high) {
            std::ptrdiff_t mid = (low + high) / 2;
            int v = ChainDialogLink[static_cast<std::size_t>(mid)];
            if (v == *id) return static_cast<std::size_t>(mid);
            if (v > *id)
                high = mid - 1;
            else
                low = mid + 1;
        }
    }
    std::vector<Value> ids(ChainDialogLink.begin(), ChainDialogLink.end());
    LogError("[UIManager].GetIdxInLink 不存在要删除的value: " + (id ? IntegerText(*id) : tableToStr(Value())) +
             "; linkArr: " + tableToStr(Value::List(ids)));
    return std::nullopt;
}

// Logs the chain from the bottom to the front, for example A-->B-->, with a question mark for an
// id that has no class.
void UIManager::DrawLink(std::string_view tip, std::string_view dialogClass) const {
    std::string chain;
    for (int id : ChainDialogLink) {
        auto it = ChainDialogDic.find(id);
        chain += (it == ChainDialogDic.end() ? std::string("?") : it->second) + "-->";
    }
    Log(tip, dialogClass, chain);
}

// Closes the whole chain at once, from the front down, without animations or reopening the dialogs
// below. The ids are taken out before each dialog's hooks run, and requests still queued are
// carried out only after everything is cleared.
void UIManager::ClearAllLink() {
    if (ChainDialogLink.empty()) return;
    // A run waiting for a dialog of the chain would never be resumed: its
    // wait is released and the queue goes on once the chain is cleared.
    bool released = state_ == DrainState::Suspended;
    if (released) {
        ChianDialogHandlerKey.clear();
        waitingFor_.reset();
        // The stored work is dropped, not run: it would open or reopen a dialog of the chain that
        // is being cleared.
        rest_ = nullptr;
        state_ = DrainState::Running;
    }
    ChainDialog* front = GetCurChainDialog();
    std::string frontName = ChainDialogDic.count(ChainDialogLink.back()) ? ChainDialogDic[ChainDialogLink.back()] : "";
    if (!front || front->DialogIdArr.empty()) {
        LogError("dialogTable: ", frontName, "; 可能没有被打开过，不在链中");
        // The run was taken over above, so this early exit has to continue it too, or the queue
        // would stay stuck as running.
        if (released) RunQueue();
        return;
    }
    int frontId = front->DialogIdArr.back();
    front->DialogIdArr.pop_back();
    std::optional<std::size_t> pos = GetIdxInLink(frontId);
    std::size_t from = pos ? *pos : ChainDialogLink.size() - 1;
    // Counts down with an unsigned index: the test comes before the decrement, so from = 2 visits
    // 2, 1, 0 and stops without wrapping round.
    for (std::size_t i = from + 1; i-- > 0;) {
        // Checked each time because hooks called in this loop may have shortened the link.
        if (i >= ChainDialogLink.size()) continue;
        int id = ChainDialogLink[i];
        ChainDialogLink.erase(ChainDialogLink.begin() + static_cast<std::ptrdiff_t>(i));
        auto it = ChainDialogDic.find(id);
        if (it == ChainDialogDic.end()) continue;
        std::string cls = it->second;
        ChainDialogDic.erase(it);
        auto* dialog = dynamic_cast<ChainDialog*>(InsOfClass(cls));
        if (!dialog) continue;
        std::erase(dialog->DialogIdArr, id);
        // Out of the chain it has no dialog before or after it: a link kept
        // would turn a later close (inside the sequence) into a loss of focus.
        dialog->PreViewTable.reset();
        dialog->AftViewTable.reset();
        // A dialog with nothing open, such as one whose open was still waiting, is only taken out
        // of the chain.
        if (dialog->ViewState == BaseView::Empty) continue;
        // Closed at once: no animation, the prefab instance destroyed (the
        // sequence dialog keeps its object, so the close lets go of the camera).
        dialog->BaseView::CloseViewOwn({});
        dialog->CameraMoveFlag(false);
        // The dialog shown inside the sequence has no id in the chain, so this loop would not
        // reach it by itself.
        if (dialog == SequenceDialog::Ins) SequenceDialog::Ins->DropAll();
        dialog->OnPreClose();
        dialog->OnAftClose();
        dialog->loseFocus = false;
    }
    if (DialogBg::Ins) DialogBg::Ins->CloseViewDirectly();
    // Restarting the ids is possible only together with emptying the link, as an older, higher id
    // left in it would break the sorted order.
    cusId = 0;
    ChainDialogLink.clear();
    ChainDialogDic.clear();
    // Comes last, so the waiting requests start on an empty chain. A run that was not suspended
    // needs no call here, since its own loop goes on.
    if (released) RunQueue();
}

LAYER_REGISTER_CLASS(UIManager);

LAYER_MODULE("prepare_require/Base/UIFrame/UIManager", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
