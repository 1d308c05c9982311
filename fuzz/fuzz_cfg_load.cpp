// Feeds arbitrary bytes to the table loaders as if they were data files: the
// load must never crash or read out of bounds, and whatever loads must answer
// lookups consistently. Then the same bytes, past a first byte that picks one
// table, stand in for that table beside the sample set while the game
// definitions and the condition texts are built from them: the text cells they
// parse (tunable lists, signs) and the rows they follow must never crash them.
// The sample set is decoded once per process: the loader checks run on tables
// of their own, and each input rebuilds only what its chosen table feeds. The
// input's tables are decoded beside the store and traded in and out with the
// sample's, so no input decodes a sample table again.
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "cfg_msg/area.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/game.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/story.pb.h"
#include "cfg_msg/task.pb.h"
#include "cfg_msg/text.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/FileLoader.h"
#include "prepare_require/LayerError.h"
#include "prepare_require/class.h"
#include "system/ComController/ConditionController.h"
#include "system/Data/GameDefineData.h"
#include "util/tavu/TimeUtil.h"

#include "FuzzDefaults.h"

namespace {

template <typename Table>
void Exercise(Table& table, std::string_view bytes) {
    table.LoadBytes(bytes, "fuzz input");
    const int count = table.Count();
    if (count < 0 || count > table.Size()) std::abort();
    (void)table.Head("count");
    (void)table.Head("datas");

    // The key is every row's first column.
    auto key = [](const auto& row) { return row.GetReflection()->GetInt32(row, row.GetDescriptor()->field(0)); };
    bool ascending = true;
    std::int64_t last = INT64_MIN;
    table.ForEach([&](int, const auto& row) {
        ascending = ascending && key(row) > last;
        last = key(row);
    });
    table.ForEach([&](int position, const auto& row) {
        if (table.IdxAt(position) != &row) std::abort();
        // With keys in order, the halving search finds every row it may reach.
        if (ascending && position <= count && table.Find(key(row)) != &row) std::abort();
    });
    for (double id : {0.0, 1.0, -1.0, 12.5, 2147483647.0, -2147483648.0, 1e300}) (void)table.Find(id);
    if (table.IdxAt(0) != nullptr || table.IdxAt(table.Size() + 1) != nullptr) std::abort();
}

using layer::CfgStore;
using layer::CfgTableBase;

// Trades what two tables of one kind hold (decoded list, rows, key index,
// count). The rows live in each table's own arena, so every row pointer stays
// valid and follows its rows: putting the sample back is two pointer swaps
// where decoding it again (texts resolved anew) cost more than the input.
// The table keeps these protected; a class of our own lends their names.
template <typename Table>
void SwapLoaded(Table& a, Table& b) {
    using Row = std::remove_cvref_t<decltype(*a.Find(0))>;
    using Rows = layer::CfgRowsTable<Table, Row, typename Table::Rows>;
    static_assert(std::is_base_of_v<Rows, Table>);
    struct Lend : Rows {
        using CfgTableBase::arena_;
        using CfgTableBase::count_;
        using CfgTableBase::list_;
        using Rows::index_;
        using Rows::rows_;
    };
    std::swap(a.*&Lend::arena_, b.*&Lend::arena_);
    std::swap(a.*&Lend::list_, b.*&Lend::list_);
    std::swap(a.*&Lend::count_, b.*&Lend::count_);
    std::swap(a.*&Lend::rows_, b.*&Lend::rows_);
    std::swap(a.*&Lend::index_, b.*&Lend::index_);
}

// The sample data files, read once.
const std::vector<std::pair<CfgTableBase*, std::string>>& SampleFiles() {
    static const auto files = [] {
        Tavu::FileLoader::SetRoot(VELTARA_DATA_ROOT);
        std::vector<std::pair<CfgTableBase*, std::string>> out;
        // The text table first: the others resolve their text-id cells through it.
        std::vector<CfgTableBase*> tables{&layer::_cfg.text};
        for (CfgTableBase* t : layer::_cfg.Tables())
            if (t != &layer::_cfg.text) tables.push_back(t);
        for (CfgTableBase* t : tables) {
            std::optional<std::string> bytes = Tavu::FileLoader::LoadFileByRelativePath(t->DataPath());
            if (!bytes) std::abort();
            out.emplace_back(t, std::move(*bytes));
        }
        return out;
    }();
    return files;
}

void LoadSample() {
    for (const auto& [table, bytes] : SampleFiles()) table->LoadBytes(bytes, "sample");
}

// The chain walk of the game-rule table, with a guard against loops.
std::int64_t FollowChain(std::int64_t id, std::int64_t evoId) {
    for (int steps = 0; evoId != 0 && steps < 64; ++steps) {
        const auto* row = layer::_cfg.get_fairy(evoId);
        if (!row) break;
        id = row->id();
        evoId = row->evo_id();
    }
    return id;
}

// The tables the definitions' Init reads; the check-in and prayer months read
// theirs on every call.
bool FeedsDefinitions(const CfgTableBase* table) {
    using layer::_cfg;
    for (const CfgTableBase* t : std::initializer_list<const CfgTableBase*>{
             &_cfg.game, &_cfg.fairy, &_cfg.book, &_cfg.formula, &_cfg.item, &_cfg.pot, &_cfg.plant,
             &_cfg.achievement, &_cfg.building, &_cfg.chapter, &_cfg.story})
        if (t == table) return true;
    return false;
}

// The condition table and the tables its texts name.
bool FeedsConditions(const CfgTableBase* table) {
    using layer::_cfg;
    for (const CfgTableBase* t : std::initializer_list<const CfgTableBase*>{
             &_cfg.condition, &_cfg.property, &_cfg.item, &_cfg.task, &_cfg.area, &_cfg.pot, &_cfg.fairy})
        if (t == table) return true;
    return false;
}

// The condition objects keep their rows: built from the sample once, and again
// whenever an input has had the condition table.
void BuildConditions() {
    layer::InsOwner::Clear();
    layer::New<layer::ConditionController>();
}

// One table an input may stand in for: the same table in either store, and
// the trade of their contents.
struct Target {
    CfgTableBase* (*of)(CfgStore&);
    void (*swap)(CfgStore&, CfgStore&);
    int (*rows)(CfgStore&);
};

template <auto Member>
constexpr Target TargetOf() {
    return {[](CfgStore& store) -> CfgTableBase* { return &(store.*Member); },
            [](CfgStore& a, CfgStore& b) { SwapLoaded(a.*Member, b.*Member); },
            [](CfgStore& store) { return (store.*Member).Size(); }};
}

void ExerciseDefinitions(std::string_view input, CfgStore& scratch) {
    using layer::_cfg;
    if (input.size() < 2) return;
    static constexpr Target targets[] = {
        TargetOf<&CfgStore::game>(),     TargetOf<&CfgStore::book>(),      TargetOf<&CfgStore::fairy>(),
        TargetOf<&CfgStore::plant>(),    TargetOf<&CfgStore::pot>(),       TargetOf<&CfgStore::story>(),
        TargetOf<&CfgStore::achievement>(), TargetOf<&CfgStore::building>(), TargetOf<&CfgStore::chapter>(),
        TargetOf<&CfgStore::pray>(),     TargetOf<&CfgStore::checkin>(),   TargetOf<&CfgStore::condition>(),
        TargetOf<&CfgStore::area>(),     TargetOf<&CfgStore::item>(),      TargetOf<&CfgStore::formula>(),
        TargetOf<&CfgStore::task>(),     TargetOf<&CfgStore::property>()};
    const std::size_t chosenAt = static_cast<unsigned char>(input[0]) % std::size(targets);
    const Target& chosen = targets[chosenAt];
    CfgTableBase* target = chosen.of(_cfg);
    // Any month of two years, to reach both month kinds and a leap February.
    layer::TimeUtil::Reset();
    layer::TimeUtil::SetNowMilliSecond(0);
    layer::TimeUtil::SyncServerTime((1704067200LL + static_cast<unsigned char>(input[1]) % 24 * 2678400LL) * 1000);
    // Decoded beside the store (its text cells read the sample's texts, as in
    // the store), then traded in for the sample's table.
    chosen.of(scratch)->LoadBytes(input.substr(2), "fuzz input");
    chosen.swap(_cfg, scratch);
    // Most inputs decode to no rows of their table, and the definitions and
    // the sweep of condition texts built from an empty table are the same
    // every time: they are built once a table and process.
    static bool seenEmpty[std::size(targets)] = {};
    const bool empty = chosen.rows(_cfg) == 0;
    const bool again = empty && seenEmpty[chosenAt];
    seenEmpty[chosenAt] = seenEmpty[chosenAt] || empty;

    layer::GameDefineData::SetElfFinalIdSource(&FollowChain);
    {
        // A table Init does not read leaves the definitions as the sample built them.
        layer::GameDefineData defs;
        if (FeedsDefinitions(target) && !again) {
            defs.Init();
            for (const auto& [type, page] : defs.HandBookCfg)
                if (page.Count != static_cast<int>(page.Entries.size())) std::abort();
        }
        (void)defs.GetCheckinCfg();
        (void)defs.GetPrayCfg();
    }

    const bool conditionRows = target == &_cfg.condition;
    if (conditionRows || !layer::ConditionController::Ins) BuildConditions();
    const layer::ConditionController& conditions = *layer::ConditionController::Ins;
    // The texts read the rows they name at each call: every parameter when the
    // input has had one of those tables, else only the input's own value.
    const bool named = FeedsConditions(target) && !again;
    for (const auto& [id, cond] : conditions.Condition) {
        if (&conditions.GetCond(id) != cond.get()) std::abort();
        if (!named) {
            (void)cond->Desc(static_cast<std::int64_t>(input.size()), 1);
            continue;
        }
        for (std::int64_t param : {0LL, 1LL, -1LL, 2147483647LL, static_cast<long long>(INT64_MIN)}) {
            (void)cond->Desc(std::nullopt, param);
            (void)cond->Desc(static_cast<std::int64_t>(input.size()), param);
        }
    }
    try {
        (void)conditions.GetCond(static_cast<signed char>(input[1]) + 100);
    } catch (const layer::LayerError&) {
    }
    layer::GameDefineData::ResetClass();
    chosen.swap(_cfg, scratch);
    if (conditionRows) BuildConditions();
}

// Tables of their own for the loader checks, so the sample set stays loaded.
CfgStore& Scratch() {
    static CfgStore scratch;
    return scratch;
}

}  // namespace

