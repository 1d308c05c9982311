// The player state on a large player: applying a change block that touches
// 100 items, 20 elves and 10 gathering areas (with a gains tally), and the
// enter data of a player with 500 items, 100 elves, 10 areas and every
// cultivation slot. The layer runs on the sample data with the item, fairy
// and area tables grown to fit; info and debug records are discarded before
// any sink, as in a release run. Each sits beside the decoding of the same
// message from its bytes (ratio_to_decode), the step a reply takes before it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "BenchClock.h"
#include "BenchData.h"
#include "cfg_msg/area.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/plant_place.pb.h"
#include "client/login.pb.h"
#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/LogMgr.h"
#include "system/Data/GameData.h"
#include "util/tavu/hostcalls/launch.h"

namespace {

// These sizes fit together: the change block uses every fifth item up to offset 495 and every
// fifth elf up to 100. The gathering teams draw on elves 1 to 20 and 42 to 61. Shrinking a count
// makes the change block name entries the enter data never supplied.
constexpr int kItems = 500;
constexpr int kElves = 100;
constexpr int kAreas = 10;
constexpr int kFirstItem = 100001;
constexpr int kFirstFairy = 900001;
// A hundred elves share five kinds through k % 5, so each table row serves twenty elves and the
// ids stay within 900001 to 900005.
constexpr int kFairyKinds = 5;

// The sample set, with rows for every item, elf kind and area the player holds.
void LaunchLargePlayerData() {
    layer::bench::LaunchSampleSet(false);
    // The threshold outlives this function, so each benchmark sets it back to Debug before it
    // shuts down.
    Tavu::LogMgr::SetThreshold(Tavu::LogLevel::Warning);

    cfg_gen::item_list items;
    for (int i = 0; i < kItems; ++i) {
        cfg_gen::item_row* row = items.add_datas();
        row->set_id(kFirstItem + i);
        row->set_item_type(1 + i % 9);
    }
    // The list carries its own row count beside the rows, so it has to be kept equal to the number
    // added above.
    items.set_count(kItems);
    cfg_gen::fairy_list fairies;
    for (int i = 0; i < kFairyKinds; ++i) {
        cfg_gen::fairy_row* row = fairies.add_datas();
        row->set_id(kFirstFairy + i);
        // The two sorts step through 1 to 4 one apart, so they never coincide: the kinds get 1/2,
        // 2/3, 3/4, 4/1 and 1/2.
        row->set_sort1(1 + i % 4);
        row->set_sort2(1 + (i + 1) % 4);
        for (int a = 1; a <= 4; ++a) {
            row->add_pro_id(a);
            row->add_property_parm(10 + a);
            row->add_lvlup_parm(a);
        }
        row->set_initlvl(1);
        // The elves' levels, 1 to 20 on entry and 10 after a change, stay inside this 1 to 30
        // range.
        row->set_maxlvl(30);
        for (int b : {11000, 12500, 15000}) row->add_awaken_bonus(b);
        for (const char* e : {"0|0|0|0", "2|2|2|1", "5|5|5|3"}) row->add_effort_bonus(e);
    }
    fairies.set_count(kFairyKinds);
    cfg_gen::area_list areas;
    for (int t = 1; t <= kAreas; ++t) {
        cfg_gen::area_row* row = areas.add_datas();
        // Area() derives its cfgid by the same rule, 100 * type + 1, so type 3 finds row 301.
        // Change both together.
        row->set_id(100 * t + 1);
        row->set_type(t);
        row->set_sort(t % 5);
        row->set_lvl(1);
        row->set_pop_cost("1|2|3|4");
        row->set_get_cost("20|40|60");
        for (int need : {20, 100, 250}) row->add_explore_need(need);
    }
    areas.set_count(kAreas);
    // The rows go through the tables' own byte loader. If any of the three is refused the process
    // aborts, since timings over the wrong tables would mean nothing.
    if (!layer::_cfg.item.LoadBytes(items.SerializeAsString(), "bench") ||
        !layer::_cfg.fairy.LoadBytes(fairies.SerializeAsString(), "bench") ||
        !layer::_cfg.area.LoadBytes(areas.SerializeAsString(), "bench"))
        std::abort();
}

// Builds one area record with a team of two consecutive elves, firstElf and firstElf + 1, and a
// span of 600 from start to end. The caller must pick a firstElf for which both keys exist.
Veltara::GatherAreaData Area(int type, int firstElf, std::int64_t start) {
    Veltara::GatherAreaData area;
    area.set_type(type);
    area.set_cfgid(100 * type + 1);
    area.add_elfskey(firstElf);
    area.add_elfskey(firstElf + 1);
    area.set_starttime(start);
    area.set_overtime(start + 600);
    return area;
}

Veltara::G2C_GetEnterData LargeEnterData() {
    Veltara::G2C_GetEnterData enter;
    // The same instant as the start times below, here in milliseconds and there in seconds.
    enter.set_servertimestamp(1'700'000'000'000);
    enter.mutable_ostrelan()->set_level(12);
    auto& items = *enter.mutable_items()->mutable_itemsmap();
    for (int i = 0; i < kItems; ++i) {
        items[kFirstItem + i].set_cfgid(kFirstItem + i);
        items[kFirstItem + i].set_num(1 + i);
    }
    auto& elves = *enter.mutable_elfs()->mutable_elfsmap();
    for (int k = 1; k <= kElves; ++k) {
        Veltara::ElfData& elf = elves[k];
        elf.set_cfgid(kFirstFairy + k % kFairyKinds);
        elf.set_level(1 + k % 20);
        elf.set_awakenvalue(k % 7);
        // The holder type follows the teams and pots set up below: elves 1 to 20 get 1 for the ten
        // area teams, 21 to 38 get 2 for the pots, and the rest 0. The 18 covers that many slots;
        // more rows in plant_place would put elves marked 0 into pots.
        elf.set_holdertype(k <= 2 * kAreas ? 1 : (k <= 2 * kAreas + 18 ? 2 : 0));
    }
    enter.mutable_gathers()->set_landinelementday(2);
    auto& areas = *enter.mutable_gathers()->mutable_areamap();
    // Area t takes elves 2t - 1 and 2t, so area 1 has 1 and 2, area 10 has 19 and 20, and no elf
    // is in two teams.
    for (int t = 1; t <= kAreas; ++t) areas[t] = Area(t, 2 * t - 1, 1'700'000'000);
    // Every slot of the plant_place table, each with a pot, its elf and two crops.
    auto& grooves = *enter.mutable_cultures()->mutable_groovesmap();
    const int pots[] = {30101, 30201, 30301, 30401};
    int place = 0;
    for (const auto& row : layer::_cfg.plant_place) {
        Veltara::CultureGrooveData& groove = grooves[row.place()];
        groove.set_cfgid(row.place());
        groove.set_unlock(true);
        Veltara::CulturePotData* pot = groove.mutable_pot();
        pot->set_cfgid(pots[place % 4]);
        // Here place is a running row index, not the row's own place number. It starts the potted
        // elves at 21, just past the gathering teams, and gives each slot a different one.
        pot->set_elfkey(2 * kAreas + 1 + place);
        for (int c = 1; c <= 2; ++c) {
            Veltara::CultureCropData* crop = pot->add_corps();
            crop->set_cfgid(20001);
            crop->set_posidxinpot(c);
            crop->set_starttime(1'700'000'000);
            crop->set_overtime(1'700'000'000 + 600 * c);
        }
        ++place;
    }
    auto& ranges = *enter.mutable_cultures()->mutable_potputmap();
    for (int line : pots) {
        // Each range spans three ids from its line's first, for example 30101 to 30103.
        ranges[line].set_begainid(line);
        ranges[line].set_endid(line + 2);
        ranges[line].set_curputnum(1);
    }
    return enter;
}

// Counts of 100 items, the awakening of 20 elves and the teams of 10 areas, all changed.
Veltara::ChangeData LargeChange(int round) {
    Veltara::ChangeData change;
    change.set_servertimestamp(1'700'000'000'000 + round);
    auto& items = *change.mutable_itemschange()->mutable_itemsmap();
    // Item offset 5 enters with 6, then alternates between 1005 and 1006. The parity of round is
    // what makes each application a real change of count.
    for (int i = 0; i < 100; ++i) items[kFirstItem + 5 * i].set_num(1000 + round % 2 + 5 * i);
    auto& elves = *change.mutable_elfschange()->mutable_addupdata();
    for (int k = 1; k <= 20; ++k) {
        Veltara::ElfData& elf = elves[k * 5];
        // k * 5 is a multiple of kFairyKinds, so this is always the first kind, the same one the
        // enter data gave these elves. Level and holder type settle after the first block, leaving
        // the awakening value to alternate between 10 and 11.
        elf.set_cfgid(kFirstFairy + (k * 5) % kFairyKinds);
        elf.set_level(10);
        elf.set_awakenvalue(10 + round % 2);
        elf.set_holdertype(1);
    }
    auto& areas = *change.mutable_gatherschange()->mutable_elfchangeareamap();
    // Even rounds restore the teams of the enter data. Odd rounds send elves 2t + 40 and 2t + 41,
    // that is 42 to 61, which are neither in those teams nor among the elves marked for pots.
    for (int t = 1; t <= kAreas; ++t) areas[t] = Area(t, round % 2 == 0 ? 2 * t - 1 : 2 * t + 40, 1'700'000'100);
    return change;
}

// Applies two prebuilt blocks in turn to one player who is never reset. With a single block, every
// round after the first would find its values already in place. Building the messages and clearing
// the tally stay outside the timed span.
void BM_ChangeData_100_items_20_elves_10_areas(benchmark::State& state) {
    LaunchLargePlayerData();
    layer::PlayerData& player = *layer::GameData::Player;
    player.ApplyEnterData(LargeEnterData());
    const Veltara::ChangeData blocks[2] = {LargeChange(0), LargeChange(1)};
    const std::string bytes[2] = {blocks[0].SerializeAsString(), blocks[1].SerializeAsString()};
    layer::DropData tally;
    Veltara::ChangeData decoded;
    double apply = 0, decode = 0;
    int round = 0;
    for (auto _ : state) {
        tally.clear();
        const int i = round++ % 2;
        const auto t0 = Clock::now();
        player.ChangeData(&blocks[i], &tally);
        const auto t1 = Clock::now();
        // Parsing replaces the old contents but reuses the message object, so the decode figure is
        // for a warm message. It is kept apart from the reported iteration time.
        if (!decoded.ParseFromString(bytes[i])) std::abort();
        const auto t2 = Clock::now();
        apply += Seconds(t1 - t0);
        decode += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
        benchmark::DoNotOptimize(tally.size());
    }
    // The blocks touch only items and areas that already exist, so both sizes must still match the
    // enter data.
    if (player.GoodsDic.size() != kItems || player.GatherAreaDic.size() != kAreas) state.SkipWithError("state lost");
    state.counters["tally_entries"] = static_cast<double>(tally.size());
    state.counters["decode_us"] = decode / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio_to_decode"] = decode > 0 ? apply / decode : 0;
    Tavu::LogMgr::SetThreshold(Tavu::LogLevel::Debug);
    layer::Shutdown();
}
BENCHMARK(BM_ChangeData_100_items_20_elves_10_areas)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Applies the same enter data again and again, each time to a player put back by Init, which runs
// before the clock starts. The put-count refresh is timed together with the apply.
void BM_EnterData_500_items_100_elves_every_groove(benchmark::State& state) {
    LaunchLargePlayerData();
    layer::PlayerData& player = *layer::GameData::Player;
    const Veltara::G2C_GetEnterData enter = LargeEnterData();
    const std::string bytes = enter.SerializeAsString();
    Veltara::G2C_GetEnterData decoded;
    double apply = 0, decode = 0;
    for (auto _ : state) {
        player.Init();
        const auto t0 = Clock::now();
        player.ApplyEnterData(enter);
        player.PutInfoMaxNumRefresh();
        const auto t1 = Clock::now();
        if (!decoded.ParseFromString(bytes)) std::abort();
        const auto t2 = Clock::now();
        apply += Seconds(t1 - t0);
        decode += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    state.counters["decode_us"] = decode / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio_to_decode"] = decode > 0 ? apply / decode : 0;
    // Slots are held per page, so the row sizes are summed before comparing with the table, from
    // which the message took one groove per row.
    std::size_t slots = 0;
    for (const auto& [page, row] : player.CultureGrooveTable) slots += row.size();
    const auto places = static_cast<std::size_t>(layer::_cfg.plant_place.AllRows().size());
    if (player.GoodsDic.size() != kItems || player.ElfDic.size() != kElves || slots != places)
        state.SkipWithError("the enter data was not applied whole");
    state.counters["slots"] = static_cast<double>(slots);
    state.counters["bytes"] = static_cast<double>(enter.ByteSizeLong());
    Tavu::LogMgr::SetThreshold(Tavu::LogLevel::Debug);
    layer::Shutdown();
}
BENCHMARK(BM_EnterData_500_items_100_elves_every_groove)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
