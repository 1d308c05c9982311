/*
 * Lets the player choose counts of speed-up items and shows how far they shorten a piece of work.
 * Awake builds QuickenData from the game definitions and collects the rows, and Start ties row i
 * to entry i. From then on a count change runs through OnRowChange into UseCount, ExtraTime and
 * the timer. A repeating schedule also calls TimeShow, so the countdown moves without input; it
 * has to be removed before the dialog goes away.
 */
#include "system/CommonView/UIQuickenDialog.h"

#include <algorithm>

#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/DialogBg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/math_extend.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/TimerWidget.h"
#include "system/ComWidget/VariableItem.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/enum/ErrorSign.h"

namespace layer {

namespace {
// Adding and removing the tick both go through this binding, so they name the same method and
// object.
ScheduleUtil::Callback TickOf(UIQuickenDialog* d) { return ScheduleUtil::Callback::Bind<&UIQuickenDialog::TimeShow>(d); }
}  // namespace

void UIQuickenDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("btn_back", btn_back);
    b.Element("btn_confirm", btn_confirm);
    b.Node("group_items", group_items);
    b.Node("envoy_progress", envoy_progress);
}

VariableItem* UIQuickenDialog::Row(std::size_t i) const {
    return i < rows_.size() ? Tavu::BoundOn<VariableItem>(rows_[i].get()) : nullptr;
}

TimerWidget* UIQuickenDialog::Timer() const { return Tavu::BoundOn<TimerWidget>(envoy_progress.get()); }

// Every opening is a new prefab instance: the entries, rows and buttons start afresh.
void UIQuickenDialog::Awake() {
    ChainDialog::Awake();
    QuickenData.clear();
    ExtraTime = 0;
    if (GameData::GameDefine) {
        for (const std::vector<double>& entry : GameData::GameDefine->speedUpTime) {
            // Both elements are read below, so a shorter entry cannot be used. Skipping it leaves
            // no gap: later items move up one row.
            if (entry.size() < 2) {
                LogError("UIQuickenDialog: a speedUpTime entry is not an item id and minutes; skipped");
                continue;
            }
            QuickenData.push_back({static_cast<std::int32_t>(entry[0]), entry[1], 0});
        }
    }
    rows_.clear();
    if (group_items) {
        for (int i = 0; i < group_items->childCount(); ++i) {
            Tavu::GameObject* g = group_items->GetChild(i)->gameObject();
            // Children without a VariableItem are passed over, so an index into rows_ counts bound
            // rows and can differ from the child index.
            if (Tavu::BoundOn<VariableItem>(g)) rows_.push_back(g->SelfRef());
        }
    }
    if (rows_.size() < QuickenData.size())
        LogError("UIQuickenDialog: the layout has", rows_.size(), "rows for", QuickenData.size(),
                 "speed-up items; the rest are not offered");
    // Rows beyond the items would offer nothing.
    for (std::size_t i = QuickenData.size(); i < rows_.size(); ++i)
        if (rows_[i]) rows_[i]->SetActive(false);
    if (btn_back) btn_back->OnClick([this](Tavu::UIEventListener*) { OnBack(); });
    if (btn_confirm) btn_confirm->OnClick([this](Tavu::UIEventListener*) { OnConfirmBtn(); });
}

void UIQuickenDialog::OnShowView(const ViewArgs& args) {
    if (const Args* a = args.As<Args>()) {
        StartTime = a->StartTime;
        OverTime = a->OverTime;
        OnConfirm = a->OnConfirm;
    }
}

void UIQuickenDialog::Start() {
    ChainDialog::Start();
    // Only rows that have an entry are set up: 4 rows with 3 items give n = 3, and 3 rows with 5
    // items also give 3.
    const std::size_t n = std::min(rows_.size(), QuickenData.size());
    for (std::size_t i = 0; i < n; ++i) {
        VariableItem* row = Row(i);
        if (!row) continue;
        // The widget gets a number that starts at 1, while the change callback keeps the i that
        // starts at 0 and indexes QuickenData.
        row->InitVariableItem(
            static_cast<int>(i + 1), QuickenData[i].ItemID, std::nullopt,
            [this, i](std::int64_t, std::int64_t value) { OnRowChange(i, value); },
            [this](std::int64_t step) { return Refuse(step); });
    }
    RefreshTime();
    // Nothing chosen yet, so nothing to confirm (also when no row reported).
    if (btn_confirm) btn_confirm->touchEnabled = false;
}

