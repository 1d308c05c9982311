// The read-only configuration store `_cfg`: one member per data table, each
// decoded once from "Doc/excel/<table>.data" while its module loads.
//
//   _cfg.item                     the rows, in file order (iterable)
//   _cfg.count_of_item()          the row count
//   _cfg.exist_item(id)           silent existence test
//   _cfg.get_item(id)             the row, or null with the record "_cfg.item not exists <id>"
//   _cfg.get_item(id, false)      the same, silent (any second argument silences)
//   _cfg.idx_at_item(i)           the row at position i, from 1 (list tables)
//   _cfg.for_each_item(fn)        fn(position, row) for every row in file order
//   _cfg.head_of_item("count")    a field of the decoded list message
//
// Rows are the protoc-generated cfg_gen::<table>_row, handed out by const
// pointer and never copied; include "cfg_msg/<table>.pb.h" to read their columns.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config_tables/cfg_key_index.h"
#include "config_tables/cfg_tables.h"
#include "prepare_require/Value.h"
#include "util/tavu/MessageMapOrder.h"

namespace google::protobuf {
class Arena;
class Message;
template <typename Element>
class RepeatedPtrField;
template <typename Key, typename T>
class Map;
}  // namespace google::protobuf

#define LAYER_CFG_DECLARE_ROW(name, ...) \
    namespace cfg_gen {                  \
    class name##_row;                    \
    }
LAYER_CFG_TABLES(LAYER_CFG_DECLARE_ROW, LAYER_CFG_DECLARE_ROW)
#undef LAYER_CFG_DECLARE_ROW

namespace layer {

// A key as callers pass it: a whole number, a real (12.0 finds the row of 12,
// 12.5 finds none) or absent (finds none).
class CfgId {
public:
    CfgId() = default;
    CfgId(std::nullopt_t) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    CfgId(T v) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (v > static_cast<T>(INT64_MAX)) {
                kind_ = Kind::Real;
                real_ = static_cast<double>(v);
                return;
            }
        }
        kind_ = Kind::Whole;
        whole_ = static_cast<std::int64_t>(v);
    }
    CfgId(double v) : kind_(Kind::Real), real_(v) {}
    CfgId(float v) : CfgId(static_cast<double>(v)) {}
    template <typename T>
    CfgId(const std::optional<T>& v) {
        if (v) *this = CfgId(*v);
    }

    // The whole number the id stands for; nothing when absent or not whole.
    [[nodiscard]] std::optional<std::int64_t> Whole() const {
        if (kind_ == Kind::Whole) return whole_;
        if (kind_ == Kind::Real) return RealWhole();
        return std::nullopt;
    }
    [[nodiscard]] bool IsAbsent() const { return kind_ == Kind::Absent; }
    // The id as a log argument: an integer, a real or absent.
    [[nodiscard]] Value ToValue() const;

private:
    [[nodiscard]] std::optional<std::int64_t> RealWhole() const;
    enum class Kind : std::uint8_t { Absent, Whole, Real };
    Kind kind_ = Kind::Absent;
    std::int64_t whole_ = 0;
    double real_ = 0;
};

// What every table shares: its name, its data file and the decoded list message.
class CfgTableBase {
public:
    explicit CfgTableBase(std::string_view name);
    virtual ~CfgTableBase();
    CfgTableBase(const CfgTableBase&) = delete;
    CfgTableBase& operator=(const CfgTableBase&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    // "Doc/excel/<table>.data".
    [[nodiscard]] std::string DataPath() const;
    // The row count: the file's `count`, kept within 0 and the rows held (0 before load).
    [[nodiscard]] int Count() const { return count_; }
    [[nodiscard]] bool Loaded() const { return list_ != nullptr; }
    // A field of the decoded list message by name ("count", "datas"); absent
    // before load or for a name the message does not have.
    [[nodiscard]] Value Head(std::string_view field) const;
    // The decoded list message, or null before load.
    [[nodiscard]] const google::protobuf::Message* ListMessage() const { return list_; }

    // Reads the table's data file through the host file loader and decodes it.
    // A missing or undecodable file leaves the table empty with an error record.
    bool LoadFile();
    // Decodes the bytes of a data file; `origin` names it in error records
    // (the data path when empty). False when the bytes do not decode.
    virtual bool LoadBytes(std::string_view bytes, std::string_view origin = {}) = 0;
    // Empties the table, as before its first load.
    virtual void Reset() = 0;

protected:
    void LogMiss(const CfgId& id) const;
    // Checks `count` against the rows held and sets the row count; error records on disagreement.
    void SetCount(int fileCount, int rows, std::string_view origin);
    // Drops the decoded list message and the count.
    void ClearLoaded();

    std::string name_;
    std::string miss_text_;  // "_cfg.<table> not exists"
    // The decoded list and everything in it live in one arena: one allocation
    // per block instead of one per row and text, and one release at reset.
    std::unique_ptr<google::protobuf::Arena> arena_;
    const google::protobuf::Message* list_ = nullptr;  // in arena_
    int count_ = 0;
};

// What list and map tables share: the rows inside the decoded list message,
// the key index, the miss record of Get, and the load (decode, text ids,
// count). Derived gives IndexRows: its checks on the decoded rows (with their
// error records) and the index that answers Find.
template <typename Derived, typename Row, typename RowsT>
class CfgRowsTable : public CfgTableBase {
public:
    using Rows = RowsT;
    using CfgTableBase::CfgTableBase;

