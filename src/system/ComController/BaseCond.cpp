/*
 * Turns a condition row's text into display text by filling its placeholders with a value and, in
 * the derived kinds, a name looked up through the parameter. A failed lookup gives no text;
 * otherwise an ordered list of strings goes to Format. That order has to agree with the
 * placeholders in the table's texts, so it cannot be changed in code alone. Base, property and
 * item texts raise the value to at least 1, while task, area, pot and elf texts show it as given.
 */
#include "system/ComController/BaseCond.h"

#include <algorithm>

#include "cfg_msg/area.pb.h"
#include "cfg_msg/condition.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/pot.pb.h"
#include "cfg_msg/property.pb.h"
#include "cfg_msg/task.pb.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/bind_log.h"

namespace layer {

namespace {

// The larger of 1 and the value; an absent value counts as below 1.
std::string AtLeastOne(std::optional<std::int64_t> value) { return IntegerText(std::max<std::int64_t>(1, value.value_or(0))); }

// The value as it is; an absent one fills its placeholder with nothing.
std::string AsGiven(std::optional<std::int64_t> value) { return value ? IntegerText(*value) : std::string(); }

}  // namespace

std::string BaseCond::Format(const std::vector<std::string>& args) const {
    return Tavu::QZ::StringFormat(conditionCfg->desc(), args);
}

// The parameter is ignored. An absent value, 0 and -3 all show as 1, and 5 shows as 5.
std::optional<std::string> BaseCond::Desc(std::optional<std::int64_t> value, std::int64_t) const {
    return Format({AtLeastOne(value)});
}

std::optional<std::string> PropertyCond::Desc(std::optional<std::int64_t> value, std::int64_t param) const {
    const auto* row = _cfg.get_property(param);
    if (!row) return std::nullopt;
    return Format({AtLeastOne(value), row->name()});
}

std::optional<std::string> ItemCond::Desc(std::optional<std::int64_t> value, std::int64_t param) const {
    const auto* row = _cfg.get_item(param);
    if (!row) return std::nullopt;
    return Format({AtLeastOne(value), row->name()});
}

std::optional<std::string> TaskCond::Desc(std::optional<std::int64_t> value, std::int64_t param) const {
    const auto* row = _cfg.get_task(param);
    if (!row) return std::nullopt;
    // This kind passes a third argument, the task's priority. An absent value still takes its
    // place as an empty string, so the name stays second.
    return Format({AsGiven(value), row->name(), IntegerText(row->priority())});
}

std::optional<std::string> AreaCond::Desc(std::optional<std::int64_t> value, std::int64_t param) const {
    std::string name;
    // Type 0 skips the search and leaves the name empty, so a text is still built.
    if (param != 0) {
        // Searched afresh each call, so a miss never shows an earlier call's name.
        const auto it = std::find_if(_cfg.area.begin(), _cfg.area.end(), [&](const auto& row) { return row.type() == param; });
        if (it == _cfg.area.end()) {
            Tavu::LogMgr::LgError("not self.Cfg," + IntegerText(param));
            return std::nullopt;
        }
        name = it->name();
    }
    return Format({AsGiven(value), name});
}

std::optional<std::string> PotCond::Desc(std::optional<std::int64_t> value, std::int64_t param) const {
    // The search goes by sub_type, so when several rows share one, the first in table order gives
    // the name.
    const auto it = std::find_if(_cfg.pot.begin(), _cfg.pot.end(), [&](const auto& row) { return row.sub_type() == param; });
    if (it == _cfg.pot.end()) {
        LogError(param);
        return std::nullopt;
    }
    return Format({AsGiven(value), it->name()});
}

std::optional<std::string> ElfCond::Desc(std::optional<std::int64_t> value, std::int64_t param) const {
    const auto* row = _cfg.get_fairy(param);
    if (!row) return std::nullopt;
    return Format({AsGiven(value), row->name()});
}

}  // namespace layer
