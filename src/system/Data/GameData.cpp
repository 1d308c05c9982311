#include "system/Data/GameData.h"

#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/MessageMgr.h"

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

// A reply's change block that no view and no late handler took still reaches
// the player state: the message layer calls this for it.
namespace {
void ApplyUnheardChangeBlock(const Veltara::ChangeData& block) {
    if (!layer::GameData::Player) {
        layer::LogError("GameData: change block with no player state, not applied");
        return;
    }
    layer::GameData::Player->ChangeData(&block);
}
void LoadGameData() { layer::MessageMgr::SetChangeBlockHandler(&ApplyUnheardChangeBlock); }
void UnloadGameData() {
    layer::MessageMgr::SetChangeBlockHandler(nullptr);
    layer::GameData::Reset();
}
}  // namespace

LAYER_MODULE("system/Data/GameData", &LoadGameData, &UnloadGameData);
