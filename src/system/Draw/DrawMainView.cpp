/*
 * Runs the draw window: the player steps through the activities, each with a chest and a price
 * panel, and a draw reply is revealed card by card. SetActivityIdx swaps the chest and lets
 * ShowPanel follow on a timer; OnLuckDrawCallback stores the results and opens the chest,
 * CallItemShow shows one card and OnBgClick moves to the next or to the settlement dialog. The
 * mode ties the two together: Call hides the browsing controls and holds back the panel, Normal
 * clears the reveal and brings them back. Delayed steps are bound to this object and dropped when
 * the window closes.
 */
#include "system/Draw/DrawMainView.h"

#include <algorithm>

#include "cfg_msg/activity.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "client/draw.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/JumpController.h"
#include "system/Data/GameData.h"
#include "system/Draw/DrawActivityView.h"
#include "system/Draw/DrawBox.h"
#include "system/Draw/DrawCallShowItem.h"
#include "system/Draw/DrawSettlementDialog.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

template <typename C>
void SetShown(const Tavu::Ref<C>& element, bool shown) {
    if (element) element->gameObject()->SetActive(shown);
}
void SetShown(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

// Distinct ids in first-seen order.
std::vector<std::int32_t> Distinct(const std::vector<std::int32_t>& ids) {
    std::vector<std::int32_t> out;
    for (std::int32_t id : ids)
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

bool HasActivityRow(std::int32_t activityId) {
    for (const cfg_gen::activity_row& row : _cfg.activity)
        if (row.activity_id() == activityId) return true;
    return false;
}

// One way to build the callback, so that RemoveScheduleDelay names the same one AddScheduleOnce
// was given.
template <void (DrawMainView::*Fn)()>
ScheduleUtil::Callback Due(DrawMainView* view) {
    return ScheduleUtil::Callback::Bind<Fn>(view);
}

}  // namespace

void DrawMainView::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("backBtn", backBtn);
    b.Node("coinCom", coinCom);
    b.Element("bgClicker", bgClicker);
    b.Element("activityViews", activityViews);
    b.Element("btn_preBox", btn_preBox);
    b.Element("btn_nextBox", btn_nextBox);
    b.Node("tran_goldenKeyWidget", tran_goldenKeyWidget);
    b.Node("tran_boxPa", tran_boxPa);
    b.Value("callAppearTimeOffeset", callAppearTimeOffeset);
}

// Looked up on each call, so it follows the object now in box, which is unset between an old chest
// leaving and a new one coming.
DrawBox* DrawMainView::Box() const { return Tavu::BoundOn<DrawBox>(box.get()); }

DrawActivityView* DrawMainView::Panel(std::int32_t activityId) const {
    auto found = activityViewDic.find(activityId);
    return found == activityViewDic.end() ? nullptr : Tavu::BoundOn<DrawActivityView>(found->second.get());
}

DrawCallShowItem* DrawMainView::Card() const { return Tavu::BoundOn<DrawCallShowItem>(drawCallItem.get()); }

std::int32_t DrawMainView::CurActivityId() const {
    // Positions count from 1. With ids {1, 3}, position 2 gives activity 3; position 0, as after
    // closing, gives 0, which stands for no activity.
    if (curActivityIndex < 1 || curActivityIndex > static_cast<int>(activityIdArr.size())) return 0;
    return activityIdArr[static_cast<std::size_t>(curActivityIndex - 1)];
}

