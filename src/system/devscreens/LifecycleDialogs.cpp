/*
 * Turns framework hooks into log records that share one line format. The hooks pass their name and
 * any labelled values to Record, which adds the class name and logs an error, while focus changes
 * and one dialog's background click build the same line but log a warning. Chain dialogs add their
 * neighbours: the previous view on the way in, the next view on the way out. Dialogs B and C also
 * change how the view animates.
 */
#include "system/devscreens/LifecycleDialogs.h"

#include "host/Engine.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

// For example, class ChainDialogA, hook Awake and frame 12 give "[lifecycle] ChainDialogA Awake
// frame 12"; without values no trailing space is added.
std::string LifecycleLog::Line(std::string_view cls, std::string_view hook, std::string_view values) {
    std::string line = std::string(kTag) + " " + std::string(cls) + " " + std::string(hook) + " frame " +
                       std::to_string(Tavu::Engine::FrameCount());
    if (!values.empty()) line += " " + std::string(values);
    return line;
}

std::string LifecycleLog::ArgsText(const ViewArgs& args, bool firstOnly) {
    // Null when the opener passed no arguments or passed another type; both read as "args: nil",
    // as does an empty list.
    const LifecycleArgs* values = args.As<LifecycleArgs>();
    if (!values || values->empty()) return "args: nil";
    std::string text = "args:";
    for (const std::string& v : *values) {
        text += " " + v;
        if (firstOnly) break;
    }
    return text;
}

std::string LifecycleLog::NameOrNil(const std::optional<std::string>& name) { return name ? *name : "nil"; }

// --- chain dialogs ---------------------------------------------------------

void LifecycleChainDialog::OnShowView(const ViewArgs& args) {
    Record("OnShowView", LifecycleLog::ArgsText(args, true) + " " + Pre());
}

void LifecycleChainDialog::OnHideView(const ViewArgs& args) {
    Record("OnHideView", LifecycleLog::ArgsText(args, true) + " " + Aft());
}

// These four only record and do not call the base hook, unlike Awake, OnDestroy, OnEnable and
// OnDisable in LifecycleHooks.
void LifecycleChainDialog::OnPreOpen() { Record("OnPreOpen", Pre()); }
void LifecycleChainDialog::OnAftOpen() { Record("OnAftOpen", Pre()); }
void LifecycleChainDialog::OnPreClose() { Record("OnPreClose", Aft()); }
void LifecycleChainDialog::OnAftClose() { Record("OnAftClose", Aft()); }

// Focus changes are warnings, so they stand out from the open and close run.
void LifecycleChainDialog::OnLoseFocus() { LogWarning(LifecycleLog::Line(ClassName(), "OnLoseFocus", Aft())); }
void LifecycleChainDialog::OnRegainFocus() { LogWarning(LifecycleLog::Line(ClassName(), "OnRegainFocus", Pre())); }

void ChainDialogB::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("button", button); }

void ChainDialogB::Awake() {
    LifecycleChainDialog::Awake();
    // The wrapped handler only logs a marker, so a missing "+++" after a tap shows that the click
    // did not get through.
    if (button) button->OnClick(InteractEventPacker([](Tavu::UIEventListener*) { LogInfo("+++"); }));
}

void ChainDialogB::OnBgClick() {
    // Recorded before the base handles the click, so this line comes ahead of any records that
    // handling causes. Both neighbours are given, parted by "||".
    Record("OnBgClick", Pre() + "||" + Aft());
    ChainDialog::OnBgClick();
}

// The settings are the same for opening and closing; isOpen changes only the word in the record.
// Without a transform, target and parent are null and the record names the parent "nil".
BgSettingsInfo ChainDialogB::BgSettingsOwn(bool isOpen) {
    BgSettingsInfo s;
    s.needBg = true;
    s.target = transform.get();
    s.parent = transform ? transform->parent() : nullptr;
    s.seconds = 1;
    s.alpha = BgAlpha;
    const Tavu::GameObject* parentObject = s.parent ? s.parent->gameObject() : nullptr;
    Record("BgSettings", std::string(isOpen ? "open" : "close") + " needBg: true parent: " +
                             (parentObject ? parentObject->name() : std::string("nil")) +
                             " seconds: 1 alpha: " + std::to_string(BgAlpha));
    return s;
}

// Ignores the clip the caller asked for and calls AniView directly, so the fixed clip plays
// whichever hook started the animation.
void ChainDialogB::PlayViewAni(bool isOpen, std::string_view, Tavu::ClipArg arg) {
    AniView::PlayViewAni(isOpen, kClip, std::move(arg));
}

void ChainDialogC::OnBgClick() {
    LogWarning(LifecycleLog::Line(ClassName(), "OnBgClick", Pre() + "||" + Aft()));
    ChainDialog::OnBgClick();
}

// Drops the caller's clip name and passes an empty one, leaving the choice to AniView; only the
// direction and the clip argument get through.
void ChainDialogC::PlayViewAni(bool isOpen, std::string_view, Tavu::ClipArg arg) {
    AniView::PlayViewAni(isOpen, {}, std::move(arg));
}

// --- plain dialogs ---------------------------------------------------------

void LifecycleNormalDialog::OnShowView(const ViewArgs& args) { Record("OnShowView", LifecycleLog::ArgsText(args, false)); }
// Passing false lists all the values, where the chain dialogs stop at the first.
void LifecycleNormalDialog::OnHideView(const ViewArgs& args) { Record("OnHideView", LifecycleLog::ArgsText(args, false)); }
void LifecycleNormalDialog::OnPreOpen() { Record("OnPreOpen"); }
void LifecycleNormalDialog::OnAftOpen() { Record("OnAftOpen"); }
void LifecycleNormalDialog::OnPreClose() { Record("OnPreClose"); }
void LifecycleNormalDialog::OnAftClose() { Record("OnAftClose"); }

LAYER_REGISTER_CLASS(ChainDialogA);
LAYER_REGISTER_CLASS(ChainDialogB);
LAYER_REGISTER_CLASS(ChainDialogC);
LAYER_REGISTER_CLASS(NormalDialogA);
LAYER_REGISTER_CLASS(NormalDialogB);
LAYER_REGISTER_CLASS(NormalDialogC);

}  // namespace layer
