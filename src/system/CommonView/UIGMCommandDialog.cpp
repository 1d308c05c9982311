/*
 * Sends a typed gift code and applies the data changes that replies bring. The text goes from the
 * field to inputStr when editing ends, and from there into the request. While a console exists,
 * its registered members take the replies; the static late handlers, installed with the module, do
 * the data part when none is listening. All four handlers go through ApplyChange.
 */
#include "system/CommonView/UIGMCommandDialog.h"

#include "client/gift.pb.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/ErrorSign.h"

namespace layer {

namespace {
void ApplyChange(const Veltara::ChangeData* block) {
    // A null block means the reply carried no change. Without a player record the change is
    // dropped.
    if (block && GameData::Player) GameData::Player->ChangeData(block);
}
}  // namespace

UIGMCommandDialog::UIGMCommandDialog() { prefabPath = "prefabs/ui/common/popup/UIGMCommand"; }

void UIGMCommandDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_input", btn_input);
    b.Element("btn_send", btn_send);
    b.Element("input", input);
}

void UIGMCommandDialog::Awake() {
    DialogBaseCore::Awake();
    // Both registrations hold this, so OnDestroy must remove the same pairs or replies would reach
    // a destroyed console.
    MessageMgr::Register<&UIGMCommandDialog::GMCommandCB>(Enum::Opcode::G2C_GMCommand, this);
    MessageMgr::Register<&UIGMCommandDialog::GiftCB>(Enum::Opcode::G2C_Gift, this);
    // The code is a bearer secret: the field shows only its length outside.
    if (input) input->secret = true;
    if (btn_input)
        btn_input->OnClick([this](Tavu::UIEventListener*) {
            if (input) input->ActivateInputField();
        });
    // Updated when an edit ends, not at each key, so OnSend uses the last finished text.
    if (input) input->OnEndEdit([this](const std::string& text) { inputStr = text; });
    if (btn_send) btn_send->OnClick([this](Tavu::UIEventListener*) { OnSend(); });
}

void UIGMCommandDialog::OnDestroy() {
    MessageMgr::ScreenClosed(this);
    MessageMgr::Unregister<&UIGMCommandDialog::GMCommandCB>(Enum::Opcode::G2C_GMCommand, this);
    MessageMgr::Unregister<&UIGMCommandDialog::GiftCB>(Enum::Opcode::G2C_Gift, this);
    DialogBaseCore::OnDestroy();
}

void UIGMCommandDialog::OnSend() {
    if (inputStr.empty()) return;
    // Logs the length instead of the code, to keep the secret out of the log.
    Log("UIGMCommandDialog: sending a gift code of", static_cast<std::int64_t>(inputStr.size()), "bytes");
    Veltara::C2G_Gift gift;
    gift.set_code(inputStr);
    MessageMgr::SendOnce(Enum::Opcode::C2G_Gift, gift, {this});
}

void UIGMCommandDialog::GiftCB(const Veltara::G2C_Gift& reply) {
    // The presence test matters: for an unset message field, protobuf's getter returns a default
    // instance, which would pass for a real change.
    ApplyChange(reply.has_changedata() ? &reply.changedata() : nullptr);
    // Despite its name, this sign is used here as the notice after a gift reply.
    MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::cheating));
    CloseDialog();
}

void UIGMCommandDialog::GMCommandCB(const Veltara::G2C_GMCommand& reply) {
    // Unlike GiftCB, this shows no message and leaves the console open.
    ApplyChange(reply.has_changedata() ? &reply.changedata() : nullptr);
}

void UIGMCommandDialog::GiftLate(const Veltara::G2C_Gift& reply) {
    // Static, with no console to close, so it applies the data and nothing else.
    ApplyChange(reply.has_changedata() ? &reply.changedata() : nullptr);
}

void UIGMCommandDialog::GMCommandLate(const Veltara::G2C_GMCommand& reply) {
    ApplyChange(reply.has_changedata() ? &reply.changedata() : nullptr);
}

LAYER_REGISTER_CLASS(UIGMCommandDialog);

namespace {
void Load() {
    MessageMgr::SetLateHandler<&UIGMCommandDialog::GiftLate>(Enum::Opcode::G2C_Gift);
    MessageMgr::SetLateHandler<&UIGMCommandDialog::GMCommandLate>(Enum::Opcode::G2C_GMCommand);
}
void Unload() {
    // An empty callback replaces each handler, so none pointing into this module remains after
    // unloading.
    MessageMgr::SetLateHandler(Enum::Opcode::G2C_Gift, MessageMgr::Callback());
    MessageMgr::SetLateHandler(Enum::Opcode::G2C_GMCommand, MessageMgr::Callback());
}
}  // namespace
LAYER_MODULE("system/CommonView/UIGMCommandDialog", &Load, &Unload);

}  // namespace layer
