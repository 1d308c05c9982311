#include "system/Data/GameData.h"

#include "prepare_require/ModuleLoader.h"

namespace layer {

void GameData::Init() {
    GameDefine = std::make_unique<GameDefineData>();
    Player = std::make_unique<PlayerData>();
    GameDefine->Init();
    Player->Init();
}

void GameData::Reset() {
    // The player's records point into the definitions' indexes.
    Player.reset();
    GameDefine.reset();
}

}  // namespace layer

LAYER_MODULE("system/Data/GameData", nullptr, &layer::GameData::Reset);
