// How each list screen grows with its entries: a visit of the screen (opened
// with every cell bound, 30 frames shown, closed, 30 frames for the close)
// at 1,000 and at 10,000 entries in the same run, each on a fresh launch; the
// counter growth_10x is the second time over the first, 10 for a screen that
// grows linearly. Every list shows all its cells, as the host's lists do.
// The entries are made outside the timing; no log sink is attached. Three
// repetitions; read the medians.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchData.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/formula.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/pot.pb.h"
#include "cfg_msg/shop_goods.pb.h"
#include "client/login.pb.h"
#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "config_tables/cfg.h"
#include "host/Engine.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/Tween.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/HandbookItemData.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/ComController/JumpController.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Data/PlayerData.h"
#include "system/Gather/GatherElfSelHandler.h"
#include "system/Gather/GatherViewLinks.h"
#include "system/Handaccount/HandaccountController.h"
#include "system/Handaccount/HandaccountDialog.h"
#include "system/Handbook/HandbookDialog.h"
#include "system/Lobby/WarehouseDialog.h"
#include "system/Mail/MailDialog.h"
#include "system/Metallurgy/Dialog/FormulaSelectDialog.h"
#include "system/Metallurgy/MetElfSelHandler.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "system/Nursery/NurseryDialog.h"
#include "system/Potting/CultivateElfSelHandler.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PottingScene.h"
#include "system/Town/Entrust/EntrustBoardDialog.h"
#include "system/Town/Shop/SundryShopDialog.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer::bench {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kSmall = 1000;
constexpr int kLarge = 10000;
constexpr std::int64_t kNow = 1700000000;

void Boot(bool firstScene = false) {
    LaunchSampleSet(firstScene);
    Tavu::LogMgr::SetThreshold(Tavu::LogLevel::Warning);
    if (!UIManager::Ins) New<UIManager>();
    TimeUtil::SyncServerTime(kNow * 1000);
}

void End() {
    Shutdown();
    Tavu::Tween::KillAll();
}

// The parts of the last visit: seconds of the opening, the 30 frames shown,
// the closing and the 30 frames after it; the objects and the bytes the
// opening made.
struct VisitParts {
    double open = 0, shown = 0, close = 0, after = 0;
    double objects = 0, bytes = 0;
};
VisitParts gLast;

// Open, 30 frames, close, 30 frames: the seconds it took.
double Visit(const std::function<void()>& open, const std::function<void()>& close) {
    const std::size_t objects = Tavu::GameObject::LiveCount();
    const std::size_t bytes = mallinfo2().uordblks;
    const auto t0 = Clock::now();
    open();
    const auto t1 = Clock::now();
    gLast.objects = static_cast<double>(Tavu::GameObject::LiveCount()) - static_cast<double>(objects);
    gLast.bytes = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(bytes);
    const auto t2 = Clock::now();
    Tavu::Engine::Frames(30, kFrame);
    const auto t3 = Clock::now();
    close();
    const auto t4 = Clock::now();
    Tavu::Engine::Frames(30, kFrame);
    const auto t5 = Clock::now();
    gLast.open = Seconds(t1 - t0);
    gLast.shown = Seconds(t3 - t2);
    gLast.close = Seconds(t4 - t3);
    gLast.after = Seconds(t5 - t4);
    return gLast.open + gLast.shown + gLast.close + gLast.after;
}

template <typename T>
double VisitDialog() {
    return Visit([] { UIManager::Ins->OpenDialog<T>(); }, [] { UIManager::Ins->CloseDialog<T>(); });
}

// The screen at 1,000 and at 10,000 entries in turn, each iteration; the
// figure is the larger one's time. Beside growth_10x, each part's growth
// (open_, shown_, close_, after_growth) and what the larger opening made.
void Growth(benchmark::State& state, const std::function<double(int)>& visit) {
    double small = 0, large = 0;
    VisitParts ps, pl;
    // Freed memory stays with the process and one untimed visit at the larger
    // size comes first, so both sizes run on memory the process already has:
    // the figure is the screen's own, not the system's first touch of pages.
    static const bool kept = [] {
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_THRESHOLD, 1 << 26);
        return true;
    }();
    (void)kept;
    visit(kLarge);
    const auto add = [](VisitParts& to) {
        to.open += gLast.open;
        to.shown += gLast.shown;
        to.close += gLast.close;
        to.after += gLast.after;
        to.objects = gLast.objects;
        to.bytes = gLast.bytes;
    };
    for (auto _ : state) {
        small += visit(kSmall);
        add(ps);
        const double t = visit(kLarge);
        add(pl);
        large += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["ms_1000"] = small / n * 1e3;
    state.counters["ms_10000"] = large / n * 1e3;
    state.counters["growth_10x"] = ratio(large, small);
    state.counters["open_growth"] = ratio(pl.open, ps.open);
    state.counters["shown_growth"] = ratio(pl.shown, ps.shown);
    state.counters["close_growth"] = ratio(pl.close, ps.close);
    state.counters["after_growth"] = ratio(pl.after, ps.after);
    state.counters["objects_10000"] = pl.objects;
    state.counters["mb_10000"] = pl.bytes / 1e6;
}