void DrawMainView::OnPreOpen() {
    activityViewDic.clear();
    activityIdArr.clear();
    if (activityViews) {
        Tavu::Transform* group = activityViews->gameObject()->transform();
        const int n = group->childCount();
        // The number in the child's name is the activity id, and gaps are allowed: among three
        // children, activityView_1 and activityView_3 give ids 1 and 3. The search ends at the
        // child count, so a higher number is not found.
        for (int i = 1; i <= n; ++i) {
            Tavu::Transform* child = group->Find("activityView_" + std::to_string(i));
            if (!child) continue;
            Tavu::GameObject* g = child->gameObject();
            g->SetActive(true);
            if (Tavu::BoundOn<DrawActivityView>(g)) {
                activityViewDic[i] = g->SelfRef();
                activityIdArr.push_back(i);
            }
            g->SetActive(false);
        }
    }
    const auto wire = [this](const Tavu::Ref<Tavu::UIEventListener>& button, void (DrawMainView::*fn)()) {
        if (!button) return;
        // If this runs again at a later opening, a handler left from before would answer the same
        // tap too.
        button->ClearClick();
        button->OnClick(InteractEventPacker([this, fn](Tavu::UIEventListener*) { (this->*fn)(); }));
    };
    wire(btn_preBox, &DrawMainView::OnPreBox);
    wire(btn_nextBox, &DrawMainView::OnNextBox);
    wire(backBtn, &DrawMainView::OnBack);
    wire(bgClicker, &DrawMainView::OnBgClick);

    // The position is set first because SetMode looks up the panel and the arrows by it.
    SetActivityIdx(1, aniDir::None);
    SetMode(state::Normal);
}

void DrawMainView::OnAftClose() {
    // With position 0 and mode None the next opening finds no previous panel to close, and
    // SetMode(Normal) is not skipped as unchanged.
    curActivityIndex = 0;
    mode = state::None;
    panelPending_ = false;
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleByTargetDelay(this);
    leaving_.clear();
}

void DrawMainView::OnDestroy() {
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleByTargetDelay(this);
    UIWindow::OnDestroy();
}

void DrawMainView::OnPreBox() {
    SetActivityIdx(curActivityIndex - 1, aniDir::Left);
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->AddScheduleOnce(Due<&DrawMainView::PlayArrowSound>(this), kArrowSoundDelay);
}

void DrawMainView::OnNextBox() {
    SetActivityIdx(curActivityIndex + 1, aniDir::Right);
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->AddScheduleOnce(Due<&DrawMainView::PlayArrowSound>(this), kArrowSoundDelay);
}

void DrawMainView::PlayArrowSound() { Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kArrowSound)); }

void DrawMainView::OnBack() { JumpController::JumpToController(Enum::Jump::Controller::Lobby); }

void DrawMainView::SetActivityIdx(int position, aniDir dir) {
    // A step past either end changes nothing, so callers pass the neighbour's position unchecked.
    if (position < 1 || position > static_cast<int>(activityIdArr.size())) return;
    const std::int32_t previousId = CurActivityId();
    curActivityIndex = position;
    const std::int32_t activityId = CurActivityId();
    ScheduleUtil* schedule = ScheduleUtil::Default();

    double wait = 0;
    if (DrawBox* old = Box()) {
        if (dir == aniDir::None) {
            Tavu::QZ::Destroy(box);
        } else {
            const double length = old->ComeOutAni(dir == aniDir::Right);
            // The leaving chest is parked in leaving_ so that box is free for the next one; its
            // timer carries no argument, and DestroyLeavingBox takes the oldest entry.
            leaving_.push_back(box);
            if (schedule) schedule->AddScheduleOnce(Due<&DrawMainView::DestroyLeavingBox>(this), length);
            wait = kBoxLeaveWait;
        }
    } else {
        // A chest from an earlier visit went with that visit's layout.
        wait = dir == aniDir::None ? 0 : kBoxLeaveWait;
    }
    box = nullptr;
    if (dir == aniDir::None) {
        if (DrawBox* fresh = DrawBox::Create(tran_boxPa.get(), {0, 0, 0}, activityId)) box = fresh->sceneObject;
    } else {
        coming_ = dir;
        // On a step the new chest comes after kBoxLeaveWait and the panel after kBoxLeaveWait plus
        // kBoxComeWait; on opening the chest is made at once and the panel's delay is 0.
        if (schedule) schedule->AddScheduleOnce(Due<&DrawMainView::BringComingBox>(this), wait);
        wait += kBoxComeWait;
    }

    if (previousId != 0)
        if (DrawActivityView* panel = Panel(previousId); panel && panel->ViewState == BaseView::Show) panel->CloseView();
    PanelTouch(false);
    SetShown(btn_preBox, false);
    SetShown(btn_nextBox, false);
    if (schedule) {
        // Only the newest step may show the panel; an older timer could bring it up before the new
        // chest is in.
        schedule->RemoveScheduleDelay(Due<&DrawMainView::ShowPanel>(this));
        schedule->AddScheduleOnce(Due<&DrawMainView::ShowPanel>(this), wait);
    }
}

