// The handbook over a catalogue of 1,000 entries a type, half of them
// unlocked and a tenth of those new: one fill of every cell of the four list
// pages, beside filling as many plain cells in the same run, setting the same
// texts and pictures and showing the same parts from values worked out
// beforehand (counter ratio_to_plain_cells). And the achievement sort over
// 1,000 records in chains, beside a plain sort of the same records by (sort
// number, id) (counter ratio_to_plain_sort).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchData.h"
#include "PlainCells.h"
#include "cfg_msg/achievement.pb.h"
#include "client_common/player.pb.h"
#include "config_tables/cfg.h"
#include "host/Engine.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/ScrollList.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/AchievementInfo.h"
#include "system/ClientDataStruct/HandbookItemData.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Data/PlayerData.h"
#include "system/Handbook/HandbookController.h"
#include "system/Handbook/HandbookDialog.h"
#include "system/Handbook/Panel/HandbookPanel.h"
#include "util/tavu/hostcalls/launch.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::bench {
namespace {

// Two benchmarks that each swap part of the launched sample data for generated records, then
// alternate the real work and its plain counterpart inside one loop. Only the real work goes to
// SetIterationTime; the plain half is summed apart and appears in counters alone. Both launch the
// sample set before touching GameData and end in Shutdown. The ratios divide totals over the whole
// run, not single iterations.
constexpr int kEntries = 1000;
constexpr double kFrame = 1.0 / 60;

void LaunchSample() {
    LaunchSampleSet(true);
    if (!UIManager::Ins) New<UIManager>();
}

// Every page's catalogue made of 1,000 entries over the sample rows; half
// unlocked, every tenth unlocked one new.
void FillCatalogue() {
    namespace Ht = Enum::HandbookType;
    auto& pages = GameData::GameDefine->HandBookCfg;
    // The four models are copied by value because the loop below clears the very maps they come
    // from; a reference would dangle after page.Entries.clear(). at() throws if the sample lacks a
    // page or its entry 1.
    const HandBookEntry material = pages.at(Ht::HtMaterial).Entries.at(1);
    const HandBookEntry plant = pages.at(Ht::HtPlant).Entries.at(1);
    const HandBookEntry product = pages.at(Ht::HtProduct).Entries.at(1);
    const HandBookEntry elf = pages.at(Ht::HtElf).Entries.at(1);
    if (!GameData::Player->HandBookDic) GameData::Player->HandbookDataInit(nullptr);
    Veltara::HandbookEntryData fresh, seen;
    fresh.set_isnew(true);
    for (const HandBookEntry* model : {&material, &plant, &product, &elf}) {
        HandBookPage& page = pages[model->Type];
        page.Entries.clear();
        for (int num = 1; num <= kEntries; ++num) {
            // Entries of a page differ only in Num and keep their model's ID.
            HandBookEntry e = *model;
            e.Num = num;
            page.Entries[num] = e;
        }
        page.Count = kEntries;
        auto& bucket = (*GameData::Player->HandBookDic)[model->Type];
        bucket.Entries.clear();
        // Odd numbers only, which unlocks 500 of the 1,000. Of those, num % 20 == 1 picks 1, 21,
        // 41 and so on up to 981, so 50 are new, while 3 or 11 is unlocked but already seen.
        for (int num = 1; num <= kEntries; num += 2)
            bucket.Entries[num] = std::make_unique<HandbookItemData>(model->ID, page.Entries.at(num),
                                                                     num % 20 == 1 ? &fresh : &seen);
        bucket.Count = static_cast<int>(bucket.Entries.size());
    }
}

void BM_handbook_pages_fill_1000(benchmark::State& state) {
    LaunchSample();
    FillCatalogue();
    UIManager::Ins->OpenDialog<HandbookDialog>();
    Tavu::Engine::Frames(30, kFrame);
    std::vector<Tavu::ScrollList*> grids;
    for (std::int32_t type : {1, 2, 3, 4}) {
        // Types count from 1 and ShowNodeArr from 0, so type 4 is read at index 3. Each page is
        // shown and given two frames before its panel is looked up; a node with no HandbookPanel
        // bound adds no list.
        HandbookDialog::Ins->OnBtnShowType(type);
        Tavu::Engine::Frames(2, kFrame);
        if (auto* page = Tavu::BoundOn<HandbookPanel>(HandbookDialog::Ins->ShowNodeArr[type - 1].get()))
            grids.push_back(page->scrollview.get());
    }
    // As many lists as pages, each showing what its page shows.
    std::vector<PlainRows> drawn;
    drawn.reserve(grids.size());
    // Taken after the frames above, once the pages have been shown. A null list becomes an empty
    // PlainRows, which keeps drawn in step with grids.
    for (Tavu::ScrollList* grid : grids) drawn.push_back(grid ? Drawn(*grid) : PlainRows(0, 0, 0));
    std::vector<Tavu::ScrollList*> plain;
    for (const PlainRows& rows : drawn) {
        plain.push_back(PlainList(nullptr, rows));
        plain.back()->SetListItemCount(rows.Rows());
    }

    double pages = 0, floor = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (Tavu::ScrollList* grid : grids) grid->RefreshAllShownItem();
        const auto t1 = Clock::now();
        for (Tavu::ScrollList* list : plain) list->RefreshAllShownItem();
        const auto t2 = Clock::now();
        pages += Seconds(t1 - t0);
        floor += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pages_us"] = pages / n * 1e6;
    state.counters["plain_cells_us"] = floor / n * 1e6;
    state.counters["ratio_to_plain_cells"] = floor > 0 ? pages / floor : 0;
    int cells = 0;
    for (Tavu::ScrollList* grid : grids) cells += grid ? grid->ItemCount() : 0;
    state.counters["cells"] = cells;
    for (Tavu::ScrollList* list : plain) ForgetPlainList(list);
    Shutdown();
}
BENCHMARK(BM_handbook_pages_fill_1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 1,000 achievement rows in chains of four, their records in mixed states.
std::string AchievementBytes() {
    cfg_gen::achievement_list list;
    for (int id = 1; id <= kEntries; ++id) {
        cfg_gen::achievement_row* row = list.add_datas();
        row->set_id(id);
        row->set_condition_parm1(10);
        // Ids 1 to 4 link as 1, 2, 3, 4, and 4 gets 0 to end its chain; 5 starts the next. As
        // kEntries is a multiple of 4, the last row also ends a chain and no row points past the
        // table.
        row->set_next_achievement(id % 4 == 0 ? 0 : id + 1);
    }
    list.set_count(kEntries);
    return list.SerializeAsString();
}

void BM_achievement_sort_1000(benchmark::State& state) {
    LaunchSample();
    _cfg.achievement.LoadBytes(AchievementBytes(), "bench");
    auto& previous = GameData::GameDefine->AchievementPreviousID;
    // Cleared so that links of the sample table do not mix with the generated ones. Row 1 with
    // next 2 then gives previous[2] = 1, and chain heads such as 1 and 5 get no key.
    previous.clear();
    for (const auto& row : _cfg.achievement)
        if (row.next_achievement() > 0) previous[row.next_achievement()] = row.id();
    auto& held = GameData::Player->AchievementDic;
    held.clear();
    for (int id = 1; id <= kEntries; ++id) {
        Veltara::AchievementEntryData entry;
        // Completed records fall at different places in the chains: third in the first (id 3),
        // second in the next (6), first and last in the one after (9 and 12). The pattern then
        // repeats every 12 ids.
        entry.set_state(id % 3 == 0 ? Enum::AchievementState::AsCompleted : Enum::AchievementState::AsOngoing);
        entry.set_value(id % 12);
        held[id] = AchievementInfo::Create(id, &entry);
    }
    struct Record {
        std::int64_t sort;
        std::int32_t id;
    };
    std::vector<Record> records;
    // Sort numbers are read once, outside the timing, so the plain sort compares ready integers.
    for (const auto& [id, info] : held) records.push_back({info->SortNumber(), id});
    std::reverse(records.begin(), records.end());

    double sorted = 0, plain = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        HandbookController::AchievementSort();
        const auto t1 = Clock::now();
        // std::sort works in place, so each pass needs a fresh copy; otherwise later passes would
        // get an already sorted vector. The copy counts towards the plain time.
        std::vector<Record> copy = records;
        std::sort(copy.begin(), copy.end(),
                  [](const Record& a, const Record& b) { return a.sort != b.sort ? a.sort < b.sort : a.id < b.id; });
        benchmark::DoNotOptimize(copy.data());
        const auto t2 = Clock::now();
        sorted += Seconds(t1 - t0);
        plain += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["achievement_sort_us"] = sorted / n * 1e6;
    state.counters["plain_sort_us"] = plain / n * 1e6;
    state.counters["ratio_to_plain_sort"] = plain > 0 ? sorted / plain : 0;
    state.counters["listed"] = HandbookController::Achievements ? static_cast<double>(HandbookController::Achievements->size()) : 0;
    Shutdown();
    // The table is global, so the generated rows are dropped here instead of being left for the
    // next benchmark in the process.
    _cfg.achievement.Reset();
}
BENCHMARK(BM_achievement_sort_1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace layer::bench