// Every growth benchmark's settings: manual time in milliseconds, three
// repetitions reported as their aggregates.
void AsGrowth(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
}

void AddElves(int n, const std::vector<int>& fairies, int holderEvery = 0) {
    Veltara::ChangeData block;
    auto* elves = block.mutable_elfschange()->mutable_addupdata();
    for (int i = 0; i < n; ++i) {
        Veltara::ElfData& elf = (*elves)[static_cast<std::uint32_t>(1000 + i)];
        elf.set_cfgid(fairies[static_cast<std::size_t>(i) % fairies.size()]);
        elf.set_level(1 + (i * 13) % 20);
        elf.set_awakenstage((i * 5) % 3);
        elf.set_effortvalue((i * 37) % 700);
        if (holderEvery > 0 && i % holderEvery == 0) elf.set_holdertype(2);
    }
    GameData::Player->ChangeData(&block, nullptr);
}

// ---------------------------------------------------------------------------
double Mailbox(int n) {
    Boot(true);
    HoldMails(n, kNow);
    const double t = VisitDialog<MailDialog>();
    End();
    return t;
}
void BM_mailbox_growth(benchmark::State& state) { Growth(state, &Mailbox); }
BENCHMARK(BM_mailbox_growth)->Apply(AsGrowth);

// ---------------------------------------------------------------------------
double Warehouse(int n) {
    Boot(true);
    HoldWarehouseItems(n, true);
    const double t = VisitDialog<WarehouseDialog>();
    End();
    _cfg.item.Reset();
    return t;
}
void BM_warehouse_growth(benchmark::State& state) { Growth(state, &Warehouse); }
BENCHMARK(BM_warehouse_growth)->Apply(AsGrowth);

// ---------------------------------------------------------------------------
double EntrustBoard(int n) {
    Boot();
    Veltara::EntrustsData entrusts;
    for (int i = 0; i < n; ++i) {
        Veltara::EntrustData* e = entrusts.add_entrustslist();
        e->set_cfgid(1);
        e->set_npcindex(1);
        e->mutable_deliveryitem()->set_cfgid(10001);
        e->mutable_deliveryitem()->set_num(1 + i % 4);
        auto* reward = e->add_rewarditems();
        reward->set_cfgid(500);
        reward->set_num(100);
        e->set_refreshtime(i % 5 == 0 ? kNow + 600 : 0);
    }
    GameData::Player->UpdateEntrustsData(&entrusts);
    const double t = VisitDialog<EntrustBoardDialog>();
    End();
    return t;
}
void BM_entrust_board_growth(benchmark::State& state) { Growth(state, &EntrustBoard); }
BENCHMARK(BM_entrust_board_growth)->Apply(AsGrowth);

// ---------------------------------------------------------------------------
double Picker(const std::shared_ptr<ElfSelMode>& mode, const ViewArgs& extra) {
    return Visit(
        [&] {
            UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>(), ViewArgs::Of(ElfSelDialog::Args{mode, extra}));
        },
        [] { UIManager::Ins->CloseDialog<ElfSelDialog>(); });
}

double GatherPicker(int n) {
    Boot();
    AddElves(n, {70401, 70402, 70201, 70202}, 5);
    HoldGatherArea();
    const double t = Picker(std::make_shared<GatherElfSelHandler>(), ViewArgs::Of(GatherPrepareArgs{2}));
    End();
    return t;
}
void BM_gather_picker_growth(benchmark::State& state) { Growth(state, &GatherPicker); }
BENCHMARK(BM_gather_picker_growth)->Apply(AsGrowth);

double AlchemyPicker(int n) {
    Boot();
    AddElves(n, {70101, 70201, 70301, 70401, 70501, 70102}, 5);
    const double t = Picker(std::make_shared<MetElfSelHandler>(), {});
    End();
    return t;
}
void BM_alchemy_picker_growth(benchmark::State& state) { Growth(state, &AlchemyPicker); }
BENCHMARK(BM_alchemy_picker_growth)->Apply(AsGrowth);

// The cultivation scene on one open groove with a pot; the elves all fit
// its land.
double CultivationPicker(int n) {
    Boot();
    constexpr int kPot = 30103;
    const cfg_gen::pot_row* pot = _cfg.get_pot(kPot);
    std::vector<int> fairies;
    for (const auto& row : _cfg.fairy)
        if (pot && (row.sort1() == pot->sort() || row.sort2() == pot->sort())) fairies.push_back(row.id());
    if (fairies.empty()) {
        End();
        return 0;
    }
    AddElves(n, fairies, 5);
    Veltara::CultureData cultures;
    cultures.set_lastunlockidx(1);
    auto& groove = (*cultures.mutable_groovesmap())[1];
    groove.set_cfgid(1);
    groove.set_unlock(true);
    groove.mutable_pot()->set_cfgid(kPot);
    GameData::Player->UpdateCultures(&cultures);
    Tavu::SceneUtil::PushScene("PottingController");
    Tavu::Engine::Frames(3, kFrame);
    CultivatePot* first = PottingScene::Ins && !PottingScene::Ins->CurrentPots().empty()
                              ? PottingScene::Ins->CurrentPots().front()
                              : nullptr;
    const double t = first ? Picker(std::make_shared<CultivateElfSelHandler>(), ViewArgs::Of(first)) : 0;
    End();
    return t;
}
void BM_cultivation_picker_growth(benchmark::State& state) { Growth(state, &CultivationPicker); }
BENCHMARK(BM_cultivation_picker_growth)->Apply(AsGrowth);

