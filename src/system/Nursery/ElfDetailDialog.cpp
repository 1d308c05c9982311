/*
 * Fills the detail view of the elf held by ElfDetailController and sends the level-up, awakening
 * and evolution requests. OnEnable calls Refresh, which fetches the elf and hands it to the level,
 * awakening, attribute and button sections; Context decides whether actions are offered at all.
 * The button handlers fetch the elf again through Current, because the record can go while the
 * dialog is open. They send requests but do not change the record or the labels themselves.
 */
#include "system/Nursery/ElfDetailDialog.h"

#include <algorithm>

#include "cfg_msg/area.pb.h"
#include "cfg_msg/exp.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/item.pb.h"
#include "client/nursery.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/Value.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComController/MessageController.h"
#include "system/CommonView/UIItemAccessDialog.h"
#include "system/CommonView/UIMessageShowDialog.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Nursery/ElfDetailController.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
namespace Atr = Enum::GameDefineData::Attribute;
namespace Holder = Enum::ElfHolderType;

// Ratios and cost factors are parts of 10000, so 5000 stands for one half.
constexpr std::int64_t kRatioWhole = 10000;
// Upper limit for the levels bought with one tap of the multi-level button.
constexpr std::int64_t kMostLevels = 10;

// The ceiling of a / b for b > 0, in integers.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    // Division truncates toward zero, which is already the ceiling for a negative a. Only a
    // positive remainder adds one: 7 / 2 gives 3 + 1 = 4, while -7 / 2 stays at -3.
    return q + ((a % b != 0) && (a > 0) ? 1 : 0);
}

void SetActive(const Tavu::Ref<Tavu::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
// Switches the whole game object that carries the element, not just the component.
template <typename C>
void SetShown(const Tavu::Ref<C>& element, bool on) {
    if (element) element->gameObject()->SetActive(on);
}

void SetPercent(Tavu::UI::UIProgress* bar, double share) {
    // Clamped because a value can pass its threshold: 250 of 200 would give 1.25 and is shown as a
    // full bar.
    if (bar) bar->value = std::clamp(share, 0.0, 1.0);
}

// Counts as 0 without a player, so a positive cost then fails the gold test in LevelUp.
std::int64_t Gold() { return GameData::Player ? GameData::Player->GetGoodsNum(Enum::ItemSpecial::IsGold) : 0; }
}  // namespace

void ElfDetailDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("text_name", text_name);
    b.Element("img_elf", img_elf);
    b.Node("group_star", group_star);
    b.Element("text_level", text_level);
    b.Element("text_max_level", text_max_level);
    b.Element("text_awaken", text_awaken);
    b.Element("progress_awaken", progress_awaken);
    b.Element("btn_awaken", btn_awaken);
    b.Node("fx_awaken", fx_awaken);
    b.Node("tran_awakenTip", tran_awakenTip);
    b.Element("text_intimacy_stage", text_intimacy_stage);
    b.Element("text_intimacy_value", text_intimacy_value);
    b.Element("progress_intimacy", progress_intimacy);
    b.Element("img_effort", img_effort);
    b.Element("btn_main", btn_main);
    b.Element("btn_main/img_main", img_main);
    b.Node("node_main", node_main);
    b.Element("btn_secondary", btn_secondary);
    b.Element("btn_secondary/img_secondary", img_secondary);
    b.Node("node_secondary", node_secondary);
    b.Element("text_metallurgy", text_metallurgy);
    b.Element("text_cultivate", text_cultivate);
    b.Element("text_gather", text_gather);
    b.Element("text_lucky", text_lucky);
    b.Element("btn_help", btn_help);
    b.Node("node_levelup", node_levelup);
    b.Element("node_levelup/btn_levelup_one", btn_levelup_one);
    b.Element("node_levelup/btn_levelup_one/text_levelup_one", text_levelup_one);
    b.Element("node_levelup/btn_levelup_one/text_levelup_one_cost", text_levelup_one_cost);
    b.Element("node_levelup/btn_levelup_ten", btn_levelup_ten);
    b.Element("node_levelup/btn_levelup_ten/text_levelup_ten", text_levelup_ten);
    b.Element("node_levelup/btn_levelup_ten/text_levelup_ten_cost", text_levelup_ten_cost);
    b.Node("node_busy", node_busy);
    b.Element("node_busy/text_busy_what", text_busy_what);
    b.Element("node_busy/text_busy_where", text_busy_where);
    b.Node("node_evolution", node_evolution);
    b.Element("node_evolution/btn_evolution", btn_evolution);
    b.Element("node_evolution/img_evolution_cost", img_evolution_cost);
    b.Element("node_evolution/text_evolution_cost", text_evolution_cost);
    b.Element("btn_close", btn_close);
}