void DrawMainView::DestroyLeavingBox() {
    if (leaving_.empty()) return;
    Tavu::QZ::Destroy(leaving_.front());
    leaving_.erase(leaving_.begin());
}

void DrawMainView::BringComingBox() {
    DrawBox* fresh = DrawBox::Create(tran_boxPa.get(), {0, 0, 0}, CurActivityId());
    if (!fresh) return;
    box = fresh->sceneObject;
    // The two chests use opposite side clips. On a step right the old one plays "box1_1" forward
    // and the new one "box1_2" backward from its end; a step left swaps the clips.
    fresh->ComeInAni(coming_ == aniDir::Left);
}

void DrawMainView::PanelTouch(bool shown) {
    if (!activityViews) return;
    // Alpha hides the group while its objects keep their own active state; raycasts must go too,
    // or unseen buttons would still take taps.
    activityViews->alpha = shown ? 1 : 0;
    activityViews->blocksRaycasts = shown;
}

void DrawMainView::ShowArrows() {
    // With three activities, position 1 shows only next, 2 shows both and 3 only previous.
    SetShown(btn_preBox, curActivityIndex > 1);
    SetShown(btn_nextBox, curActivityIndex < static_cast<int>(activityIdArr.size()));
}

void DrawMainView::ShowPanel() {
    // A reveal began while the chest came: the panel and the arrows wait for it to end.
    if (mode == state::Call) {
        panelPending_ = true;
        return;
    }
    panelPending_ = false;
    const std::int32_t activityId = CurActivityId();
    PanelTouch(true);
    if (DrawActivityView* panel = Panel(activityId)) panel->OpenView(std::nullopt, nullptr, ViewArgs::Of(activityId));
    SetShown(tran_goldenKeyWidget, activityId == Enum::ActivityType::GoldenKey);
    ShowArrows();
    if (!HasActivityRow(activityId)) {
        LogError("DrawMainView.ShowPanel: no activity row for activity_id", activityId);
        PanelTouch(false);
    }
}

void DrawMainView::SetMode(state next) {
    if (next == mode) return;
    mode = next;
    DrawActivityView* panel = Panel(CurActivityId());
    const bool normal = next == state::Normal;
    if (next == state::None) return;
    SetShown(backBtn, normal);
    SetShown(coinCom, normal);
    if (panel && panel->sceneObject) panel->sceneObject->SetActive(normal);
    if (normal) {
        ShowArrows();
    } else {
        SetShown(btn_preBox, false);
        SetShown(btn_nextBox, false);
    }
    SetShown(bgClicker, !normal);
    // Only the return to Normal clears the reveal; on Call the caller fills these fields next.
    if (!normal) return;
    if (DrawBox* chest = Box()) chest->AniReset();
    DropCard();
    luckDrawType = 0;
    unlockItemsData.clear();
    unlockItems.clear();
    itemsArr.clear();
    curItemShowIdx = 0;
    // mode is already Normal here, so ShowPanel does not put itself off again.
    if (panelPending_) ShowPanel();
}

void DrawMainView::DropCard() {
    // The card is made for one result and destroyed, while the effect is part of the chest and
    // only hidden for later use.
    Tavu::QZ::Destroy(drawCallItem);
    drawCallItem = nullptr;
    SetShown(effectObj, false);
    effectObj = nullptr;
}

