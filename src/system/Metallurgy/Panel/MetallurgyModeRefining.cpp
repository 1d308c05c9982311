/*
 * Shows the controller's refining state and turns a research reply into a timed sequence. Triggers
 * drive it: they refresh one list row, one slot, the outcome area or the whole panel, or deliver a
 * result. A result waits in pending_ while the flight animation plays, then goes to the scene's
 * cauldron animation, and ends in a reset and a success or failure dialog. Awake has to run first,
 * because it gathers the slots and the flight length that the later steps use.
 */
#include "system/Metallurgy/Panel/MetallurgyModeRefining.h"

#include <algorithm>
#include <cmath>

#include "cfg_msg/formula.pb.h"
#include "client/alchemy.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ClientDataStruct/FormulaInfo.h"
#include "system/ComWidget/ToggleGroup.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Metallurgy/Item/SelectedItem.h"
#include "system/Metallurgy/MetallurgyArgs.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "system/Metallurgy/MetallurgyScene.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {

using Ev = Enum::TriggerMgr;
using Type = MetallurgyController::Type;

void SetShown(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

// Accepts a trigger argument only if it is a whole number within int range: 3.0 gives 3, while
// 2.5, text or a missing number gives nullopt and the caller does nothing.
std::optional<int> IntArg(const Values& args, std::size_t i) {
    const Value& v = TriggerArg(args, i);
    if (!v.IsNumber()) return std::nullopt;
    const double n = v.AsNumber();
    // The range test is written negated so that NaN, which fails both comparisons, is rejected
    // too. It has to come before the cast, since casting an out-of-range double to int is
    // undefined.
    if (!(n >= INT32_MIN && n <= INT32_MAX) || n != std::floor(n)) return std::nullopt;
    return static_cast<int>(n);
}

// The native size is applied after the picture is assigned, so that it follows the new picture and
// not the previous one.
void ShowPicture(const Tavu::Ref<Tavu::UI::UIImage>& image, const std::string& path) {
    if (!image) return;
    set_image_add_png(image.get(), path);
    Tavu::QZ::SetNativeSize(image.get());
}

}  // namespace

void MetallurgyModeRefining::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Script("script_page_togglegroup", script_page_togglegroup, Tavu::BinderKind::ScriptController);
    b.Element("text_have", text_have);
    b.Element("text_total", text_total);
    b.Node("group_selected", group_selected);
    b.Element("listview", listview);
    b.Node("rt_invalid", rt_invalid);
    b.Element("rt_invalid/img_invalid", img_invalid);
    b.Node("rt_already", rt_already);
    b.Element("rt_already/img_icon", img_icon);
    b.Element("rt_already/text_name", text_name);
    b.Node("rt_new", rt_new);
    b.Element("rt_new/text_new_rate", text_new_rate);
    b.Element("rt_new/text_new_cost", text_new_cost);
    b.Element("anmt_selected", anmt_selected);
    b.Node("rt_position", rt_position);
    b.Value("PathEmpty", PathEmpty);
    b.Value("PathNot", PathNot);
}

// Adding and removing walk the same table, so a trigger added here is also taken off again by
// OnDestroy. A new listener needs just one new row.
void MetallurgyModeRefining::Listen(bool add) {
    using C = TriggerMgr::Callback;
    const std::pair<Ev, C> listeners[] = {
        {Ev::RefiningMaterialRefresh, C::Bind<&MetallurgyModeRefining::OnMaterialRefresh>(this)},
        {Ev::RefiningSelectedRefresh, C::Bind<&MetallurgyModeRefining::OnSelectedRefresh>(this)},
        {Ev::RefiningChange, C::Bind<&MetallurgyModeRefining::OnRefiningChange>(this)},
        {Ev::ResetRefining, C::Bind<&MetallurgyModeRefining::OnResetRefining>(this)},
        {Ev::AlchemyRefiningResult, C::Bind<&MetallurgyModeRefining::OnRefiningResult>(this)},
    };
    for (const auto& [id, callback] : listeners) {
        if (add)
            TriggerMgr::AddTrigger(id, callback);
        else
            TriggerMgr::RemoveTrigger(id, callback);
    }
}