    // The row whose key equals id, or null; silent. One probe of the key index
    // built at load.
    [[nodiscard]] const Row* Find(CfgId id) const {
        const std::optional<std::int64_t> key = id.Whole();
        return key ? static_cast<const Row*>(index_.Find(*key)) : nullptr;
    }
    // The row of that id, with the miss record.
    [[nodiscard]] const Row* Get(CfgId id) const {
        const Row* row = Find(id);
        if (!row) LogMiss(id);
        return row;
    }
    // The rows held (empty before load).
    [[nodiscard]] const Rows& AllRows() const {
        static const Rows empty;
        return rows_ ? *rows_ : empty;
    }
    [[nodiscard]] int Size() const { return rows_ ? static_cast<int>(rows_->size()) : 0; }
    [[nodiscard]] auto begin() const { return AllRows().begin(); }
    [[nodiscard]] auto end() const { return AllRows().end(); }

    bool LoadBytes(std::string_view bytes, std::string_view origin = {}) override;
    void Reset() override {
        rows_ = nullptr;
        index_.Clear();
        ClearLoaded();
    }

protected:
    const Rows* rows_ = nullptr;  // inside list_
    CfgKeyIndex index_;           // key to row, as Find answers
};

// A list table: rows in ascending key order, found as a halving search over
// the first `count` rows finds them (the key index holds what it would find).
template <typename Row>
class CfgListTable final
    : public CfgRowsTable<CfgListTable<Row>, Row, google::protobuf::RepeatedPtrField<Row>> {
    using Base = CfgRowsTable<CfgListTable<Row>, Row, google::protobuf::RepeatedPtrField<Row>>;
    friend Base;

public:
    using Rows = typename Base::Rows;
    using Base::Base;

    // The row at a 1-based position in file order, or null outside 1 to n.
    [[nodiscard]] const Row* IdxAt(CfgId position) const;

    // fn(position, row) for every row, positions from 1 in file order.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        const Rows& rows = this->AllRows();
        for (int i = 0; i < rows.size(); ++i) fn(i + 1, rows.Get(i));
    }

private:
    // Keys that do not ascend break the halving search: an error record. The
    // index holds, for each key among the first `count` rows, the row the
    // halving search finds (for keys in order, the row of that key).
    void IndexRows(const Rows& rows, int count, const std::string& where);
    [[nodiscard]] const Row* HalvingSearch(std::int64_t key, int count) const;
};

// The map table: rows by id, looked up directly; no access by position.
template <typename Row>
class CfgMapTable final
    : public CfgRowsTable<CfgMapTable<Row>, Row, google::protobuf::Map<std::int32_t, Row>> {
    using Base = CfgRowsTable<CfgMapTable<Row>, Row, google::protobuf::Map<std::int32_t, Row>>;
    friend Base;

public:
    using Rows = typename Base::Rows;
    using Base::Base;

    // fn(id, row) for every row, by id.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& [id, row] : InKeyOrder(this->AllRows())) fn(id, row);
    }

private:
    void IndexRows(const Rows& rows, int count, const std::string& where);
};

#define LAYER_CFG_ACCESSORS(name)                                                                              \
    [[nodiscard]] int count_of_##name() const { return name.Count(); }                                         \
    [[nodiscard]] bool exist_##name(CfgId id) const { return name.Find(id) != nullptr; }                       \
    [[nodiscard]] const cfg_gen::name##_row* get_##name(CfgId id) const { return name.Get(id); }               \
    template <typename Quiet>                                                                                  \
    [[nodiscard]] const cfg_gen::name##_row* get_##name(CfgId id, const Quiet&) const {                        \
        return name.Find(id);                                                                                  \
    }                                                                                                          \
    template <typename Fn>                                                                                     \
    void for_each_##name(Fn&& fn) const {                                                                      \
        name.ForEach(std::forward<Fn>(fn));                                                                    \
    }                                                                                                          \
    [[nodiscard]] Value head_of_##name(std::string_view field) const { return name.Head(field); }
#define LAYER_CFG_LIST_MEMBERS(name, ...)                                                                      \
    CfgListTable<cfg_gen::name##_row> name{#name};                                                             \
    LAYER_CFG_ACCESSORS(name)                                                                                  \
    [[nodiscard]] const cfg_gen::name##_row* idx_at_##name(CfgId position) const { return name.IdxAt(position); }
#define LAYER_CFG_MAP_MEMBERS(name, ...)           \
    CfgMapTable<cfg_gen::name##_row> name{#name}; \
    LAYER_CFG_ACCESSORS(name)

struct CfgStore {
    LAYER_CFG_TABLES(LAYER_CFG_LIST_MEMBERS, LAYER_CFG_MAP_MEMBERS)

    // Every table, for loops over all of them (tests, tools).
    [[nodiscard]] std::vector<CfgTableBase*> Tables();
};

#undef LAYER_CFG_ACCESSORS
#undef LAYER_CFG_LIST_MEMBERS
#undef LAYER_CFG_MAP_MEMBERS

extern CfgStore _cfg;

}  // namespace layer
