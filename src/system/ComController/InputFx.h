// The click effect: on every pointer release anywhere on the screen a short
// effect appears at the pointer and the click sound plays. It hangs on the
// host's input manager from its module's load to the end of the run.
#pragma once

#include <string_view>

namespace layer {

class InputFx {
public:
    InputFx() = delete;

    static constexpr std::string_view kEffectPrefab = "fx1/prefab1/fx_dianji";
    static constexpr std::string_view kClickSound = "sounds/click_b.wav";

    // The pointer-up action.
    static void PlayFx();

    // Module load and unload.
    static void Load();
    static void Unload();
};

}  // namespace layer