void ElfDetailDialog::Awake() {
    ChainDialog::Awake();
    // Cleared first so that a repeated call does not list the stars twice.
    starArr.clear();
    if (group_star)
        for (const auto& star : group_star->children()) starArr.push_back(star->SelfRef());
    // Every opening is a new layout instance: the buttons are wired afresh.
    auto wire = [this](const Tavu::Ref<Tavu::UIEventListener>& btn, void (ElfDetailDialog::*action)()) {
        if (btn) btn->OnClick(InteractEventPacker([this, action](Tavu::UIEventListener*) { (this->*action)(); }));
    };
    wire(btn_levelup_one, &ElfDetailDialog::OnLevelUpOne);
    wire(btn_levelup_ten, &ElfDetailDialog::OnLevelUpTen);
    wire(btn_awaken, &ElfDetailDialog::OnAwaken);
    wire(btn_evolution, &ElfDetailDialog::OnEvolution);
    wire(btn_help, &ElfDetailDialog::OnHelp);
    wire(btn_close, &ElfDetailDialog::OnClose);
    // The hold works whatever the dialog's state: not through the wrapper.
    if (btn_secondary) {
        // Press shows the secondary attributes and release brings back the main ones.
        btn_secondary->OnPress([this](Tavu::UIEventListener*) { OnSecondaryDown(); });
        btn_secondary->OnRelease([this](Tavu::UIEventListener*) { OnSecondaryUp(); });
    }
}

void ElfDetailDialog::OnEnable() {
    ChainDialog::OnEnable();
    // Set before Refresh, which reads it. If the dialog was hidden during a hold, it opens again
    // on the main attributes.
    main = true;
    Refresh();
}

// Fetches the held elf for an action, or null when nothing can be done. A key whose record has
// gone and a record without a config row are both logged under the action's name; no key at all
// returns null silently. A non-null result has its Cfg, so callers use it without a further test.
ElfInfo* ElfDetailDialog::Current(const char* action) const {
    ElfInfo* elf = ElfDetailController::ElfInfo.get();
    if (!elf && ElfDetailController::ElfInfo.key())
        LogError(std::string("ElfDetailDialog.") + action + ": the elf of key",
                 std::int64_t(*ElfDetailController::ElfInfo.key()), "is no longer held; nothing done");
    if (elf && !elf->Cfg) {
        LogError(std::string("ElfDetailDialog.") + action + ": elf", std::int64_t(elf->Key),
                 "has no fairy row; nothing done");
        return nullptr;
    }
    return elf;
}

void ElfDetailDialog::Refresh() {
    ElfInfo* elf = Current("Refresh");
    if (!elf) {
        // Current stays silent when no key is held, so that case is recorded here.
        if (!ElfDetailController::ElfInfo.key()) LogError("ElfDetailDialog.Refresh: opened without an elf");
        // Nothing to act on: no section offers an action.
        SetActive(node_levelup, false);
        SetActive(node_busy, false);
        SetActive(node_evolution, false);
        SetShown(btn_awaken, false);
        SetActive(fx_awaken, false);
        SetActive(tran_awakenTip, false);
        return;
    }
    const cfg_gen::fairy_row& row = *elf->Cfg;
    set_text(text_name.get(), row.name());
    set_image_add_png(img_elf.get(), row.body_pic());
    // SetStarLv is given plain pointers, so they are collected anew from the held references on
    // each refresh.
    std::vector<Tavu::GameObject*> stars;
    for (const auto& star : starArr) stars.push_back(star.get());
    VeltaraTool::SetStarLv(stars, row.rarity());
    RefreshLevel(*elf);
    RefreshAwaken(*elf);
    set_text(text_intimacy_stage.get(), "I");
    set_text(text_intimacy_value.get(), "0/0");
    SetPercent(progress_intimacy.get(), 0);
    if (auto icon = VeltaraTool::EffortIntervalIcon(double(elf->EffortValue))) set_image_add_png(img_effort.get(), *icon);
    if (auto icon = VeltaraTool::ItemPlaceIcon(row.sort1())) set_image_add_png(img_main.get(), *icon);
    // A sort2 of 0 or less means the elf has no second place, and the button for holding is hidden
    // with it.
    const bool secondary = row.sort2() > 0;
    SetShown(btn_secondary, secondary);
    if (secondary)
        if (auto icon = VeltaraTool::ItemPlaceIcon(row.sort2())) set_image_add_png(img_secondary.get(), *icon);
    RefreshAttribute();
    RefreshBtnTips(*elf);
}

