#include "config_tables/cfg.h"

#include <google/protobuf/arena.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/map.h>
#include <google/protobuf/message.h>
#include <google/protobuf/repeated_ptr_field.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "host/Tavu/FileLoader.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/text_util.h"

#include "cfg_msg/achievement.pb.h"
#include "cfg_msg/activity.pb.h"
#include "cfg_msg/alchemy_elf.pb.h"
#include "cfg_msg/alchemy_result.pb.h"
#include "cfg_msg/area.pb.h"
#include "cfg_msg/book.pb.h"
#include "cfg_msg/building.pb.h"
#include "cfg_msg/chapter.pb.h"
#include "cfg_msg/checkin.pb.h"
#include "cfg_msg/condition.pb.h"
#include "cfg_msg/desc.pb.h"
#include "cfg_msg/entrust.pb.h"
#include "cfg_msg/exp.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/formula.pb.h"
#include "cfg_msg/func.pb.h"
#include "cfg_msg/game.pb.h"
#include "cfg_msg/guide.pb.h"
#include "cfg_msg/hearsay.pb.h"
#include "cfg_msg/help.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/mail.pb.h"
#include "cfg_msg/material.pb.h"
#include "cfg_msg/message.pb.h"
#include "cfg_msg/npc.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/plant_place.pb.h"
#include "cfg_msg/pot.pb.h"
#include "cfg_msg/pray.pb.h"
#include "cfg_msg/property.pb.h"
#include "cfg_msg/randomdrop.pb.h"
#include "cfg_msg/shop_goods.pb.h"
#include "cfg_msg/store.pb.h"
#include "cfg_msg/story.pb.h"
#include "cfg_msg/task.pb.h"
#include "cfg_msg/text.pb.h"
#include "cfg_msg/timer.pb.h"
#include "cfg_msg/witch.pb.h"
#include "cfg_msg/workshop.pb.h"

