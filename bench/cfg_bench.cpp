// The configuration store on 10,000-row tables: lookups by key (goal: at most
// 20 ns a get) beside std::lower_bound over the bare keys, the search alone
// without the rows, measured in the same run (counter ratio_to_lower_bound);
// and the load of a 10,000-row text table beside the bare protobuf parse of
// the same bytes (counter ratio_to_bare_parse).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/text.pb.h"
#include "config_tables/cfg.h"

namespace {

using layer::_cfg;

constexpr int kRows = 10000;
constexpr double kGoalNs = 20;

std::string ItemBytes() {
    cfg_gen::item_list list;
    for (int i = 0; i < kRows; ++i) {
        cfg_gen::item_row* row = list.add_datas();
        row->set_id(1000 + 3 * i);
        row->set_icon("sprite/common/item/icon/" + std::to_string(row->id()));
        row->set_item_type(1 + i % 10);
        row->set_rarity(1 + i % 4);
        row->add_systemid(400 + i % 20);
    }
    list.set_count(kRows);
    return list.SerializeAsString();
}

std::string TextBytes() {
    cfg_gen::text_list list;
    for (int i = 0; i < kRows; ++i) {
        cfg_gen::text_row& row = (*list.mutable_datas())[100001 + 7 * i];
        row.set_text_id(100001 + 7 * i);
        row.set_text("A text of the sample kind, number " + std::to_string(i));
    }
    list.set_count(kRows);
    return list.SerializeAsString();
}

// 10,000 gets in shuffled key order per iteration, then the same keys through
// std::lower_bound over a sorted vector of the bare keys.
template <typename Get>
void RunGets(benchmark::State& state, std::vector<int> keys, Get get) {
    std::vector<int> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    double gets = 0;
    double searches = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int key : keys) benchmark::DoNotOptimize(get(key));
        const auto t1 = Clock::now();
        for (int key : keys) benchmark::DoNotOptimize(std::lower_bound(sorted.begin(), sorted.end(), key));
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        gets += Seconds(t1 - t0);
        searches += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(keys.size());
    state.counters["ns_per_get"] = gets / n * 1e9;
    state.counters["lower_bound_ns"] = searches / n * 1e9;
    state.counters["ratio_to_lower_bound"] = searches > 0 ? gets / searches : 0;
    state.counters["ratio_to_goal_20ns"] = gets / n * 1e9 / kGoalNs;
}

void BM_get_item(benchmark::State& state) {
    const std::string bytes = ItemBytes();
    _cfg.item.LoadBytes(bytes, "bench");
    std::vector<int> keys;
    for (const auto& row : _cfg.item) keys.push_back(row.id());
    RunGets(state, keys, [](int key) { return _cfg.get_item(key); });
    _cfg.item.Reset();
}
BENCHMARK(BM_get_item)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_get_text(benchmark::State& state) {
    const std::string bytes = TextBytes();
    _cfg.text.LoadBytes(bytes, "bench");
    std::vector<int> keys;
    _cfg.for_each_text([&](int id, const cfg_gen::text_row&) { keys.push_back(id); });
    RunGets(state, keys, [](int key) { return _cfg.get_text(key); });
    _cfg.text.Reset();
}
BENCHMARK(BM_get_text)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_load_text(benchmark::State& state) {
    const std::string bytes = TextBytes();
    double loads = 0;
    double parses = 0;
    for (auto _ : state) {
        _cfg.text.Reset();  // a load at start-up finds the table empty
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(_cfg.text.LoadBytes(bytes, "bench"));
        const auto t1 = Clock::now();
        cfg_gen::text_list bare;
        benchmark::DoNotOptimize(bare.ParseFromString(bytes));
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        loads += Seconds(t1 - t0);
        parses += Seconds(t2 - t1);
    }
    state.counters["rows"] = _cfg.count_of_text();
    state.counters["ratio_to_bare_parse"] = parses > 0 ? loads / parses : 0;
    _cfg.text.Reset();
}
BENCHMARK(BM_load_text)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
