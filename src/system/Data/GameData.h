// The root of the client model: the game definitions and the player state,
// held for the whole run. Never instantiated.
#pragma once

#include <memory>

#include "system/Data/GameDefineData.h"
#include "system/Data/PlayerData.h"

namespace layer {

class GameData {
public:
    GameData() = delete;

    static inline std::unique_ptr<GameDefineData> GameDefine;
    static inline std::unique_ptr<PlayerData> Player;

    // Once, from main, after every configuration table has loaded.
    static void Init();
    // The state of a module that has not loaded.
    static void Reset();
};

}  // namespace layer
