// The opening arguments of the alchemy dialogs that the scene's replies and
// the refining panel open through the UI manager and the dialog sequence.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace layer {

inline constexpr std::string_view kMetallurgyPreludeDialog = "MetallurgyPreludeDialog";
inline constexpr std::string_view kMetSuccessDialog = "MetSuccessDialog";
inline constexpr std::string_view kAlchemyElfDialog = "AlchemyElfDialog";
inline constexpr std::string_view kRefiningSuccessDialog = "RefiningSuccessDialog";
inline constexpr std::string_view kRefiningFailDialog = "RefiningFailDialog";

// The item ids an alchemy made.
struct MetSuccessArgs {
    std::vector<std::int32_t> products;
};
// The elf an alchemy made, and whether it is new to the handbook.
struct AlchemyElfArgs {
    std::int32_t elfCfgId = 0;
    bool isNew = false;
};
// A successful research: the formula, the recipe made, and the recipe in use
// before it (none when the formula was new).
struct RefiningSuccessArgs {
    std::int32_t formulaId = 0;
    std::int64_t refiningUid = 0;
    std::optional<std::int64_t> previousUid;
};

}  // namespace layer
