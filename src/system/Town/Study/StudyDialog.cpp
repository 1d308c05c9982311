/*
 * Drives the study screen from the player's study record: replies write the record first, then
 * Refresh redraws the question slots, the count and the reroll area from it. Two schedules run:
 * one feeds the story from Awake to OnDestroy, the other ticks each second for the reroll's
 * waiting time and, once that reaches zero, has RefreshBtn choose again between button and panel.
 * Taps send requests, and the replies come back through the callbacks registered in Awake, or
 * through the static late handlers once those are removed.
 */
#include "system/Town/Study/StudyDialog.h"

#include <string>

#include "client/town.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/Value.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Story/StoryBase.h"
#include "system/Story/StoryController.h"
#include "system/Town/Study/StudyItem.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"
#include "util/tavu/qz_time.h"

namespace layer {

namespace {

// Adding and removing build the callback through the same helper, so that both name the same
// method and object.
ScheduleUtil::Callback Tick(StudyDialog* d) { return ScheduleUtil::Callback::Bind<&StudyDialog::OnUpdate>(d); }
ScheduleUtil::Callback StoryTick(StudyDialog* d) { return ScheduleUtil::Callback::Bind<&StudyDialog::OnUpdateStory>(d); }

void ShowNode(Tavu::GameObject* node, bool show) {
    if (node) node->SetActive(show);
}
template <typename C>
Tavu::GameObject* ObjectOf(const Tavu::Ref<C>& c) {
    return c ? c->gameObject() : nullptr;
}

// The player's study record, or none (with a record naming the caller).
const PlayerData::StudyRecord* Study(std::string_view who) {
    const PlayerData* player = GameData::Player.get();
    if (!player || !player->StudyData) {
        LogError(std::string(who) + ": no study data");
        return nullptr;
    }
    // Points into the player state rather than at a copy, so callers fetch it anew on each call
    // and do not keep it across a reply.
    return &*player->StudyData;
}

// The optional keeps a missing setting apart from a real 0; a missing GameDefine is recorded the
// same way.
std::optional<std::int64_t> Setting(std::string_view name, std::string_view who) {
    std::optional<std::int64_t> value = GameData::GameDefine ? GameData::GameDefine->Integer(name) : std::nullopt;
    if (!value) LogError(std::string(who) + ": the game setting " + std::string(name) + " is not a number");
    return value;
}

// What every study reply does to the player state.
template <typename Reply>
void Apply(const Reply& msg) {
    PlayerData* player = GameData::Player.get();
    if (!player) {
        LogError("StudyDialog: a study reply without a player state");
        return;
    }
    // Either block may be absent, and the part of the state it covers then stays as it is.
    if (msg.has_changedata()) player->ChangeData(&msg.changedata());
    if (msg.has_study()) player->UpdateStudyData(&msg.study());
}

}  // namespace

void StudyDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    StoryBase* storyView = nullptr;
    b.Script("script_story", storyView, Tavu::BinderKind::ViewEnvoy);
    story = Tavu::BoundRef<StoryBase>(storyView);
    b.Element("btn_back", btn_back);
    b.Node("group_formulas", group_formulas);
    b.Element("btn_refresh", btn_refresh);
    b.Node("rt_refreshed", rt_refreshed);
    b.Element("rt_refreshed/text_refreshed", text_refreshed);
    b.Element("text_tip", text_tip);
    b.Element("btn_add", btn_add);
}

// One table serves both directions, so a reply added here is also unregistered in OnDestroy.
void StudyDialog::Handlers(bool add) {
    const std::pair<Enum::Opcode, MessageMgr::Callback> handlers[] = {
        {Enum::Opcode::G2C_Study, MessageMgr::Handler<&StudyDialog::StudyCB>(this)},
        {Enum::Opcode::G2C_StudyRefresh, MessageMgr::Handler<&StudyDialog::StudyRefreshCB>(this)},
        {Enum::Opcode::G2C_StudyBuyCount, MessageMgr::Handler<&StudyDialog::StudyBuyCountCB>(this)},
    };
    for (const auto& [opcode, callback] : handlers) {
        if (add)
            MessageMgr::Register(opcode, callback);
        else
            MessageMgr::Unregister(opcode, callback);
    }
}

