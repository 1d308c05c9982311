/*
 * Shows a short text that closes itself after a delay, and acts as the message layer's tip handler
 * while the module is loaded. Opening over a shown toast closes that one and carries on with a
 * fresh instance. OnOpenDialog then fills the text, plays the sound if wanted and schedules
 * CloseByTimer; both closing and destruction cancel that timer.
 */
#include "system/CommonView/UITipsDialog.h"

#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/Single.h"
#include "prepare_require/ModuleLoader.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer {

UITipsDialog::UITipsDialog() {
    prefabPath = std::string(kPrefab);
    aniType = 0;
    isBg = false;
    isBlock = false;
}

void UITipsDialog::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("Text", Text); }

void UITipsDialog::OpenDialog(std::string text, std::optional<double> seconds, std::optional<bool> errorFlag) {
    OpenDialog(ViewArgs::Of(Args{std::move(text), seconds, errorFlag}));
}

void UITipsDialog::OpenDialog(const ViewArgs& args) {
    // A missing dialogId is taken to mean that no toast is shown, so this instance can open
    // directly.
    if (!dialogId) {
        DialogBaseCore::OpenDialog(args);
        return;
    }
    // The shown toast goes first. Its instance is forgotten with its prefab
    // instance, so the new toast opens on the class's fresh instance, which
    // the new prefab instance binds.
    CloseDialog();
    UITipsDialog* fresh = GetIns<UITipsDialog>();
    // The open goes to fresh and not to this object, which has just been closed. The qualified
    // name calls the base version directly, so this override is not entered again.
    fresh->DialogBaseCore::OpenDialog(args);
}

void UITipsDialog::OnOpenDialog(const ViewArgs& args) {
    const Args* a = args.As<Args>();
    // Stands in when no Args came: default text, TIP_SHOW_TIME and the error sound.
    Args none;
    if (!a) a = &none;
    double seconds = a->seconds.value_or(TIP_SHOW_TIME);
    Tavu::QZ::SetText(Text.get(), a->text);
    if (a->errorSound.value_or(true)) Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kErrorSound));
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->AddScheduleOnce(ScheduleUtil::Callback::Bind<&UITipsDialog::CloseByTimer>(this), seconds);
}

// A toast closed before its time must not leave a timer behind that would call CloseDialog later.
void UITipsDialog::OnCloseDialog(const ViewArgs&) {
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->RemoveScheduleDelay(ScheduleUtil::Callback::Bind<&UITipsDialog::CloseByTimer>(this));
}

void UITipsDialog::CloseByTimer() { CloseDialog(); }

void UITipsDialog::OnDestroy() {
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->RemoveScheduleDelay(ScheduleUtil::Callback::Bind<&UITipsDialog::CloseByTimer>(this));
    Forget();
}

LAYER_REGISTER_CLASS(UITipsDialog);

namespace {
// How the message layer shows a failed reply.
void TipFromMessages(const std::string& text, std::optional<double> seconds, bool error) {
    GetIns<UITipsDialog>()->OpenDialog(text, seconds, error);
}
void Load() { MessageMgr::SetTipHandler(&TipFromMessages); }
void Unload() {
    // Cleared only while it is still this module's function, so a handler set by other code in the
    // meantime stays.
    if (MessageMgr::GetTipHandler() == &TipFromMessages) MessageMgr::SetTipHandler(nullptr);
}
}  // namespace
LAYER_MODULE("system/CommonView/UITipsDialog", &Load, &Unload);

}  // namespace layer