namespace layer {

namespace pb = google::protobuf;

namespace {

// Per table: its list message, its key and its text-id columns.
template <typename Row>
struct CfgTraits;

#define LAYER_CFG_TRAITS(name, key, ...)                                                            \
    template <>                                                                                     \
    struct CfgTraits<cfg_gen::name##_row> {                                                         \
        using List = cfg_gen::name##_list;                                                          \
        static std::int64_t Key(const cfg_gen::name##_row& row) { return row.key(); }               \
        static std::vector<std::string_view> TextColumns() { return {__VA_OPT__(__VA_ARGS__)}; }    \
    };
LAYER_CFG_TABLES(LAYER_CFG_TRAITS, LAYER_CFG_TRAITS)
#undef LAYER_CFG_TRAITS

const std::string kEmptyText;

// The text of a text-id cell: a cell that reads as a number names a text row;
// anything else (the empty text included) names none and resolves to "".
// Plain decimal ids, as the data files write them, are read directly; every
// other spelling goes through the general number reading.
const std::string& TextOfCell(const std::string& cell) {
    // Up to nine digits: exactly the value the general reading gives.
    if (!cell.empty() && cell.size() <= 9) {
        std::int64_t id = 0;
        bool digits = true;
        for (const char c : cell) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            id = id * 10 + (c - '0');
        }
        if (digits) return GetText(CfgId(id));
    }
    const std::optional<double> id = TextToNumber(cell);
    if (!id) return kEmptyText;
    return GetText(CfgId(*id));
}

// One text-id column of a row type: its generated accessors when the column
// has one of the text-id names the tables use, else its field by reflection.
template <typename Row>
struct TextColumn {
    void (*resolve)(Row&) = nullptr;
    const pb::FieldDescriptor* field = nullptr;
};

// The resolver of a column through the generated getter and setter; null for
// a name that is not a single text column of this row type.
template <typename Row>
void (*TextCellResolver(std::string_view column))(Row&) {
#define LAYER_CFG_TEXT_CELL(c)                                                                  \
    if constexpr (requires(Row& r) {                                                            \
                      { r.c() } -> std::same_as<const std::string&>;                            \
                      r.set_##c(std::string());                                                 \
                  }) {                                                                          \
        if (column == #c)                                                                       \
            return [](Row& r) {                                                                 \
                const std::string& text = TextOfCell(r.c());                                    \
                if (text != r.c()) r.set_##c(text);                                             \
            };                                                                                  \
    }
    LAYER_CFG_TEXT_CELL(name)
    LAYER_CFG_TEXT_CELL(desc)
    LAYER_CFG_TEXT_CELL(area)
    LAYER_CFG_TEXT_CELL(chapter)
    LAYER_CFG_TEXT_CELL(info)
    LAYER_CFG_TEXT_CELL(use)
    LAYER_CFG_TEXT_CELL(type_desc)
    LAYER_CFG_TEXT_CELL(brief)
    LAYER_CFG_TEXT_CELL(unlock)
#undef LAYER_CFG_TEXT_CELL
    return nullptr;
}

// The text-id columns of a row type; a name the schema lacks is a build fault of
// the table list, reported once per load.
template <typename Row>
std::vector<TextColumn<Row>> TextColumns(const std::string& table) {
    std::vector<TextColumn<Row>> columns;
    for (std::string_view name : CfgTraits<Row>::TextColumns()) {
        if (auto resolve = TextCellResolver<Row>(name)) {
            columns.push_back({resolve, nullptr});
            continue;
        }
        const pb::FieldDescriptor* fd = Row::descriptor()->FindFieldByName(std::string(name));
        if (!fd || fd->is_repeated() || fd->cpp_type() != pb::FieldDescriptor::CPPTYPE_STRING) {
            LogError("_cfg." + table + " has no text-id column " + std::string(name));
            continue;
        }
        columns.push_back({nullptr, fd});
    }
    return columns;
}

template <typename Row>
void ResolveTextIds(Row& row, const std::vector<TextColumn<Row>>& columns) {
    for (const TextColumn<Row>& column : columns) {
        if (column.resolve) {
            column.resolve(row);
            continue;
        }
        const pb::Reflection* reflection = row.GetReflection();
        reflection->SetString(&row, column.field, TextOfCell(reflection->GetString(row, column.field)));
    }
}

Value FieldValue(const pb::Message& msg, const pb::FieldDescriptor* fd, int index) {
    const pb::Reflection* r = msg.GetReflection();
    const bool rep = fd->is_repeated();
    switch (fd->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: return rep ? r->GetRepeatedInt32(msg, fd, index) : r->GetInt32(msg, fd);
        case pb::FieldDescriptor::CPPTYPE_INT64: return rep ? r->GetRepeatedInt64(msg, fd, index) : r->GetInt64(msg, fd);
        case pb::FieldDescriptor::CPPTYPE_UINT32: return rep ? r->GetRepeatedUInt32(msg, fd, index) : r->GetUInt32(msg, fd);
        case pb::FieldDescriptor::CPPTYPE_UINT64: return rep ? r->GetRepeatedUInt64(msg, fd, index) : r->GetUInt64(msg, fd);
        case pb::FieldDescriptor::CPPTYPE_DOUBLE: return rep ? r->GetRepeatedDouble(msg, fd, index) : r->GetDouble(msg, fd);
        case pb::FieldDescriptor::CPPTYPE_FLOAT: return rep ? r->GetRepeatedFloat(msg, fd, index) : r->GetFloat(msg, fd);
        case pb::FieldDescriptor::CPPTYPE_BOOL: return rep ? r->GetRepeatedBool(msg, fd, index) : r->GetBool(msg, fd);
        case pb::FieldDescriptor::CPPTYPE_ENUM: return rep ? r->GetRepeatedEnumValue(msg, fd, index) : r->GetEnumValue(msg, fd);
        case pb::FieldDescriptor::CPPTYPE_STRING: return rep ? r->GetRepeatedString(msg, fd, index) : r->GetString(msg, fd);
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
            if (rep) return Value(r->GetRepeatedMessage(msg, fd, index));
            return r->HasField(msg, fd) ? Value(r->GetMessage(msg, fd)) : Value();
    }
    return {};
}

// The arena a data file of that size decodes into: blocks that grow with the
// file, so a large table takes a few large blocks and a small one a small one.
std::unique_ptr<pb::Arena> ArenaFor(std::size_t bytes) {
    pb::ArenaOptions options;
    // The arena lays its blocks end to end from this size: one that is not a
    // multiple of 8 misaligns what it places after the first block.
    const std::size_t start = std::clamp<std::size_t>(2 * bytes, 1024, std::size_t{1} << 20);
    options.start_block_size = (start + 7) & ~std::size_t{7};
    options.max_block_size = std::size_t{1} << 20;
    return std::make_unique<pb::Arena>(options);
}

template <typename List>
List* Decode(std::string_view bytes, pb::Arena& arena, const std::string& table, const std::string& where) {
    List* list = pb::Arena::CreateMessage<List>(&arena);
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) ||
        !list->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        LogError("_cfg." + table + " data file does not decode as " + List::descriptor()->full_name() + ": " + where);
        return nullptr;
    }
    return list;
}

}  // namespace