void ElfDetailDialog::RefreshLevel(const ElfInfo& elf) {
    set_text(text_level.get(), "Lv." + IntegerText(elf.Level));
    set_text(text_max_level.get(), "/" + IntegerText(elf.Cfg->maxlvl()));
}

// Shows the progress toward the next awakening stage and decides whether the awaken button
// replaces the stage text. Stages count from 0 and the label from 1, so stage 0 reads as the
// numeral I.
void ElfDetailDialog::RefreshAwaken(const ElfInfo& elf) {
    const cfg_gen::fairy_row& row = *elf.Cfg;
    set_text(text_awaken.get(), "觉醒" + qz::ToRomanNumber(elf.AwakenStage + 1));
    bool canAwaken = false;
    // This test also guards the index into the awaken thresholds below, where a negative or too
    // large stage would be out of range.
    if (elf.AwakenStage < 0 || elf.AwakenStage >= row.awaken_size()) {
        // The last stage: nothing more to fill.
        SetPercent(progress_awaken.get(), 0);
    } else {
        const std::int64_t threshold = row.awaken(static_cast<int>(elf.AwakenStage));
        // A threshold of 0 is reached at once: the bar reads full, never a division by zero.
        SetPercent(progress_awaken.get(), threshold > 0 ? double(elf.AwakenValue) / double(threshold) : 1.0);
        // Reaching the threshold exactly is enough: with a threshold of 200, a value of 50 fills a
        // quarter of the bar, and 200 fills it and offers the button.
        canAwaken = elf.AwakenValue >= threshold;
    }
    // Outside the nursery no roster takes the reply, so nothing there offers it.
    if (ElfDetailController::Context == ElfDetailController::ElfSel) canAwaken = false;
    SetShown(btn_awaken, canAwaken);
    SetActive(fx_awaken, canAwaken);
    SetActive(tran_awakenTip, canAwaken);
    SetShown(text_awaken, !canAwaken);
}

void ElfDetailDialog::RefreshAttribute() {
    SetActive(node_main, main);
    SetActive(node_secondary, !main);
    // Read directly and not through Current, so a press or release without an elf adds nothing to
    // the log.
    const ElfInfo* elf = ElfDetailController::ElfInfo.get();
    if (!elf || !elf->Cfg) return;
    std::int64_t ratio = kRatioWhole;
    // The main view uses the whole ratio. For the secondary view a missing viceLandRatio counts as
    // 0 and the attributes show 0; without GameDefine the ratio stays whole.
    if (!main && GameData::GameDefine) ratio = GameData::GameDefine->Integer("viceLandRatio").value_or(0);
    auto show = [&](const Tavu::Ref<Tavu::UI::UIText>& text, std::int64_t attribute) {
        // Multiplied before dividing, so the fraction is lost only once, in the rounding up. A
        // property of 33 at ratio 5000 gives 165000 / 10000 = 16.5 and shows 17.
        set_text(text.get(), IntegerText(CeilDiv(elf->ElfPanelShowProperty(attribute) * ratio, kRatioWhole)));
    };
    show(text_metallurgy, Atr::Metallurgy);
    show(text_cultivate, Atr::Cultivate);
    show(text_gather, Atr::Gather);
    show(text_lucky, Atr::Lucky);
}

// At most one of the three sections is shown. Opening from the elf picker always gives the busy
// one; otherwise level-up lasts until the maximum level, and evolution follows if the row has an
// evo_id. An elf at its maximum level without an evo_id shows none.
void ElfDetailDialog::RefreshBtnTips(const ElfInfo& elf) {
    const bool busy = ElfDetailController::Context == ElfDetailController::ElfSel;
    const bool levelup = !busy && elf.Level < elf.Cfg->maxlvl();
    const bool evolution = !busy && !levelup && elf.Cfg->evo_id() > 0;
    SetActive(node_busy, busy);
    SetActive(node_levelup, levelup);
    SetActive(node_evolution, evolution);
    if (busy) RefreshBusyTips(elf);
    if (levelup) RefreshBtnLevelup(elf);
    if (evolution) RefreshBtnEvolution(elf);
}

