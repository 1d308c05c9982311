// An owned elf: its fairy row, its levels and values, its attributes, and the
// in-work registration through which one holder (a pot or a gathering area)
// marks it busy.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_tables/cfg.h"
#include "prepare_require/Delegate.h"

namespace Veltara {
class ElfData;
}

namespace layer {

class ElfInfo;

// A holder's in-work test: true, false, or none when the elf is not one of
// the holder's own (the holder logs that).
using ElfInWorkTest = Delegate<std::optional<bool>(const ElfInfo&)>;

// The registration an elf holds: the holder and its test.
struct ElfInWorkRegistration {
    ElfInWorkTest test;
    const void* holder = nullptr;
};

// The arguments of the attribute operations after the attribute: absent
// level, stage and effort are the elf's own, an absent land applies no
// terrain factor.
struct ElfPropertyArgs {
    std::optional<std::int64_t> level = std::nullopt;
    std::optional<std::int64_t> awakenStage = std::nullopt;
    std::optional<std::int64_t> effortValue = std::nullopt;
    std::optional<std::int64_t> land = std::nullopt;
};

class ElfInfo {
public:
    // Always a record; a fairy id without a row leaves Cfg null (the store logs it).
    [[nodiscard]] static std::unique_ptr<ElfInfo> Create(std::uint32_t key, const Veltara::ElfData* entry);

    ElfInfo(std::uint32_t key, const Veltara::ElfData* entry);

    // The seven entry fields; the fairy row is read again when the fairy id
    // changed (evolution). Nothing without an entry.
    void UpdateData(const Veltara::ElfData* entry);

    // Exp / next_exp of the level's exp row; 0 without a row or a next_exp.
    [[nodiscard]] double ExpRatio() const;

    using PropertyArgs = ElfPropertyArgs;
    // The panel value before rounding and whether the main terrain was used.
    struct PanelProperty {
        double value = 0;
        bool main = true;
    };
    // None (with an error record) when the attribute is not in the fairy row
    // or the elf has no fairy row.
    [[nodiscard]] std::optional<PanelProperty> ElfPanelProperty(std::int64_t attribute,
                                                                const PropertyArgs& args = {}) const;
    // The shown value: the ceiling of the panel value (0 without one).
    [[nodiscard]] std::int64_t ElfPanelShowProperty(std::int64_t attribute, const PropertyArgs& args = {}) const;
    // The value the game rules use: the panel value times the element-day
    // factor on the terrain in use, as a ceiling; 0 (with an error record)
    // while the element of the day is unset or without a panel value.
    [[nodiscard]] std::int64_t ElfRealProperty(std::int64_t attribute, const PropertyArgs& args = {}) const;

    // Replaces any registration, whoever held it.
    void RegisterElfInWorkCall(ElfInWorkTest test, const void* holder);
    // Clears the registration only when that holder holds it.
    void UnRegisterElfInWorkCall(const void* holder);
    // The holder's test of this elf; none without a registration.
    [[nodiscard]] std::optional<bool> IsElfInWork() const;

    std::uint32_t Key;
    const cfg_gen::fairy_row* Cfg = nullptr;
    std::int64_t Exp = 0;
    std::int64_t Level = 1;
    std::int64_t AwakenStage = 0;
    std::int64_t AwakenValue = 0;
    std::int64_t EffortValue = 0;
    std::int32_t State = 0;  // ElfHolderType
    std::optional<ElfInWorkRegistration> ElfInWorkMessage;

private:
    // The fairy row's effort bonuses as numbers, one list a band, read at
    // the first use after Cfg changed: every attribute value reads them, and
    // an elf nobody shows never parses them.
    const std::vector<std::vector<std::optional<double>>>& EffortBonuses() const;
    mutable const cfg_gen::fairy_row* bonusRow_ = nullptr;
    mutable std::vector<std::vector<std::optional<double>>> bonuses_;
};

}  // namespace layer
