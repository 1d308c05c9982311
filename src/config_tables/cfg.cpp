#include "config_tables/cfg.h"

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
const std::string& TextOfCell(const std::string& cell) {
    std::optional<double> id = TextToNumber(cell);
    if (!id) return kEmptyText;
    return GetText(CfgId(*id));
}

// The text-id columns of a row type; a name the schema lacks is a build fault of
// the table list, reported once per load.
std::vector<const pb::FieldDescriptor*> TextColumnFields(const pb::Descriptor* row,
                                                          const std::vector<std::string_view>& names,
                                                          const std::string& table) {
    std::vector<const pb::FieldDescriptor*> fields;
    for (std::string_view name : names) {
        const pb::FieldDescriptor* fd = row->FindFieldByName(std::string(name));
        if (!fd || fd->is_repeated() || fd->cpp_type() != pb::FieldDescriptor::CPPTYPE_STRING) {
            LogError("_cfg." + table + " has no text-id column " + std::string(name));
            continue;
        }
        fields.push_back(fd);
    }
    return fields;
}

void ResolveTextIds(pb::Message& row, const std::vector<const pb::FieldDescriptor*>& fields) {
    const pb::Reflection* reflection = row.GetReflection();
    for (const pb::FieldDescriptor* fd : fields) {
        reflection->SetString(&row, fd, TextOfCell(reflection->GetString(row, fd)));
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

template <typename List>
std::unique_ptr<List> Decode(std::string_view bytes, const std::string& table, const std::string& where) {
    auto list = std::make_unique<List>();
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
    list_.reset();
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
    std::unique_ptr<List> list = Decode<List>(bytes, name_, where);
    if (!list) return false;

    const auto fields = TextColumnFields(Row::descriptor(), CfgTraits<Row>::TextColumns(), name_);
    if (!fields.empty()) {
        // Start-up loads the text table first; without it every text-id cell reads empty.
        if (!_cfg.text.Loaded()) LogWarning("_cfg." + name_ + " loads before the text table: its text-id columns read empty");
        for (auto& entry : *list->mutable_datas()) {
            if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, Row>)
                ResolveTextIds(entry, fields);
            else
                ResolveTextIds(entry.second, fields);
        }
    }
    const Rows& rows = list->datas();
    static_cast<const Derived*>(this)->CheckRows(rows, where);
    rows_ = &rows;
    SetCount(list->count(), static_cast<int>(rows.size()), where);
    list_ = std::move(list);
    return true;
}

// ---------------------------------------------------------------------------

template <typename Row>
const Row* CfgListTable<Row>::Find(CfgId id) const {
    const std::optional<std::int64_t> key = id.Whole();
    if (!key || !this->rows_) return nullptr;
    // Halving search over positions 1..count; the file's ascending order makes it valid.
    int low = 1;
    int high = this->count_;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const Row& row = this->rows_->Get(mid - 1);
        const std::int64_t rowKey = CfgTraits<Row>::Key(row);
        if (*key == rowKey) return &row;
        if (*key > rowKey) {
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
void CfgListTable<Row>::CheckRows(const Rows& rows, const std::string& where) const {
    for (int i = 1; i < rows.size(); ++i) {
        const std::int64_t before = CfgTraits<Row>::Key(rows.Get(i - 1));
        const std::int64_t key = CfgTraits<Row>::Key(rows.Get(i));
        if (key <= before) {
            LogError("_cfg." + this->name_ + " keys do not ascend in " + where + ": key " + IntegerText(key) +
                     " at position " + IntegerText(i + 1) + " follows key " + IntegerText(before));
            break;
        }
    }
}

// ---------------------------------------------------------------------------

template <typename Row>
const Row* CfgMapTable<Row>::Find(CfgId id) const {
    const std::optional<std::int64_t> key = id.Whole();
    if (!key || !this->rows_ || *key < INT32_MIN || *key > INT32_MAX) return nullptr;
    auto it = this->rows_->find(static_cast<std::int32_t>(*key));
    return it == this->rows_->end() ? nullptr : &it->second;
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