void MetallurgyModeRefining::Awake() {
    Listen(true);
    slots.clear();
    // Every child gets an entry in child order. An entry can resolve to null, which is why the
    // loops over slots test each one before use.
    if (group_selected)
        for (int i = 0; i < group_selected->childCount(); ++i)
            slots.emplace_back(Tavu::BoundOn<SelectedItem>(group_selected->GetChild(i)->gameObject()));
    if (script_page_togglegroup)
        script_page_togglegroup->Register(ToggleGroup::Callback::Bind<&MetallurgyModeRefining::Switch>(this));
    // The list starts empty; Switch gives it its real count once a page is chosen.
    if (listview) listview->SetListItemCount(0);
    // Without an animator the length is 0, and a result then moves on with no flight delay.
    RefiningLength = anmt_selected ? anmt_selected->GetClipLength(kFlightState) : 0;
}

// Also called by OnEnable on later showings, so the anchor is read again each time. Without a live
// scene or an anchor, rt_position stays where it is.
void MetallurgyModeRefining::Start() {
    IsStart = true;
    if (MetallurgyScene* scene = MetallurgyScene::Live())
        if (std::optional<Tavu::Vector3> at = scene->AnchorInUI(); at && rt_position)
            rt_position->anchoredPosition = {at->x, at->y};
    Refresh();
}

void MetallurgyModeRefining::OnEnable() {
    // On the first showing Start has not run yet and will do the refresh itself, so this call
    // leaves early. Later showings rewind the slot animation and then run Start by hand.
    if (!IsStart) return;
    if (anmt_selected) anmt_selected->Play(kResetState, 0, 0);
    Start();
}

void MetallurgyModeRefining::OnDestroy() {
    Listen(false);
    // A scheduled FlightEnded is bound to this panel and must not fire after it is gone. Results
    // still in their flight are dropped with it and open no dialog.
    if (ScheduleUtil* s = ScheduleUtil::Default()) s->RemoveScheduleByTargetDelay(this);
    pending_.clear();
}

void MetallurgyModeRefining::Switch(int page) {
    MetallurgyController* ctrl = MetallurgyController::Ins;
    if (!ctrl) return;
    // Sorting comes first because the count below is read from the controller's Materials for this
    // page. A null Materials counts as an empty list.
    ctrl->SortMaterials(page);
    if (!listview) return;
    listview->SetListItemCount(ctrl->Materials ? static_cast<int>(ctrl->Materials->size()) : 0);
    listview->RefreshAllShownItem();
}

void MetallurgyModeRefining::RefreshFormulaCount() {
    const MetallurgyController* ctrl = MetallurgyController::Ins;
    set_text(text_have.get(), std::to_string(ctrl ? ctrl->FormulaCount() : 0));
    set_text(text_total.get(), "/" + std::to_string(_cfg.count_of_formula()));
}

void MetallurgyModeRefining::RefreshMaterial(int position) {
    // Positions count from 1 and list items from 0, so position 1 refreshes item 0.
    if (listview) listview->RefreshItemByItemIndex(position - 1);
}

void MetallurgyModeRefining::RefreshSelected(int slot) {
    // Slots are matched by their own Idx, not by their place in the vector.
    for (const auto& s : slots)
        if (SelectedItem* item = s.get(); item && item->Idx == slot) item->Refresh();
}

// Chooses at most one of three views from the controller's type. A known or new type without a
// formula id, or a new type without an alchemist, matches none of them, and all three stay hidden.
void MetallurgyModeRefining::RefreshRefining() {
    const MetallurgyController* ctrl = MetallurgyController::Ins;
    const std::optional<int> type = ctrl ? ctrl->RefiningType : std::nullopt;
    const std::optional<std::int32_t> formulaId = ctrl ? ctrl->RefiningFormulaID : std::nullopt;
    const ElfInfo* alchemist = GameData::Player ? GameData::Player->AlchemyElf() : nullptr;
    // A missing type is treated like TypeEmpty, so the panel shows the empty picture when there is
    // no controller.
    const bool nothing = !type || *type == Type::TypeEmpty;
    const bool noMatch = type == Type::TypeNoFormula;
    const bool known = type == Type::TypeKnown && formulaId;
    const bool isNew = type == Type::TypeNew && formulaId && alchemist;
    SetShown(rt_invalid, nothing || noMatch);
    SetShown(rt_already, known);
    SetShown(rt_new, isNew);
    ShowPicture(img_invalid, noMatch ? PathNot : PathEmpty);
    if (known) {
        if (const cfg_gen::formula_row* row = _cfg.get_formula(*formulaId)) {
            set_image_add_png(img_icon.get(), row->icon());
            set_text(text_name.get(), row->name());
        }
    }
    if (isNew) {
        const std::int64_t attribute = alchemist->ElfRealProperty(Enum::GameDefineData::Attribute::Metallurgy);
        const double rate = FormulaInfo::RefiningSuccessRate(*formulaId, static_cast<double>(attribute));
        // The rate is in hundredths of a percent and is rounded down: 8550 reads as 85%.
        set_text(text_new_rate.get(), std::to_string(static_cast<std::int64_t>(std::floor(rate / 100))) + "%");
        const double cost = FormulaInfo::RefiningCost(ctrl->FormulaCount());
        set_text(text_new_cost.get(), std::to_string(static_cast<std::int64_t>(std::floor(cost))));
    }
}

