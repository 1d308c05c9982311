/*
 * Runs the login scene: it registers for two replies, opens the login window and starts the music.
 * The account reply fills the player state with identifiers and the token; the entry reply then
 * triggers the request for the enter data. Both handlers are bound to this object, so they are
 * registered and unregistered as a pair with its life.
 */
#include "system/Login/LoginController.h"

#include "client/login.pb.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Login/LoginView.h"
#include "util/tavu/MessageMgr.h"

namespace layer {

void LoginController::Awake() {
    // The one UI manager of the run; it keeps itself as UIManager::Ins.
    if (!UIManager::Ins) New<UIManager>();
    MessageMgr::Register<&LoginController::LoginCallback>(Enum::Opcode::A2C_Login, this);
    MessageMgr::Register<&LoginController::EnterCallback>(Enum::Opcode::L2C_Enter, this);
    UIManager::Ins->OpenWindow<LoginView>();
    Veltara::SoundManager::Instance().SwitchBgMusic(std::string(kMusic));
}

void LoginController::OnDestroy() {
    MessageMgr::Unregister<&LoginController::LoginCallback>(Enum::Opcode::A2C_Login, this);
    MessageMgr::Unregister<&LoginController::EnterCallback>(Enum::Opcode::L2C_Enter, this);
    // Checked because the manager may already be gone when the scene is torn down.
    if (UIManager::Ins) UIManager::Ins->CloseWindow();
    Single::OnDestroy();
}

void LoginController::LoginCallback(const Veltara::A2C_Login& msg) {
    // A new session: no reply of the one before will come.
    MessageMgr::ForgetRequests();
    PlayerData* player = GameData::Player.get();
    // Without a player state the reply is dropped after the log, but the old requests have been
    // forgotten by then.
    if (!player) {
        LogError("LoginController.LoginCallback: no player state");
        return;
    }
    player->UID = msg.playeruid();
    player->CenterID = msg.centerid();
    player->Regtime = msg.regtime();
    player->LoginPoint = msg.loginpoint();
    player->Token = msg.token();
}

// The reply's fields are not read; its arrival alone is the signal to go on.
void LoginController::EnterCallback(const Veltara::L2C_Enter&) {
    MessageMgr::Send(Enum::Opcode::C2G_GetEnterData, Veltara::C2G_GetEnterData());
}

LAYER_REGISTER_CLASS(LoginController);

LAYER_MODULE("system/Login/LoginController", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