void StudyDialog::Awake() {
    UIDialog::Awake();
    Handlers(true);
    StoryController::Awake(this);
    // Captures the view reference, not this, and tests it on each call: with no view behind it a
    // row is dropped.
    StoryController::Play = [view = story](const cfg_gen::story_row* row) {
        if (StoryBase* s = view.get()) s->Play(row);
    };
    if (btn_back) btn_back->OnClick([this](Tavu::UIEventListener*) { OnBack(); });
    if (btn_refresh) btn_refresh->OnClick([this](Tavu::UIEventListener*) { OnRefresh(); });
    if (btn_add) btn_add->OnClick([this](Tavu::UIEventListener*) { OnAdd(); });
    formulaItems.clear();
    // Each child takes an entry, even when no StudyItem is found on it, so entry i stays child i;
    // Refresh skips the empty ones.
    if (group_formulas)
        for (const auto& child : group_formulas->children())
            formulaItems.emplace_back(Tavu::BoundOn<StudyItem>(child.get()));
    countdown_ = false;
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->AddSchedule(StoryTick(this));
}

void StudyDialog::OnShowView(const ViewArgs&) { StoryController::Init(kStorySign, true); }

void StudyDialog::Start() {
    UIDialog::Start();
    Refresh();
}

void StudyDialog::OnAftOpen() { StoryController::Continue(); }

void StudyDialog::OnUpdate(double) { RefreshTime(); }

void StudyDialog::OnUpdateStory(double dt) { StoryController::OnUpdate(dt); }

// The handlers and schedules are bound to this object, so they must be removed before it goes.
// Countdown does nothing if none was running.
void StudyDialog::OnDestroy() {
    UIDialog::OnDestroy();
    Handlers(false);
    Countdown(false);
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleDelay(StoryTick(this));
    StoryController::OnDestroy(this);
}

void StudyDialog::Refresh() {
    const PlayerData::StudyRecord* study = Study("StudyDialog.Refresh");
    // Without a record no slot counts as offered, so study is not read in the loop. With 5 slots
    // and 3 ids, slots 0 to 2 show and 3 and 4 are hidden.
    const std::size_t offered = study ? study->CfgIDs.size() : 0;
    for (std::size_t i = 0; i < formulaItems.size(); ++i) {
        StudyItem* item = formulaItems[i].get();
        if (!item) continue;
        const bool shown = i < offered;
        ShowNode(item->sceneObject.get(), shown);
        if (shown) item->Init(study->CfgIDs[i]);
    }
    set_text(text_tip.get(), std::string(kTip) + IntegerText(study ? study->CanStudyCount : 0));
    // RefreshBtn picks the button or the panel; RefreshTime then fills the panel's text at once
    // instead of at the first tick.
    RefreshBtn();
    RefreshTime();
}

// Hidden while too few formulas are unmastered; otherwise the reroll button
// once due, else the waiting panel with its countdown.
void StudyDialog::RefreshBtn() {
    const PlayerData::StudyRecord* study = Study("StudyDialog.RefreshBtn");
    const std::optional<std::int64_t> hearsayMax = Setting("hearsayMax", "StudyDialog.RefreshBtn");
    // A non-null study also proves that GameData::Player is set. With hearsayMax 3, 3 unmastered
    // formulas hide both nodes and 4 bring one of them up.
    const bool offered = study && hearsayMax && GameData::Player->UnfamiliarFormulaCount() > *hearsayMax;
    if (!offered) {
        ShowNode(ObjectOf(btn_refresh), false);
        ShowNode(rt_refreshed.get(), false);
        return;
    }
    // Equality counts as due: with NextTime 1000, second 999 still waits and second 1000 shows the
    // button. OnRefresh keeps the same boundary.
    const bool due = study->NextTime <= TimeUtil::GetServerSecond();
    ShowNode(ObjectOf(btn_refresh), due);
    ShowNode(rt_refreshed.get(), !due);
    Countdown(!due);
}

// Tests the player directly, not through Study, so a tick without data writes no error record each
// second.
void StudyDialog::RefreshTime() {
    const PlayerData* player = GameData::Player.get();
    if (!player || !player->StudyData) return;
    const std::int64_t left = TimeUtil::SecondsUntil(player->StudyData->NextTime, "StudyDialog.RefreshTime");
    // At zero RefreshBtn takes over; it does not call RefreshTime, so the two cannot loop.
    if (left > 0)
        set_text(text_refreshed.get(), VeltaraTool::TimeFormatInZh(left));
    else
        RefreshBtn();
}