// ---------------------------------------------------------------------------

std::optional<std::int64_t> CfgId::RealWhole() const {
    // Only a finite whole real inside the 64-bit range names a key.
    if (!std::isfinite(real_) || std::floor(real_) != real_) return std::nullopt;
    if (real_ < -9223372036854775808.0 || real_ >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(real_);
}

Value CfgId::ToValue() const {
    switch (kind_) {
        case Kind::Whole: return Value(whole_);
        case Kind::Real: return Value(real_);
        case Kind::Absent: break;
    }
    return {};
}

CfgTableBase::CfgTableBase(std::string_view name) : name_(name), miss_text_("_cfg." + name_ + " not exists") {}

CfgTableBase::~CfgTableBase() = default;

std::string CfgTableBase::DataPath() const { return "Doc/excel/" + name_ + ".data"; }

Value CfgTableBase::Head(std::string_view field) const {
    if (!list_) return {};
    const pb::FieldDescriptor* fd = list_->GetDescriptor()->FindFieldByName(std::string(field));
    if (!fd) return {};
    if (!fd->is_repeated()) return FieldValue(*list_, fd, 0);
    const int n = list_->GetReflection()->FieldSize(*list_, fd);
    std::vector<Value> items;
    items.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) items.push_back(FieldValue(*list_, fd, i));
    return Value::List(std::move(items));
}

bool CfgTableBase::LoadFile() {
    const std::string path = DataPath();
    std::optional<std::string> bytes = Tavu::FileLoader::LoadFileByRelativePath(path);
    if (!bytes) {
        Reset();
        LogError("_cfg." + name_ + " data file missing or unreadable: " + path);
        return false;
    }
    return LoadBytes(*bytes, path);
}

void CfgTableBase::ClearLoaded() {
    list_ = nullptr;
    arena_.reset();
    count_ = 0;
}

void CfgTableBase::LogMiss(const CfgId& id) const { LogError(miss_text_, id.ToValue()); }

void CfgTableBase::SetCount(int fileCount, int rows, std::string_view origin) {
    if (fileCount > rows) {
        LogError("_cfg." + name_ + " count " + IntegerText(fileCount) + " exceeds its " + IntegerText(rows) +
                 " rows in " + std::string(origin));
    } else if (fileCount < rows) {
        LogError("_cfg." + name_ + " count " + IntegerText(fileCount) + " is below its " + IntegerText(rows) +
                 " rows in " + std::string(origin));
    }
    // Lookups never reach past the rows held.
    count_ = std::clamp(fileCount, 0, rows);
}

// ---------------------------------------------------------------------------

template <typename Derived, typename Row, typename RowsT>
bool CfgRowsTable<Derived, Row, RowsT>::LoadBytes(std::string_view bytes, std::string_view origin) {
    using List = typename CfgTraits<Row>::List;
    Reset();
    const std::string where = origin.empty() ? DataPath() : std::string(origin);
    std::unique_ptr<pb::Arena> arena = ArenaFor(bytes.size());
    List* list = Decode<List>(bytes, *arena, name_, where);
    if (!list) return false;

    const auto columns = TextColumns<Row>(name_);
    if (!columns.empty()) {
        // Start-up loads the text table first; without it every text-id cell reads empty.
        if (!_cfg.text.Loaded()) LogWarning("_cfg." + name_ + " loads before the text table: its text-id columns read empty");
        for (auto& entry : *list->mutable_datas()) {
            if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, Row>)
                ResolveTextIds(entry, columns);
            else
                ResolveTextIds(entry.second, columns);
        }
    }
    const Rows& rows = list->datas();
    const int held = static_cast<int>(rows.size());
    rows_ = &rows;
    static_cast<Derived*>(this)->IndexRows(rows, std::clamp(list->count(), 0, held), where);
    SetCount(list->count(), held, where);
    list_ = list;
    arena_ = std::move(arena);
    return true;
}

// ---------------------------------------------------------------------------

