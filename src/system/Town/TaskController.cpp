/*
 * Applies the change blocks of task replies to the player and, on the live path, tells listeners
 * what came of it. A live handler updates the player first and fires its event second, so
 * listeners already see the new state. For a finished task it also compares level and experience
 * around the update and hands out a function that can show the difference later. The late handlers
 * apply the same change block without firing an event.
 */
#include "system/Town/TaskController.h"

#include "client/task.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/vardump.h"
#include "system/CommonView/ECDTopWidgetDialog.h"
#include "system/Data/GameData.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {
PlayerData* Player(std::string_view who) {
    PlayerData* player = GameData::Player.get();
    if (!player) LogError(std::string(who) + ": no player state");
    return player;
}
}  // namespace

void TaskController::TaskAcceptCB(const Veltara::G2C_TaskAccept& msg) {
    Log("G2C_TaskAccept", tableToStr(msg));
    TaskAcceptLate(msg);
    TriggerMgr::Trigger(Enum::TriggerMgr::OnTaskAccept, {msg.cfgid()});
}

void TaskController::TaskAcceptLate(const Veltara::G2C_TaskAccept& msg) {
    PlayerData* player = Player("TaskController.TaskAcceptCB");
    if (player && msg.has_changedata()) player->ChangeData(&msg.changedata());
}

void TaskController::TaskAccomplishCB(const Veltara::G2C_TaskAccomplish& msg) {
    Log("G2C_TaskAccomplish", tableToStr(msg));
    PlayerData* player = Player("TaskController.TaskAccomplishCB");
    if (!player) return;
    // Copied before ChangeData, which alters the player in place; read afterwards, the old values
    // would be lost.
    const std::int64_t oldLevel = player->Level;
    const std::int64_t oldExp = player->Exp;
    DropData tally;
    if (msg.has_changedata()) player->ChangeData(&msg.changedata(), &tally);
    const std::int64_t newLevel = player->Level;
    const std::int64_t newExp = player->Exp;
    LevelUpOpener opener;
    // Either difference is enough: level 4 with 90 experience going to level 4 with 120 sets the
    // opener, and so does a level gain that leaves the experience number equal.
    if (newLevel != oldLevel || newExp != oldExp) {
        // The four numbers are captured by value because a listener may run its copy of the opener
        // long after this handler has returned.
        opener = [oldExp, oldLevel, newLevel, newExp](std::function<void()> continuation) {
            ECDTopWidgetDialog::Args args;
            args.preExp = oldExp;
            args.preLv = oldLevel;
            args.targetLv = newLevel;
            args.aftExp = newExp;
            if (continuation) args.OnDisappearCallback = [continuation = std::move(continuation)](Object*) { continuation(); };
            if (UIManager::Ins) UIManager::Ins->OpenDialog<ECDTopWidgetDialog>(ViewArgs::Of(std::move(args)));
        };
    }
    // Both live for the delivery: a listener copies what it keeps.
    TriggerMgr::Trigger(Enum::TriggerMgr::OnTaskAccomplish,
                        {msg.taskid(), Value::Object(&tally, "TaskController.GainTally"),
                         opener ? Value::Object(&opener, "TaskController.LevelUpOpener") : Value()});
}

// Takes no tally, since no event is fired here that would carry it.
void TaskController::TaskAccomplishLate(const Veltara::G2C_TaskAccomplish& msg) {
    PlayerData* player = Player("TaskController.TaskAccomplishCB");
    if (player && msg.has_changedata()) player->ChangeData(&msg.changedata());
}

void TaskController::Load() {
    MessageMgr::SetLateHandler<&TaskController::TaskAcceptLate>(Enum::Opcode::G2C_TaskAccept);
    MessageMgr::SetLateHandler<&TaskController::TaskAccomplishLate>(Enum::Opcode::G2C_TaskAccomplish);
}

void TaskController::Unload() {
    // An empty callback takes the place of the late handler set in Load.
    MessageMgr::SetLateHandler(Enum::Opcode::G2C_TaskAccept, MessageMgr::Callback());
    MessageMgr::SetLateHandler(Enum::Opcode::G2C_TaskAccomplish, MessageMgr::Callback());
}

}  // namespace layer

LAYER_MODULE("system/Town/TaskController", &layer::TaskController::Load, &layer::TaskController::Unload);
