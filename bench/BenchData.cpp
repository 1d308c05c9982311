/*
 * Fills the configuration tables and the player with generated entries: rows are built as a
 * protobuf list, serialized and handed to a table's LoadBytes, while player state goes in through
 * the player's own change, enter and update calls. Varying values are worked out from the loop
 * index and the arguments, so equal arguments give equal entries. Where a function needs both, the
 * rows are loaded before the player state that names their ids.
 */
#include "BenchData.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cfg_msg/chapter.pb.h"
#include "cfg_msg/formula.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/shop_goods.pb.h"
#include "cfg_msg/task.pb.h"
#include "client/login.pb.h"
#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/Data/GameData.h"
#include "system/Data/PlayerData.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {

void LaunchSampleSet(bool openFirstScene) {
    LaunchOptions o;
    o.dataRoot = VELTARA_DATA_ROOT;
    o.prefabDir = std::string(VELTARA_RES_ROOT) + "/prefabs";
    o.openFirstScene = openFirstScene;
    Launch(o);
}

void HoldMails(int n, std::int64_t now) {
    Veltara::ChangeData block;
    for (int i = 0; i < n; ++i) {
        Veltara::MailData m;
        m.set_title("mail " + std::to_string(i));
        m.set_sender(1 + i % 10);
        // 7919 is prime and shares no factor with 500, so the offsets run 0, 419, 338 and on
        // without a repeat for 500 mails; ties start at i = 500, which gets the time of mail 0.
        m.set_createtime(now - (i * 7919) % 500);
        // The expired mails are 0, 10, 20 and so on; their indexes are even, so none of them gets
        // an attachment below.
        m.set_invalidtime(i % 10 == 0 ? now - 1 : now + 86400);
        m.set_type(i % 3 == 0 ? Enum::MailType::MtOther : Enum::MailType::MtSystem);
        m.set_content("a mail of the benchmark");
        if (i % 2) {
            auto* a = m.add_attachments();
            a->set_cfgid(10001);
            a->set_num(1 + i % 5);
        }
        (*block.mutable_mailschange()->mutable_mails())[10000 + i] = m;
    }
    GameData::Player->ChangeData(&block);
}

void HoldWarehouseItems(int n, bool keepSample) {
    cfg_gen::item_list list;
    if (keepSample) list.CopyFrom(*_cfg.item.ListMessage());
    for (int i = 0; i < n; ++i) {
        cfg_gen::item_row* row = list.add_datas();
        row->set_id(100000 + i);
        row->set_icon("sprite/common/item/icon/" + std::to_string(row->id()));
        row->set_visible(1 + i % 3);
        row->set_sell_price(10);
        row->set_sell_coin(500);
    }
    // Counted from the list, not n, since sample rows may stand in front.
    list.set_count(list.datas_size());
    (void)_cfg.item.LoadBytes(list.SerializeAsString(), "bench");
    Veltara::ChangeData block;
    for (int i = 0; i < n; ++i) {
        Veltara::ItemData d;
        // For n = 10 the ids end in 0, 9, 8 and so on down to 1. Each id comes up once as long as
        // n is no multiple of the prime 7919; otherwise ids repeat and later entries overwrite
        // earlier ones in the map.
        d.set_cfgid(100000 + (i * 7919) % n);
        d.set_num(1 + i % 9);
        (*block.mutable_itemschange()->mutable_itemsmap())[d.cfgid()] = d;
    }
    GameData::Player->ChangeData(&block);
}

bool LoadFormulaCopies(int n, const std::function<void(int i, cfg_gen::formula_row& row)>& edit) {
    const auto* sample = dynamic_cast<const cfg_gen::formula_list*>(_cfg.formula.ListMessage());
    if (!sample || sample->datas_size() == 0) return false;
    cfg_gen::formula_list list;
    for (int i = 0; i < n; ++i) {
        cfg_gen::formula_row* row = list.add_datas();
        // With three sample rows, entry 4 copies sample row 1 and becomes id 90004.
        row->CopyFrom(sample->datas(i % sample->datas_size()));
        row->set_id(90000 + i);
        row->set_sort(i);
        // Called after the id and sort are set, so edit sees the finished copy and may change any
        // field of it.
        if (edit) edit(i, *row);
    }
    list.set_count(n);
    return _cfg.formula.LoadBytes(list.SerializeAsString(), "bench");
}