template <typename Row>
const Row* CfgListTable<Row>::HalvingSearch(std::int64_t key, int count) const {
    // Over positions 1..count; the file's ascending order is what makes it valid.
    int low = 1;
    int high = count;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const Row& row = this->rows_->Get(mid - 1);
        const std::int64_t rowKey = CfgTraits<Row>::Key(row);
        if (key == rowKey) return &row;
        if (key > rowKey) {
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return nullptr;
}

template <typename Row>
const Row* CfgListTable<Row>::IdxAt(CfgId position) const {
    const std::optional<std::int64_t> i = position.Whole();
    if (!i || *i < 1 || *i > this->Size()) return nullptr;
    return &this->rows_->Get(static_cast<int>(*i - 1));
}

template <typename Row>
void CfgListTable<Row>::IndexRows(const Rows& rows, int count, const std::string& where) {
    // The first key out of order, over every row held, for the error record.
    int ordered = rows.size();
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const std::int64_t key = CfgTraits<Row>::Key(rows.Get(i));
        if (i == 0 || key < lowest) lowest = key;
        if (i == 0 || key > highest) highest = key;
        if (i == 0 || ordered < rows.size()) continue;
        const std::int64_t before = CfgTraits<Row>::Key(rows.Get(i - 1));
        if (key <= before) {
            LogError("_cfg." + this->name_ + " keys do not ascend in " + where + ": key " + IntegerText(key) +
                     " at position " + IntegerText(i + 1) + " follows key " + IntegerText(before));
            ordered = i;
        }
    }
    this->index_.Reserve(static_cast<std::size_t>(count), lowest, highest);
    if (ordered >= count) {
        // Keys ascend over the searched rows: the search finds each at its own position.
        for (int i = 0; i < count; ++i) this->index_.Insert(CfgTraits<Row>::Key(rows.Get(i)), &rows.Get(i));
        return;
    }
    // Keys out of order: the index keeps, key by key, what the halving search
    // finds (which may be another row of an equal key, or none).
    for (int i = 0; i < count; ++i) {
        const std::int64_t key = CfgTraits<Row>::Key(rows.Get(i));
        if (this->index_.Find(key)) continue;
        if (const Row* found = HalvingSearch(key, count)) this->index_.Insert(key, found);
    }
}

// ---------------------------------------------------------------------------

template <typename Row>
void CfgMapTable<Row>::IndexRows(const Rows& rows, int, const std::string&) {
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    bool first = true;
    for (const auto& [id, row] : rows) {
        if (first || id < lowest) lowest = id;
        if (first || id > highest) highest = id;
        first = false;
    }
    this->index_.Reserve(rows.size(), lowest, highest);
    for (const auto& [id, row] : rows) this->index_.Insert(id, &row);
}

#define LAYER_CFG_INSTANTIATE_LIST(name, ...)                                                   \
    template class CfgRowsTable<CfgListTable<cfg_gen::name##_row>, cfg_gen::name##_row,         \
                                google::protobuf::RepeatedPtrField<cfg_gen::name##_row>>;       \
    template class CfgListTable<cfg_gen::name##_row>;
#define LAYER_CFG_INSTANTIATE_MAP(name, ...)                                                    \
    template class CfgRowsTable<CfgMapTable<cfg_gen::name##_row>, cfg_gen::name##_row,          \
                                google::protobuf::Map<std::int32_t, cfg_gen::name##_row>>;      \
    template class CfgMapTable<cfg_gen::name##_row>;
LAYER_CFG_TABLES(LAYER_CFG_INSTANTIATE_LIST, LAYER_CFG_INSTANTIATE_MAP)
#undef LAYER_CFG_INSTANTIATE_LIST
#undef LAYER_CFG_INSTANTIATE_MAP

// ---------------------------------------------------------------------------

CfgStore _cfg;

std::vector<CfgTableBase*> CfgStore::Tables() {
#define LAYER_CFG_TABLE_POINTER(name, ...) &name,
    return {LAYER_CFG_TABLES(LAYER_CFG_TABLE_POINTER, LAYER_CFG_TABLE_POINTER)};
#undef LAYER_CFG_TABLE_POINTER
}

namespace {
// One module per table, "config_tables/cfg_<table>": its load decodes the data
// file, its unload empties the table again.
#define LAYER_CFG_MODULE(name, ...)                                                                   \
    void Load_##name() { _cfg.name.LoadFile(); }                                                      \
    void Unload_##name() { _cfg.name.Reset(); }                                                       \
    [[maybe_unused]] const bool module_##name =                                                       \
        ModuleLoader::Register("config_tables/cfg_" #name, &Load_##name, &Unload_##name);
LAYER_CFG_TABLES(LAYER_CFG_MODULE, LAYER_CFG_MODULE)
#undef LAYER_CFG_MODULE
}  // namespace

}  // namespace layer
