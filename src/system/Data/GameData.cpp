#include "system/Data/GameData.h"

#include "prepare_require/ModuleLoader.h"

namespace layer {

void GameData::Init() {
    GameDefine = std::make_unique<GameDefineData>();
    GameDefine->Init();
}

void GameData::Reset() { GameDefine.reset(); }

}  // namespace layer

LAYER_MODULE("system/Data/GameData", nullptr, &layer::GameData::Reset);