// ---------------------------------------------------------------------------
double FormulaSelect(int n) {
    Boot();
    (void)HoldFormulas(n);
    const double t = VisitDialog<FormulaSelectDialog>();
    End();
    return t;
}
void BM_formula_select_growth(benchmark::State& state) { Growth(state, &FormulaSelect); }
BENCHMARK(BM_formula_select_growth)->Apply(AsGrowth);

// ---------------------------------------------------------------------------
// Every page of n entries over the first sample entry of each; half
// unlocked, every tenth unlocked one new. The visit shows the four pages.
double HandbookPages(int n) {
    Boot(true);
    namespace Ht = Enum::HandbookType;
    auto& pages = GameData::GameDefine->HandBookCfg;
    if (!GameData::Player->HandBookDic) GameData::Player->HandbookDataInit(nullptr);
    Veltara::HandbookEntryData fresh, seen;
    fresh.set_isnew(true);
    for (std::int32_t type : {Ht::HtMaterial, Ht::HtPlant, Ht::HtProduct, Ht::HtElf}) {
        HandBookPage& page = pages[type];
        const HandBookEntry model = page.Entries.at(1);
        page.Entries.clear();
        for (int num = 1; num <= n; ++num) {
            HandBookEntry e = model;
            e.Num = num;
            page.Entries[num] = e;
        }
        page.Count = n;
        auto& bucket = (*GameData::Player->HandBookDic)[type];
        bucket.Entries.clear();
        for (int num = 1; num <= n; num += 2)
            bucket.Entries[num] =
                std::make_unique<HandbookItemData>(model.ID, page.Entries.at(num), num % 20 == 1 ? &fresh : &seen);
        bucket.Count = static_cast<int>(bucket.Entries.size());
    }
    const double t = Visit(
        [] {
            UIManager::Ins->OpenDialog<HandbookDialog>();
            for (std::int32_t type : {1, 2, 3, 4}) {
                HandbookDialog::Ins->OnBtnShowType(type);
                Tavu::Engine::Frames(2, kFrame);
            }
        },
        [] { UIManager::Ins->CloseDialog<HandbookDialog>(); });
    End();
    return t;
}
void BM_handbook_pages_growth(benchmark::State& state) { Growth(state, &HandbookPages); }
BENCHMARK(BM_handbook_pages_growth)->Apply(AsGrowth);

// ---------------------------------------------------------------------------
// n task rows: chapters of fifty main-line tasks for half, side tasks of ten
// NPCs for the rest, each held in one of the three states. The visit builds
// the journal and opens it.
double Journal(int n) {
    Boot(true);
    GameData::Player->Level = 5;
    HoldJournal(n);
    const double t = Visit(
        [] {
            HandaccountController::Awake();
            UIManager::Ins->OpenDialog<HandaccountDialog>();
        },
        [] { UIManager::Ins->CloseDialog<HandaccountDialog>(); });
    HandaccountController::Clear();
    End();
    _cfg.task.Reset();
    _cfg.chapter.Reset();
    return t;
}
void BM_journal_growth(benchmark::State& state) { Growth(state, &Journal); }
BENCHMARK(BM_journal_growth)->Apply(AsGrowth);

// ---------------------------------------------------------------------------
// The sundry shop over n goods (copies of its sample rows), the town entered.
double Shop(int n) {
    Boot();
    HoldSundryGoods(n);
    Tavu::SceneUtil::PushScene("TownController");
    Tavu::Engine::Frames(30, kFrame);
    const double t = Visit([] { JumpController::OpenShop(1); }, [] { UIManager::Ins->CloseDialog<SundryShopDialog>(); });
    End();
    _cfg.shop_goods.Reset();
    return t;
}
void BM_shop_growth(benchmark::State& state) { Growth(state, &Shop); }
BENCHMARK(BM_shop_growth)->Apply(AsGrowth);

// ---------------------------------------------------------------------------
double Nursery(int n) {
    Boot(true);
    AddElves(n, {70101, 70201, 70301, 70401, 70501, 70102});
    const double t = VisitDialog<NurseryDialog>();
    End();
    return t;
}
void BM_nursery_growth(benchmark::State& state) { Growth(state, &Nursery); }
BENCHMARK(BM_nursery_growth)->Apply(AsGrowth);

}  // namespace
}  // namespace layer::bench