// The entropic schedule is off unless the command line sets it: every input loads seven tables and reads the condition texts.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char entropicOff[] = "-entropic=0";
    fuzzdefaults::Add(argc, argv, {entropicOff});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // protobuf's own parse warnings would flood the output.
    static const bool quiet = [] {
        google::protobuf::SetLogHandler(nullptr);
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using layer::_cfg;

    static const bool loaded = [] {
        LoadSample();
        return true;
    }();
    (void)loaded;

    // The text table first: the others resolve their text-id cells through it.
    // Bytes that hold text rows stand in for the store's own text table while
    // the other tables load (traded back for the sample's after); any other
    // bytes leave the sample's texts to resolve against.
    CfgStore& scratch = Scratch();
    scratch.text.LoadBytes(bytes, "fuzz input");
    (void)scratch.text.Find(1);
    scratch.text.ForEach([&](int id, const auto&) { (void)scratch.text.Find(id); });
    const bool ownTexts = scratch.text.Size() > 0;
    if (ownTexts) SwapLoaded(_cfg.text, scratch.text);

    Exercise(scratch.item, bytes);
    Exercise(scratch.area, bytes);
    Exercise(scratch.fairy, bytes);
    Exercise(scratch.task, bytes);
    Exercise(scratch.story, bytes);
    Exercise(scratch.game, bytes);

    if (ownTexts) SwapLoaded(_cfg.text, scratch.text);
    ExerciseDefinitions(bytes, scratch);
    return 0;
}