bool HoldFormulas(int n) {
    if (!LoadFormulaCopies(n)) return false;
    GameData::Reset();
    GameData::Init();
    Veltara::G2C_GetEnterData enter;
    auto& known = *enter.mutable_formulas()->mutable_formulasmap();
    for (int i = 0; i < n; ++i) {
        Veltara::FormulaData& f = known[90000 + i];
        f.set_proficiency(i * 5);
        f.set_highest(i % 5);
        // The same number as the key of the recipe added below, which is what marks that recipe as
        // the one in use.
        f.set_userefininguid(i + 1);
        Veltara::RefiningData& recipe = (*f.mutable_refinings())[i + 1];
        recipe.set_stage(1 + i % 4);
        (*recipe.mutable_materials())[10001] = 1 + i % 3;
        (*recipe.mutable_materials())[10005] = 2;
    }
    enter.mutable_alchemy()->set_selectedformulaid(90000);
    GameData::Player->ApplyEnterData(enter);
    if (!UIManager::Ins) New<UIManager>();
    GetIns<MetallurgyController>()->SortFormulas();
    return MetallurgyController::Ins->FormulaCount() == static_cast<std::int64_t>(n);
}

void HoldSundryGoods(int n) {
    constexpr int kFirstGoods = 10001;
    cfg_gen::shop_goods_list rows;
    std::vector<cfg_gen::shop_goods_row> sample;
    _cfg.shop_goods.ForEach([&](std::int32_t, const cfg_gen::shop_goods_row& row) { sample.push_back(row); });
    for (const auto& row : sample) *rows.add_datas() = row;
    for (int i = 0; i < n && !sample.empty(); ++i) {
        // Cycles through at most four sample rows: with six of them, i = 5 copies row 1. The empty
        // check in the loop condition keeps this from a modulo by zero.
        cfg_gen::shop_goods_row row = sample[static_cast<std::size_t>(i) % std::min<std::size_t>(4, sample.size())];
        row.set_goods(kFirstGoods + i);
        *rows.add_datas() = row;
    }
    rows.set_count(rows.datas_size());
    (void)_cfg.shop_goods.LoadBytes(rows.SerializeAsString(), "bench");

    Veltara::G2C_GetEnterData enter;
    enter.set_servertimestamp(1'700'000'000'000);
    enter.mutable_ostrelan()->set_level(5);
    enter.mutable_ostrelan()->set_guideid(2);
    GameData::Player->ApplyEnterData(enter);
    Veltara::ShopData shop;
    shop.set_type(1);
    shop.set_nexttime(1'800'000'000);
    // Ids in a scattered order, so the sort has work to do.
    for (int i = 0; i < n; ++i) {
        auto* goods = shop.add_shopgoodses();
        goods->set_cfgid(kFirstGoods + (i * 7919) % n);
        goods->set_num(1 + i % 3);
        goods->set_discount(i % 3 == 0 ? 7500 : 10000);
    }
    GameData::Player->UpdateShopData(&shop);
}

void HoldJournal(int n) {
    cfg_gen::task_list tasks;
    cfg_gen::chapter_list chapters;
    for (int i = 0; i < n; ++i) {
        cfg_gen::task_row* row = tasks.add_datas();
        row->set_id(1000 + i);
        row->set_type(i < n / 2 ? Enum::TaskType::TtMain : Enum::TaskType::TtBranch);
        row->set_task_npc(1 + i % 10);
        row->set_complete_parm(3);
        row->set_lvl(1);
        if (i < n / 2) {
            // For n = 240 the first 120 tasks make chapters 1, 2 and 3 with 50, 50 and 20 tasks. i
            // = 0 opens a chapter at once, so the next line has a last one to add to.
            if (i % 50 == 0) chapters.add_datas()->set_id(1 + i / 50);
            chapters.mutable_datas(chapters.datas_size() - 1)->add_num(1000 + i);
        }
    }
    tasks.set_count(n);
    chapters.set_count(chapters.datas_size());
    (void)_cfg.task.LoadBytes(tasks.SerializeAsString(), "bench");
    (void)_cfg.chapter.LoadBytes(chapters.SerializeAsString(), "bench");
    Veltara::ChangeData block;
    for (int i = 0; i < n; ++i) {
        Veltara::TaskData d;
        // The states run 1, 3, 2 and repeat, while the value runs 0 to 3 against a complete_parm
        // of 3, so every pairing of state and value turns up within 12 tasks.
        d.set_state(1 + (i * 7919) % 3);
        d.set_value(i % 4);
        (*block.mutable_taskschange()->mutable_addupdata())[1000 + i] = d;
    }
    GameData::Player->ChangeData(&block);
}

void HoldGatherArea() {
    // Written before the area is handed over, so anything the update sets off already sees this
    // day.
    GameData::Player->DayElement = 3;
    Veltara::GatherAreaData area;
    area.set_type(2);
    area.set_cfgid(203);
    for (std::uint32_t key : {1000u, 1001u, 1002u}) area.add_elfskey(key);
    GameData::Player->UpdateGatherArea(area);
}

}  // namespace layer::bench