void DrawMainView::OnLuckDrawCallback(const Veltara::G2C_LuckDraw& msg) {
    if (msg.itemsarr_size() == 0) return;
    // A reply during a reveal starts it again: the card on screen goes first.
    DropCard();
    // A card still waiting on the timer must go too, or it would appear along with the new one.
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleDelay(Due<&DrawMainView::CallItemShow>(this));
    SetMode(state::Call);
    luckDrawType = msg.luckdrawtype();
    unlockItemsData.clear();
    if (msg.has_changedata() && msg.changedata().has_handbookschange())
        for (std::int32_t id : msg.changedata().handbookschange().unlockitems()) unlockItemsData.push_back(id);
    // unlockItems is used up as cards appear, while unlockItemsData stays whole for the settlement
    // dialog.
    unlockItems = Distinct(unlockItemsData);
    itemsArr.clear();
    for (const auto& item : msg.itemsarr()) itemsArr.emplace_back(item.cfgid(), item.num());
    curItemShowIdx = 1;
    double wait = 0;
    if (DrawBox* chest = Box()) {
        chest->PlayBoxOpenAni();
        wait = callAppearTimeOffeset;
    }
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->AddScheduleOnce(Due<&DrawMainView::CallItemShow>(this), wait);
}

void DrawMainView::CallItemShow() {
    if (curItemShowIdx < 1 || curItemShowIdx > static_cast<int>(itemsArr.size())) return;
    const ItemIdNumStruct result = itemsArr[static_cast<std::size_t>(curItemShowIdx - 1)];
    auto newAt = std::find(unlockItems.begin(), unlockItems.end(), result.itemId);
    const bool isNew = newAt != unlockItems.end();
    // A result counts as a fairy when the player holds one with that id, so the reply's changes
    // must already be in the player state.
    const bool isElf = GameData::Player && GameData::Player->FindElfByCfgId(result.itemId) != nullptr;

    DrawBox* chest = Box();
    Tavu::Ref<Tavu::GameObject> effect;
    if (!isElf) {
        if (chest) effect = chest->tran_goodsEffect;
    } else if (const cfg_gen::fairy_row* row = _cfg.get_fairy(result.itemId, false); !row) {
        LogError("DrawMainView.CallItemShow: no fairy row for the drawn fairy", result.itemId);
    } else if (chest) {
        const std::int64_t rarity = row->rarity();
        if (rarity >= 1 && rarity <= static_cast<std::int64_t>(chest->ElfEffectArr.size()))
            effect = chest->ElfEffectArr[static_cast<std::size_t>(rarity - 1)];
        else
            LogError("DrawMainView.CallItemShow: the chest has no effect for rarity", rarity, "of fairy", result.itemId);
    }
    SetShown(effect, true);
    effectObj = effect;

    // The card appears over the effect; when none was found it falls back to the chest's parent.
    Tavu::Vector3 at{};
    if (effect)
        at = effect->transform()->position();
    else if (tran_boxPa)
        at = tran_boxPa->position();
    if (DrawCallShowItem* card = DrawCallShowItem::Create(transform.get(), at)) {
        drawCallItem = card->sceneObject;
        card->ShowGoodsOrElf(!isElf, result, isNew);
    }
    // The first copy uses up the new mark: with 5 unlocked and results 5, 5, only the first card
    // shows it. The iterator is still valid because the list has not changed since the search.
    if (isNew) unlockItems.erase(newAt);
}

void DrawMainView::OnBgClick() {
    if (itemsArr.empty()) return;
    DrawCallShowItem* card = Card();
    if (!card) return;
    // An item card can be passed at once; a fairy card holds until its second stage is over.
    if (!card->showGoods && !card->aniOver) return;
    DropCard();
    ++curItemShowIdx;
    // After the tenth of ten cards the index is 11 and the dialog opens. The mode stays Call here,
    // and further taps stop at the card test above.
    if (curItemShowIdx > static_cast<int>(itemsArr.size())) {
        if (DrawBox* chest = Box()) chest->AniReset();
        if (UIManager::Ins)
            UIManager::Ins->OpenDialog<DrawSettlementDialog>(
                ViewArgs::Of(DrawSettlementDialog::Args{luckDrawType, itemsArr, Distinct(unlockItemsData)}));
        return;
    }
    if (DrawBox* chest = Box()) chest->PlayBoxShakeAni();
    CallItemShow();
}

LAYER_REGISTER_CLASS(DrawMainView);

LAYER_MODULE("system/Draw/DrawMainView", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