// Only a gathering elf gets a place name. Both texts start empty and are written in every case, so
// nothing from an earlier elf remains.
void ElfDetailDialog::RefreshBusyTips(const ElfInfo& elf) {
    std::string what;
    std::string where;
    switch (elf.State) {
        case Holder::EhtNull: what = "空闲中"; break;
        case Holder::EhtGather:
            what = "探索中";
            if (GameData::Player)
                for (const auto& [type, area] : GameData::Player->GatherAreaDic) {
                    // The area lists records by address, so elf has to be the very record that the
                    // player state holds; a copy would not be found. The search ends at the first
                    // area that contains it.
                    if (!area || std::find(area->ElfArr.begin(), area->ElfArr.end(), &elf) == area->ElfArr.end())
                        continue;
                    if (area->Cfg) where = area->Cfg->name();
                    break;
                }
            break;
        case Holder::EhtCultivate: what = "培育中"; break;
        case Holder::EhtAlchemy: what = "炼金中"; break;
        default: break;
    }
    set_text(text_busy_what.get(), what);
    set_text(text_busy_where.get(), where);
}

// The gold for going from the given level to the next one, rounded up. A missing exp row or a
// rarity outside its cost list is logged and gives nullopt, which callers must not read as free.
std::optional<std::int64_t> ElfDetailDialog::LevelStepCost(const ElfInfo& elf, std::int64_t level) {
    if (!elf.Cfg) return std::nullopt;
    const cfg_gen::exp_row* row = _cfg.get_exp(level, false);
    if (!row) {
        LogError("ElfDetailDialog.LevelStepCost: no exp row of level", level, "for the cost of elf",
                 std::int64_t(elf.Key));
        return std::nullopt;
    }
    const std::int64_t rarity = elf.Cfg->rarity();
    if (rarity < 1 || rarity > row->gold_cost_size()) {
        LogError("ElfDetailDialog.LevelStepCost: the exp row of level", level, "has no gold_cost of rarity", rarity,
                 "for the cost of elf", std::int64_t(elf.Key));
        return std::nullopt;
    }
    // Rarity counts from 1 and the list from 0. The price is widened to 64 bits before multiplying
    // so that the product has room: 150 with a factor of 12345 gives 1851750 / 10000 = 185.175,
    // which costs 186.
    return CeilDiv(std::int64_t(row->gold_cost(static_cast<int>(rarity - 1))) * elf.Cfg->cost_factor(), kRatioWhole);
}

// Limits the step to the levels that remain: level 27 of 30 gives 3, level 10 of 30 gives 10. At
// the maximum it is 0, and past it negative, which LevelUp refuses.
std::int64_t ElfDetailDialog::MultiLevels(const ElfInfo& elf) {
    return elf.Cfg ? std::min(kMostLevels, std::int64_t(elf.Cfg->maxlvl()) - elf.Level) : 0;
}

// Adds up steps that were each rounded up, so the total can exceed a single rounding of the sum.
// Three levels from 27 use the rows of 27, 28 and 29. One unknown step makes the whole cost
// unknown, so no partial sum is shown or tested.
std::optional<std::int64_t> ElfDetailDialog::LevelsCost(const ElfInfo& elf, std::int64_t levels) {
    std::int64_t sum = 0;
    for (std::int64_t step = 0; step < levels; ++step) {
        const auto cost = LevelStepCost(elf, elf.Level + step);
        if (!cost) return std::nullopt;
        sum += *cost;
    }
    return sum;
}

void ElfDetailDialog::RefreshBtnLevelup(const ElfInfo& elf) {
    const auto one = LevelStepCost(elf, elf.Level);
    set_text(text_levelup_one_cost.get(), one ? IntegerText(*one) : "");
    const std::int64_t m = MultiLevels(elf);
    // With one level left the multi-level button would repeat the single one, so it is hidden and
    // its texts are left alone.
    SetShown(btn_levelup_ten, m > 1);
    if (m <= 1) return;
    set_text(text_levelup_ten.get(), "升" + IntegerText(m) + "级");
    const auto several = LevelsCost(elf, m);
    set_text(text_levelup_ten_cost.get(), several ? IntegerText(*several) : "");
}

