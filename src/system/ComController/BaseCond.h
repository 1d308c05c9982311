// Condition objects: one per row of the condition table, each turning a value
// and one parameter into the row's display text. BaseCond fills in the value
// alone; each kind below adds the name of the row its parameter names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config_tables/cfg.h"

namespace layer {

class BaseCond {
public:
    explicit BaseCond(const cfg_gen::condition_row& row) : conditionCfg(&row) {}
    virtual ~BaseCond() = default;
    BaseCond(const BaseCond&) = delete;
    BaseCond& operator=(const BaseCond&) = delete;

    // The row's text with its placeholders filled; none when the row that the
    // parameter names is missing. `value` is the condition's number (a count,
    // a level, a target value).
    [[nodiscard]] virtual std::optional<std::string> Desc(std::optional<std::int64_t> value,
                                                          std::int64_t param = 0) const;

    const cfg_gen::condition_row* conditionCfg;

protected:
    [[nodiscard]] std::string Format(const std::vector<std::string>& args) const;
};

// Parameter: a property id.
class PropertyCond : public BaseCond {
public:
    using BaseCond::BaseCond;
    [[nodiscard]] std::optional<std::string> Desc(std::optional<std::int64_t> value, std::int64_t param = 0) const override;
};

// Parameter: an item id.
class ItemCond : public BaseCond {
public:
    using BaseCond::BaseCond;
    [[nodiscard]] std::optional<std::string> Desc(std::optional<std::int64_t> value, std::int64_t param = 0) const override;
};

// Parameter: a task id; the value may be absent.
class TaskCond : public BaseCond {
public:
    using BaseCond::BaseCond;
    [[nodiscard]] std::optional<std::string> Desc(std::optional<std::int64_t> value, std::int64_t param = 0) const override;
};

// Parameter: an area type; 0 for none.
class AreaCond : public BaseCond {
public:
    using BaseCond::BaseCond;
    [[nodiscard]] std::optional<std::string> Desc(std::optional<std::int64_t> value, std::int64_t param = 0) const override;
};

// Parameter: a pot line (`sub_type`).
class PotCond : public BaseCond {
public:
    using BaseCond::BaseCond;
    [[nodiscard]] std::optional<std::string> Desc(std::optional<std::int64_t> value, std::int64_t param = 0) const override;
};

// Parameter: a fairy id.
class ElfCond : public BaseCond {
public:
    using BaseCond::BaseCond;
    [[nodiscard]] std::optional<std::string> Desc(std::optional<std::int64_t> value, std::int64_t param = 0) const override;
};

}  // namespace layer