void MetallurgyModeRefining::Refresh() {
    const MetallurgyController* ctrl = MetallurgyController::Ins;
    if (script_page_togglegroup) script_page_togglegroup->On(ctrl ? ctrl->LastMaterialsSort : std::nullopt);
    for (const auto& s : slots)
        if (SelectedItem* item = s.get()) item->Refresh();
    RefreshFormulaCount();
    RefreshRefining();
    if (listview) listview->RefreshAllShownItem();
}

// Each result queues one entry and schedules one FlightEnded, which takes one entry from the
// front, so replies that overlap are shown in order of arrival. The wait is the clip length less
// kFlightLead, never below 0: a clip of 1.5 waits 1.4, a clip of 0.05 waits 0.
void MetallurgyModeRefining::AlchemyRefiningResult(std::int32_t formulaId, std::int64_t refiningUid,
                                                   std::optional<std::int64_t> previousUid) {
    if (anmt_selected) anmt_selected->Play(kFlightState, 0, 0);
    pending_.push_back({formulaId, refiningUid, previousUid});
    if (ScheduleUtil* s = ScheduleUtil::Default())
        s->AddScheduleOnce(ScheduleUtil::Callback::Bind<&MetallurgyModeRefining::FlightEnded>(this),
                           std::max(0.0, RefiningLength - kFlightLead));
}

void MetallurgyModeRefining::FlightEnded() {
    if (pending_.empty()) return;
    // Copied before the pop, since a reference to the front would dangle afterwards.
    const Result result = pending_.front();
    pending_.pop_front();
    // The copies outlive the panel: the step belongs to the cauldron.
    auto done = [result] {
        // The reset and the scene refresh are triggered before the dialog opens, and also when
        // there is no UIManager to open one.
        TriggerMgr::Trigger(Ev::ResetRefining);
        TriggerMgr::Trigger(Ev::RefreshMetallurgyScene);
        if (!UIManager::Ins) return;
        // A refiningUid above 0 means success. The same test selects the cauldron animation below,
        // so the two have to stay in step.
        if (result.refiningUid > 0)
            UIManager::Ins->OpenDialog(std::string(kRefiningSuccessDialog),
                                       ViewArgs::Of(RefiningSuccessArgs{result.formulaId, result.refiningUid,
                                                                        result.previousUid}));
        else
            UIManager::Ins->OpenDialog(std::string(kRefiningFailDialog));
    };
    if (MetallurgyScene* scene = MetallurgyScene::Live())
        scene->PlayRefiningAni(std::move(done), result.refiningUid > 0);
    else
        done();  // no cauldron to play on: the result is not held back
}

void MetallurgyModeRefining::OnMaterialRefresh(const Values& args) {
    if (std::optional<int> p = IntArg(args, 0)) RefreshMaterial(*p);
}
void MetallurgyModeRefining::OnSelectedRefresh(const Values& args) {
    if (std::optional<int> s = IntArg(args, 0)) RefreshSelected(*s);
}
void MetallurgyModeRefining::OnRefiningChange(const Values&) { RefreshRefining(); }
void MetallurgyModeRefining::OnResetRefining(const Values&) { Refresh(); }

void MetallurgyModeRefining::OnRefiningResult(const Values& args) {
    const Value& reply = TriggerArg(args, 0);
    // The cast yields null for a message of another type, so a wrong reply is logged like a
    // missing one and starts no animation.
    const auto* msg = reply.IsMessage() ? dynamic_cast<const Veltara::G2C_AlchemyRefining*>(reply.AsMessage()) : nullptr;
    if (!msg) {
        LogError("MetallurgyModeRefining.AlchemyRefiningResult: no research reply");
        return;
    }
    const Value& previous = TriggerArg(args, 1);
    std::optional<std::int64_t> previousUid;
    // Without an integer here the previous uid stays unset, and the success dialog receives it as
    // such.
    if (previous.IsInteger()) previousUid = previous.AsInteger();
    AlchemyRefiningResult(msg->refiningformulaid(), msg->refininguid(), previousUid);
}

LAYER_REGISTER_CLASS(MetallurgyModeRefining);

}  // namespace layer
