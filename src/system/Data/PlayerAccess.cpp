/*
 * Keeps one player state for the program, built on first use; ResetPlayer replaces the whole
 * object, so references taken earlier become invalid.
 */
#include "system/Data/PlayerAccess.h"

#include <memory>

#include "system/Data/PlayerData.h"

namespace layer::gamedata {

namespace {
std::unique_ptr<PlayerData>& Slot() {
    static std::unique_ptr<PlayerData> player;
    return player;
}
}  // namespace

PlayerData& Player() {
    if (!Slot()) ResetPlayer();
    return *Slot();
}

void ResetPlayer() {
    Slot() = std::make_unique<PlayerData>();
    Slot()->Init();
}

}  // namespace layer::gamedata
