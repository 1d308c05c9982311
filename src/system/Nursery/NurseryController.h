// The nursery's roster state and the replies of its three growth requests.
// It lives exactly as long as the roster dialog: the roster's Awake starts
// it and its OnDestroy stops it. While it is stopped, the late handlers take
// the replies: the server has grown the elf, so its change block is applied
// all the same, without the triggers and the results.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltara {
class G2C_ElfLevelUp;
class G2C_ElfAwake;
class G2C_ElfEvolution;
}  // namespace Veltara

namespace layer {

class ElfInfo;

class NurseryController {
public:
    NurseryController() = delete;

    // The elves shown, by key, in display order; none until the land, the
    // order and the mode have all been set.
    static inline std::optional<std::vector<std::uint32_t>> Elfs;
    // The attribute the cards show in place of the level; none: the level.
    static inline std::optional<std::int64_t> ShowAttribute;
    // 1 to 4 keeps the elves of that land; any other value keeps them all.
    static inline std::optional<std::int64_t> LastSortSpeciality;
    // True: larger keys first.
    static inline std::optional<bool> LastSortOrder;
    static inline std::optional<std::int32_t> LastSortMode;

    static void Awake();
    static void OnDestroy();
    static void Clear();

    // Each stores its value and rebuilds the list; an equal value does nothing.
    static void ElfsSortSpeciality(std::int64_t speciality);
    static void ElfsSortOrder(bool order);
    static void ElfsSortMode(std::int32_t mode);
    static void ResetSort();

    // The 1-based position of the elf in Elfs; 0 when absent or without a list.
    [[nodiscard]] static std::int64_t GetElfIdx(std::uint32_t elfKey);
    // The record at a 1-based position; null past the end, without a list or
    // once the elf has gone.
    [[nodiscard]] static ElfInfo* ElfAt(std::int64_t idx);

    static void ElfLevelUpCB(const Veltara::G2C_ElfLevelUp& msg);
    static void ElfAwakeCB(const Veltara::G2C_ElfAwake& msg);
    static void ElfEvolutionCB(const Veltara::G2C_ElfEvolution& msg);

    // The same replies while the roster does not exist: the change block only.
    static void ElfLevelUpLate(const Veltara::G2C_ElfLevelUp& msg);
    static void ElfAwakeLate(const Veltara::G2C_ElfAwake& msg);
    static void ElfEvolutionLate(const Veltara::G2C_ElfEvolution& msg);

    // The sort key of an elf in a mode (the attribute modes unrounded, no land).
    [[nodiscard]] static double SortKey(const ElfInfo& elf, std::int32_t mode);
    // The order of two keyed elves: keys by the order setting, equal keys by
    // fairy id ascending, then by elf key, so every order is defined.
    struct Keyed {
        double key = 0;
        std::int32_t fairyId = 0;
        std::uint32_t elfKey = 0;
    };
    [[nodiscard]] static bool Before(const Keyed& a, const Keyed& b, bool largerFirst);
};

}  // namespace layer