void UIQuickenDialog::OnPreOpen() {
    if (DialogBg::Ins) DialogBg::Ins->OpenView(this);
}

void UIQuickenDialog::OnAftOpen() {
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) {
        // Removed before it is added, so a repeated call does not leave two ticks running for this
        // dialog.
        schedule->RemoveScheduleDelay(TickOf(this));
        schedule->AddSchedule(TickOf(this), kRefreshSeconds, 0, 0);
    }
}

void UIQuickenDialog::OnPreClose() {
    // Matches the OpenView call in OnPreOpen.
    if (DialogBg::Ins) DialogBg::Ins->CloseView(this);
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleDelay(TickOf(this));
}

void UIQuickenDialog::OnDestroy() {
    // Repeated here for a destruction that OnPreClose did not precede: the tick is bound to this
    // object and must not outlive it.
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleDelay(TickOf(this));
    ChainDialog::OnDestroy();
}

void UIQuickenDialog::OnBack() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<UIQuickenDialog>();
}

// The caller checks the work, sends its request and closes the dialog on the reply.
void UIQuickenDialog::OnConfirmBtn() {
    if (!OnConfirm) return;
    // The callback and the entries are copied to locals, so the call does not depend on members
    // that may change or go away while it runs.
    ConfirmCallback confirm = OnConfirm;
    const std::vector<Quicken> data = QuickenData;
    confirm(data);
}

void UIQuickenDialog::OnRowChange(std::size_t i, std::int64_t value) {
    if (i >= QuickenData.size()) return;
    // value replaces the old count; it is the row's full choice and not a difference.
    QuickenData[i].UseCount = value;
    RefreshTime();
    // One positive count is enough to enable confirm, and bringing every count back to 0 disables
    // it again.
    const bool any = std::any_of(QuickenData.begin(), QuickenData.end(), [](const Quicken& q) { return q.UseCount > 0; });
    if (btn_confirm) btn_confirm->touchEnabled = any;
}

// What is already chosen decides: one more item is refused only once the
// chosen time reaches the end of the work, so the last item may overshoot.
bool UIQuickenDialog::Refuse(std::int64_t step) const {
    // Steps of 0 or less pass, so a count can still be lowered once the chosen time covers the
    // work.
    if (step <= 0) return false;
    // With 100 seconds left, an ExtraTime of 60 lets another item through, while an ExtraTime of
    // 100 refuses it with a message.
    if (static_cast<double>(TimeUtil::GetServerSecond()) + ExtraTime < static_cast<double>(OverTime)) return false;
    MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::speedUpMax));
    return true;
}

void UIQuickenDialog::RefreshTime() {
    ExtraTime = 0;
    // Summed afresh from all entries, so lowering a count needs no separate handling. AddTime is
    // in minutes: 5 minutes used 3 times adds 5 * 3 * 60 = 900 seconds.
    for (const Quicken& q : QuickenData) ExtraTime += q.AddTime * static_cast<double>(q.UseCount) * 60;
    TimeShow();
}

void UIQuickenDialog::TimeShow() {
    TimerWidget* timer = Timer();
    if (!timer) return;
    constexpr std::string_view kWhere = "UIQuickenDialog.TimeShow";
    const double total = static_cast<double>(TimeUtil::SecondsBetween(StartTime, OverTime, kWhere));
    const double left = static_cast<double>(TimeUtil::SecondsUntil(OverTime, kWhere));
    // Held at 0 because the last item may overshoot: 50 seconds left with 60 chosen shows 0 and
    // not -10.
    timer->TimeLabelShow(math::FloorInt(std::max(0.0, left - ExtraTime)));
    // Work without length is complete: no share of it can be computed.
    if (total <= 0) {
        timer->TimeProgressShow(1, 1);
        return;
    }
    // The first share is the time already passed, the second adds the chosen time. With total 200,
    // left 50 and ExtraTime 20 they are 0.75 and 0.85; an ExtraTime of 60 makes the second 1.05.
    timer->TimeProgressShow((total - left) / total, (total - left + ExtraTime) / total);
}

LAYER_REGISTER_CLASS(UIQuickenDialog);

namespace {
void Nothing() {}
}  // namespace
LAYER_MODULE("system/CommonView/UIQuickenDialog", &Nothing, &Nothing);

}  // namespace layer