// Added once however often a refresh asks for it.
void StudyDialog::Countdown(bool on) {
    if (on == countdown_) return;
    ScheduleUtil* schedule = ScheduleUtil::Default();
    // countdown_ is left as it was, so a later call tries again.
    if (!schedule) return;
    if (on)
        schedule->AddSchedule(Tick(this), 1);
    else
        schedule->RemoveScheduleDelay(Tick(this));
    countdown_ = on;
}

void StudyDialog::StudyCB(const Veltara::G2C_Study& msg) {
    Apply(msg);
    Refresh();
    // The id comes from the reply, as the study record has already been updated above.
    if (UIManager::Ins) UIManager::Ins->OpenDialog("StudySuccessDialog", ViewArgs::Of(std::int32_t{msg.cfgid()}));
}

void StudyDialog::StudyRefreshCB(const Veltara::G2C_StudyRefresh& msg) {
    Apply(msg);
    Refresh();
}

void StudyDialog::StudyBuyCountCB(const Veltara::G2C_StudyBuyCount& msg) {
    Apply(msg);
    Refresh();
}

void StudyDialog::StudyLate(const Veltara::G2C_Study& msg) { Apply(msg); }
void StudyDialog::StudyRefreshLate(const Veltara::G2C_StudyRefresh& msg) { Apply(msg); }
void StudyDialog::StudyBuyCountLate(const Veltara::G2C_StudyBuyCount& msg) { Apply(msg); }

void StudyDialog::OnBack() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<StudyDialog>();
}

void StudyDialog::OnRefresh() {
    const PlayerData::StudyRecord* study = Study("StudyDialog.OnRefresh");
    if (!study) return;
    if (study->NextTime > TimeUtil::GetServerSecond()) {
        LogError("StudyDialog.OnRefresh: the offer may be rerolled only from", study->NextTime);
        return;
    }
    MessageMgr::SendOnce(Enum::Opcode::C2G_StudyRefresh, Veltara::C2G_StudyRefresh(), {this});
}

void StudyDialog::OnAdd() {
    const PlayerData::StudyRecord* study = Study("StudyDialog.OnAdd");
    const std::optional<std::int64_t> price = Setting("studyPrice", "StudyDialog.OnAdd");
    if (!study || !price) return;
    // The price grows with each purchase: at studyPrice 50 with 2 bought, the next costs 3 x 50 =
    // 150.
    const std::int64_t cost = (study->BuyStudyCount + 1) * *price;
    MessageController::Message(
        static_cast<std::int64_t>(Enum::ErrorSign::costTip),
        [cost] {
            // Checked on confirming, not on the tap, because the crystals can change while the
            // question is open. The cost is captured by value, so it stays the one given to the
            // message.
            if (!GameData::Player || !GameData::Player->EnoughItem(Enum::ItemSpecial::IsCrystal, cost)) {
                MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::diamondLimit));
                return;
            }
            // Reads Ins at this moment rather than capturing this, since the dialog may have
            // closed in the meantime.
            MessageMgr::SendOnce(Enum::Opcode::C2G_StudyBuyCount, Veltara::C2G_StudyBuyCount(), {StudyDialog::Ins});
        },
        {}, {cost});
}

LAYER_REGISTER_CLASS(StudyDialog);

namespace {
// The late handlers are static and set per module, so they work with no dialog alive.
void Load() {
    MessageMgr::SetLateHandler<&StudyDialog::StudyLate>(Enum::Opcode::G2C_Study);
    MessageMgr::SetLateHandler<&StudyDialog::StudyRefreshLate>(Enum::Opcode::G2C_StudyRefresh);
    MessageMgr::SetLateHandler<&StudyDialog::StudyBuyCountLate>(Enum::Opcode::G2C_StudyBuyCount);
}
void Unload() {
    for (Enum::Opcode op : {Enum::Opcode::G2C_Study, Enum::Opcode::G2C_StudyRefresh, Enum::Opcode::G2C_StudyBuyCount})
        MessageMgr::SetLateHandler(op, MessageMgr::Callback());
}
}  // namespace
LAYER_MODULE("system/Town/Study/StudyDialog", &Load, &Unload);

}  // namespace layer
