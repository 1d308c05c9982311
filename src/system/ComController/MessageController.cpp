/*
 * Handles the replies that bring a player into the game, and puts configured texts on screen. The
 * enter and town handlers write their data into the player state before they push a scene, so the
 * scene finds the state filled when it loads. The town handler also asks JumpController whether
 * its reply is still wanted. Apart from Init, the module's load step connects Message to
 * VeltaraTool, so lock messages go through the same table lookup, text filling and choice of
 * display.
 */
#include "system/ComController/MessageController.h"

#include "cfg_msg/message.pb.h"
#include "client/login.pb.h"
#include "client/town.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/Single.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/JumpController.h"
#include "system/CommonView/UIMessageChoose.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Data/GameData.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/VeltaraTool.h"

namespace layer {

namespace {

// Gives a borrowed pointer, with GameData keeping ownership. The null case is logged here under
// the caller's name, so callers only need to return.
PlayerData* Player(std::string_view caller) {
    PlayerData* player = GameData::Player.get();
    if (!player) LogError(std::string(caller) + ": no player state");
    return player;
}

// How the game rules show the lock message of a function.
void LockMessage(std::int32_t messageId, const std::string& argument) {
    // Both actions are left empty, and the single argument fills the first "%s" of the row's text.
    MessageController::Message(messageId, {}, {}, {Value(argument)});
}

void Load() { VeltaraTool::SetLockMessageHandler(&LockMessage); }
// Clears the pointer so that VeltaraTool does not keep calling into an unloaded module.
void Unload() { VeltaraTool::SetLockMessageHandler(nullptr); }

}  // namespace

void MessageController::Init() {
    MessageMgr::Register(Enum::Opcode::G2C_GetEnterData, MessageMgr::Handler<&MessageController::GetEnterDataCB>());
    MessageMgr::Register(Enum::Opcode::G2C_GetTownData, MessageMgr::Handler<&MessageController::GetTownDataCB>());
    MessageMgr::Register(Enum::Opcode::G2C_GuideRecord, MessageMgr::Handler<&MessageController::GuideRecordCB>());
}

void MessageController::GetEnterDataCB(const Veltara::G2C_GetEnterData& msg) {
    Log("G2C_GetEnterData");
    // The clock is synchronised first because LastLoginTime below is read from it; this happens
    // even when there is no player.
    TimeUtil::SyncServerTime(msg.servertimestamp());
    PlayerData* player = Player("MessageController.GetEnterDataCB");
    if (!player) return;
    player->LastLoginTime = TimeUtil::GetServerSecond();
    player->ApplyEnterData(msg);
    // The lobby loads after this handler has returned.
    Tavu::SceneUtil::PushScene(kLobbyScene);
    player->PutInfoMaxNumRefresh();
}

void MessageController::GetTownDataCB(const Veltara::G2C_GetTownData& msg) {
    Log("G2C_GetTownData");
    PlayerData* player = Player("MessageController.GetTownDataCB");
    if (!player) return;
    // A protobuf accessor returns a default message for an absent field, so presence is passed on
    // as a null pointer to keep "not sent" apart from "sent but empty".
    player->UpdateTownData(msg.has_town() ? &msg.town() : nullptr);
    player->UpdateShopData(msg.has_shop() ? &msg.shop() : nullptr);
    // The data is kept either way; the town comes only for the jump that is
    // still the player's latest.
    if (!JumpController::TownJumpAnswered()) {
        LogWarning("MessageController.GetTownDataCB: the jump that asked for the town was replaced; the town is not entered");
        return;
    }
    Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kDoorSound));
    Tavu::SceneUtil::PushScene(kTownScene);
}

void MessageController::GuideRecordCB(const Veltara::G2C_GuideRecord& msg) {
    if (PlayerData* player = Player("MessageController.GuideRecordCB")) player->GuideID = msg.guideid();
}

std::string MessageController::FillText(std::string_view text, const Values& args) {
    std::string out;
    out.reserve(text.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With one argument "Ann", "%s met %s" becomes "Ann met %s". The size test keeps a "%" at
        // the very end from reading past the text, and arguments left over are ignored.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && next < args.size()) {
            // Inserted text is not scanned again, so a "%s" inside an argument stays literal. The
            // extra step below passes the "s"; the loop itself passes the "%".
            out += args[next++].ToText();
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

void MessageController::Message(std::int64_t id, std::function<void()> confirm, std::function<void()> cancel,
                                const Values& args) {
    const cfg_gen::message_row* row = _cfg.get_message(id);
    // An unknown id shows nothing, and neither action is run.
    if (!row) return;
    const std::string text = FillText(row->desc(), args);
    switch (row->type()) {
        case 1:
        case 4:
            // A tip offers no choice, so confirm and cancel are dropped unused for types 1 and 4.
            GetIns<UITipsDialog>()->OpenDialog(text, static_cast<double>(row->time()), row->type() == 4);
            return;
        case 2:
        case 3:
            if (!UIManager::Ins) {
                LogError("MessageController.Message: no UIManager for the choice box of message", id);
                return;
            }
            UIManager::Ins->OpenDialog<UIMessageChoose>(
                ViewArgs::Of(UIMessageChoose::Args{text, std::move(confirm), std::move(cancel)}));
            return;
        default:
            return;
    }
}

}  // namespace layer

LAYER_MODULE("system/ComController/MessageController", &layer::Load, &layer::Unload);
