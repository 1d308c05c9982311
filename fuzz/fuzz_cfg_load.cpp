// Feeds arbitrary bytes to the table loaders as if they were data files: the
// load must never crash or read out of bounds, and whatever loads must answer
// lookups consistently.
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cfg_msg/area.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/game.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/story.pb.h"
#include "cfg_msg/task.pb.h"
#include "cfg_msg/text.pb.h"
#include "config_tables/cfg.h"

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

    for (layer::CfgTableBase* table : _cfg.Tables()) table->Reset();
    return 0;
}
