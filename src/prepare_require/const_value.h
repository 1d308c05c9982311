// Constants kept for resource paths and limits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace layer::ConstValue {

// Equals 2^32 - 1; the u suffix keeps the literal unsigned.
inline constexpr std::uint32_t MaxUInt32 = 4294967295u;
inline constexpr std::int32_t MaxInt32 = 2147483647;
inline constexpr std::string_view ui_bg = "graphs/bg/global_background.png";
inline constexpr std::string_view ship_model_dir = "prefabs/3d/";
inline constexpr std::string_view path_effect_sort_selection = "graphs/ui/common_ui/effect_sort_selection.png";
inline constexpr std::string_view path_button_parallelogram = "graphs/ui/common_ui/button_Parallelogram.png";
inline constexpr std::string_view path_button_parallelogram_1 = "graphs/ui/common_ui/button_Parallelogram_1.png";

// "prefabs/3d/" followed by the path.
[[nodiscard]] inline std::string GetFullModelDir(std::string_view path) {
    // The constant already ends in a slash and none is added here, so "ship" gives
    // "prefabs/3d/ship". The result owns its characters, so path may be a temporary.
    return std::string(ship_model_dir).append(path);
}
// "prefabs/3d/", the path and "_show".
[[nodiscard]] inline std::string GetShowFullModelDir(std::string_view path) {
    // The suffix goes after the whole path, so "ship" gives "prefabs/3d/ship_show" and an empty
    // path gives "prefabs/3d/_show".
    return GetFullModelDir(path).append("_show");
}

}  // namespace layer::ConstValue
