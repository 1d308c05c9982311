/*
 * Takes the draw reply, writes its changes into the player state and, if the asking window is
 * still waiting, hands it on for the reveal. LuckDrawCallback serves while the controller lives;
 * LuckDrawLate, set at module load, needs no instance and only applies the changes. Both go
 * through ApplyChange, so the state is brought up to date whether or not a reveal follows.
 */
#include "system/Draw/DrawController.h"

#include "client/draw.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Draw/DrawMainView.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/Opcode.h"

namespace layer {

namespace {
void ApplyChange(const Veltara::G2C_LuckDraw& msg, std::string_view who) {
    if (!GameData::Player) {
        LogError(std::string(who) + ": no player state");
        return;
    }
    if (msg.has_changedata()) GameData::Player->ChangeData(&msg.changedata());
}
}  // namespace

void DrawController::Awake() {
    // Registered before the window opens, so the handler is in place by the time a draw can be
    // sent.
    MessageMgr::Register<&DrawController::LuckDrawCallback>(Enum::Opcode::G2C_LuckDraw, this);
    if (UIManager::Ins)
        UIManager::Ins->OpenWindow<DrawMainView>();
    else
        LogError("DrawController.Awake: no UIManager to open the draw window");
}

void DrawController::OnDestroy() {
    if (UIManager::Ins) UIManager::Ins->CloseWindow();
    MessageMgr::Unregister<&DrawController::LuckDrawCallback>(Enum::Opcode::G2C_LuckDraw, this);
    Single::OnDestroy();
}

void DrawController::LuckDrawCallback(const Veltara::G2C_LuckDraw& msg) {
    // The changes go in before the reveal because DrawMainView::CallItemShow looks a result up
    // among the player's fairies to tell a fairy from an item.
    ApplyChange(msg, "DrawController.LuckDrawCallback");
    // Only the window that asked, still in the mode it asked from, reveals a draw.
    DrawMainView* window = DrawMainView::Ins;
    if (!window || window->ViewState != BaseView::Show ||
        !MessageMgr::Answers(window, static_cast<std::int64_t>(DrawMainView::state::Normal)) ||
        window->mode != DrawMainView::state::Normal)
        return;
    window->OnLuckDrawCallback(msg);
}

void DrawController::LuckDrawLate(const Veltara::G2C_LuckDraw& msg) { ApplyChange(msg, "DrawController.LuckDrawLate"); }

LAYER_REGISTER_CLASS(DrawController);

namespace {
void Load() { MessageMgr::SetLateHandler<&DrawController::LuckDrawLate>(Enum::Opcode::G2C_LuckDraw); }
// An empty callback takes the handler off again.
void Unload() { MessageMgr::SetLateHandler(Enum::Opcode::G2C_LuckDraw, MessageMgr::Callback()); }
}  // namespace
LAYER_MODULE("system/Draw/DrawController", &Load, &Unload);

}  // namespace layer
