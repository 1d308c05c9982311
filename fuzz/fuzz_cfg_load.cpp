// Feeds arbitrary bytes to the table loaders as if they were data files: the
// load must never crash or read out of bounds, and whatever loads must answer
// lookups consistently. Then the same bytes, past a first byte that picks one
// table, stand in for that table beside the sample set while the game
// definitions and the condition texts are built from them: the text cells they
// parse (tunable lists, signs) and the rows they follow must never crash them.
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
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

using layer::CfgTableBase;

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

void RestoreSample(CfgTableBase* only = nullptr) {
    for (const auto& [table, bytes] : SampleFiles())
        if (!only || table == only) table->LoadBytes(bytes, "sample");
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

void ExerciseDefinitions(std::string_view input) {
    using layer::_cfg;
    if (input.size() < 2) return;
    static CfgTableBase* const targets[] = {&_cfg.game,     &_cfg.book,  &_cfg.fairy,       &_cfg.plant,
                                            &_cfg.pot,      &_cfg.story, &_cfg.achievement, &_cfg.building,
                                            &_cfg.chapter,  &_cfg.pray,  &_cfg.checkin,     &_cfg.condition,
                                            &_cfg.area,     &_cfg.item,  &_cfg.formula,     &_cfg.task,
                                            &_cfg.property};
    CfgTableBase* target = targets[static_cast<unsigned char>(input[0]) % std::size(targets)];
    // Any month of two years, to reach both month kinds and a leap February.
    layer::TimeUtil::Reset();
    layer::TimeUtil::SetNowMilliSecond(0);
    layer::TimeUtil::SyncServerTime((1704067200LL + static_cast<unsigned char>(input[1]) % 24 * 2678400LL) * 1000);
    target->LoadBytes(input.substr(2), "fuzz input");

    layer::GameDefineData::SetElfFinalIdSource(&FollowChain);
    layer::GameDefineData defs;
    defs.Init();
    (void)defs.GetCheckinCfg();
    (void)defs.GetPrayCfg();
    for (const auto& [type, page] : defs.HandBookCfg)
        if (page.Count != static_cast<int>(page.Entries.size())) std::abort();

    layer::New<layer::ConditionController>();
    const layer::ConditionController& conditions = *layer::ConditionController::Ins;
    for (const auto& [id, cond] : conditions.Condition) {
        if (&conditions.GetCond(id) != cond.get()) std::abort();
        for (std::int64_t param : {0LL, 1LL, -1LL, 2147483647LL, static_cast<long long>(INT64_MIN)}) {
            (void)cond->Desc(std::nullopt, param);
            (void)cond->Desc(static_cast<std::int64_t>(input.size()), param);
        }
    }
    try {
        (void)conditions.GetCond(static_cast<signed char>(input[1]) + 100);
    } catch (const layer::LayerError&) {
    }
    layer::InsOwner::Clear();
    layer::GameDefineData::ResetClass();
    RestoreSample(target);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // protobuf's own parse warnings would flood the output.
    static const bool quiet = [] {
        google::protobuf::SetLogHandler(nullptr);
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using layer::_cfg;

    // The text table first: the others resolve their text-id cells through it.
    _cfg.text.LoadBytes(bytes, "fuzz input");
    (void)_cfg.text.Find(1);
    _cfg.text.ForEach([](int id, const auto&) { (void)_cfg.text.Find(id); });

    Exercise(_cfg.item, bytes);
    Exercise(_cfg.area, bytes);
    Exercise(_cfg.fairy, bytes);
    Exercise(_cfg.task, bytes);
    Exercise(_cfg.story, bytes);
    Exercise(_cfg.game, bytes);

    // The sample set again for the definitions: whole the first time, then the
    // tables this input replaced (the text table first).
    static const bool loaded = [] {
        RestoreSample();
        return true;
    }();
    (void)loaded;
    for (layer::CfgTableBase* table : std::initializer_list<layer::CfgTableBase*>{
             &_cfg.text, &_cfg.item, &_cfg.area, &_cfg.fairy, &_cfg.task, &_cfg.story, &_cfg.game})
        RestoreSample(table);
    ExerciseDefinitions(bytes);
    return 0;
}