// Shows the amount held against the amount needed, such as 3/5. If the material has no item row,
// the picture stays as it was.
void ElfDetailDialog::RefreshBtnEvolution(const ElfInfo& elf) {
    const cfg_gen::fairy_row& row = *elf.Cfg;
    if (const cfg_gen::item_row* item = _cfg.get_item(row.evo_material())) set_image_add_png(img_evolution_cost.get(), item->icon());
    const std::int64_t held = GameData::Player ? GameData::Player->GetGoodsNum(row.evo_material()) : 0;
    set_text(text_evolution_cost.get(), IntegerText(held) + "/" + IntegerText(row.evo_num()));
}

void ElfDetailDialog::LevelUp(std::int64_t levels) {
    ElfInfo* elf = Current("LevelUp");
    if (!elf || levels < 1) return;
    // Worked out again from the current record and not taken from the label, since the level may
    // have changed since the last refresh.
    const auto cost = levels == 1 ? LevelStepCost(*elf, elf->Level) : LevelsCost(*elf, levels);
    if (!cost) return;  // recorded by the cost; nothing to test the gold against
    // Gold equal to the cost is enough; only a shortfall shows the message and sends nothing.
    if (*cost > Gold()) {
        MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::goldLimit));
        return;
    }
    Veltara::C2G_ElfLevelUp request;
    request.set_elfkey(elf->Key);
    request.set_uplevel(static_cast<std::int32_t>(levels));
    MessageMgr::SendOnce(Enum::Opcode::C2G_ElfLevelUp, request, {this, elf->Key});
}

void ElfDetailDialog::OnLevelUpOne() { LevelUp(1); }

void ElfDetailDialog::OnLevelUpTen() {
    // The number of levels is computed at the tap, so it follows the elf's present level.
    if (const ElfInfo* elf = Current("OnLevelUpTen")) LevelUp(MultiLevels(*elf));
}

// Relies on RefreshAwaken, which shows the button only once the threshold is reached and not when
// the elf picker opened the dialog.
void ElfDetailDialog::OnAwaken() {
    ElfInfo* elf = Current("OnAwaken");
    if (!elf) return;
    Veltara::C2G_ElfAwake request;
    request.set_elfkey(elf->Key);
    MessageMgr::SendOnce(Enum::Opcode::C2G_ElfAwake, request, {this, elf->Key});
}

void ElfDetailDialog::OnEvolution() {
    ElfInfo* elf = Current("OnEvolution");
    if (!elf) return;
    const std::int32_t material = elf->Cfg->evo_material();
    const std::int64_t held = GameData::Player ? GameData::Player->GetGoodsNum(material) : 0;
    // When material is short, the dialog on how to obtain it opens in place of a request. Holding
    // exactly evo_num is enough.
    if (held < elf->Cfg->evo_num()) {
        if (UIManager::Ins) UIManager::Ins->OpenDialog<UIItemAccessDialog>(ViewArgs::Of(UIItemAccessDialog::Args{material}));
        return;
    }
    Veltara::C2G_ElfEvolution request;
    request.set_elfkey(elf->Key);
    MessageMgr::SendOnce(Enum::Opcode::C2G_ElfEvolution, request, {this, elf->Key});
}

// The help text is chosen by this class's name, so renaming the class changes which text is asked
// for.
void ElfDetailDialog::OnHelp() { UIMessageShowDialog::OpenDialog(ClassName()); }

void ElfDetailDialog::OnClose() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<ElfDetailDialog>();
}

void ElfDetailDialog::OnSecondaryDown() {
    // A repeated press while the secondary attributes are shown changes nothing, so there is no
    // second redraw. OnSecondaryUp has the matching test.
    if (!main) return;
    main = false;
    RefreshAttribute();
}

void ElfDetailDialog::OnSecondaryUp() {
    if (main) return;
    main = true;
    RefreshAttribute();
}

LAYER_REGISTER_CLASS(ElfDetailDialog);

// The module needs no step of its own at load or reset: the elf and the context are kept, and
// cleared, in ElfDetailController.
LAYER_MODULE("system/Nursery/ElfDetailDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
