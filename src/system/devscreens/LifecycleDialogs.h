// Six developer dialogs that write, in the log, each framework hook as the
// framework calls it: three chain dialogs and three plain ones. The game
// neither registers nor opens them; a developer or a test registers their
// paths with a UI manager of its own to watch the order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"
#include "prepare_require/bind_log.h"

namespace layer {

// What an opener passes: the chain dialogs record the first value only, the
// plain ones all of them.
using LifecycleArgs = std::vector<std::string>;

// The one record format: "[lifecycle] CLASS HOOK frame N" and the labelled
// values after it.
class LifecycleLog {
public:
    static constexpr std::string_view kTag = "[lifecycle]";
    [[nodiscard]] static std::string Line(std::string_view cls, std::string_view hook, std::string_view values = {});
    // "args: a b" (all) or "args: a" (first only); "args: nil" without any.
    [[nodiscard]] static std::string ArgsText(const ViewArgs& args, bool firstOnly);
    [[nodiscard]] static std::string NameOrNil(const std::optional<std::string>& name);
};

// The hooks every test dialog records, over either base: the base's work
// first, then one error record.
template <typename Base>
class LifecycleHooks : public Base {
public:
    void Awake() override {
        Base::Awake();
        Record("Awake");
    }
    void OnDestroy() override {
        Base::OnDestroy();
        Record("OnDestroy");
    }
    void OnEnable() override {
        Base::OnEnable();
        Record("OnEnable");
    }
    void OnDisable() override {
        Base::OnDisable();
        Record("OnDisable");
    }

protected:
    void Record(std::string_view hook, std::string_view values = {}) {
        LogError(LifecycleLog::Line(this->ClassName(), hook, values));
    }
};

// The chain dialogs' hooks, shared by A, B and C: they name their neighbours.
class LifecycleChainDialog : public LifecycleHooks<ChainDialog> {
public:
    void OnShowView(const ViewArgs& args) override;
    void OnHideView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnAftOpen() override;
    void OnPreClose() override;
    void OnAftClose() override;
    void OnLoseFocus() override;
    void OnRegainFocus() override;

protected:
    [[nodiscard]] std::string Pre() const { return "preView: " + LifecycleLog::NameOrNil(PreViewTable); }
    [[nodiscard]] std::string Aft() const { return "aftView: " + LifecycleLog::NameOrNil(AftViewTable); }
};

class ChainDialogA : public LifecycleChainDialog {
    LAYER_CLASS(ChainDialogA)
public:
    static inline ChainDialogA* Ins = nullptr;
};

// Its button goes through the chain's click wrapper; it asks for its dimmer
// in every case (so the dimmer hides when it loses focus too) and plays the
// clip "abcdefg" for opening and closing alike.
class ChainDialogB : public LifecycleChainDialog {
    LAYER_CLASS(ChainDialogB)
public:
    static inline ChainDialogB* Ins = nullptr;
    static constexpr std::string_view kClip = "abcdefg";
    Tavu::Ref<Tavu::UIEventListener> button;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnBgClick() override;
    [[nodiscard]] BgSettingsInfo BgSettingsOwn(bool isOpen) override;
    void PlayViewAni(bool isOpen, std::string_view clip = {}, Tavu::ClipArg arg = nullptr) override;
};

// Plays the default open or close clip for focus changes too.
class ChainDialogC : public LifecycleChainDialog {
    LAYER_CLASS(ChainDialogC)
public:
    static inline ChainDialogC* Ins = nullptr;
    void OnBgClick() override;
    void PlayViewAni(bool isOpen, std::string_view clip = {}, Tavu::ClipArg arg = nullptr) override;
};

// The plain dialogs' hooks, shared by A, B and C.
class LifecycleNormalDialog : public LifecycleHooks<UIDialog> {
public:
    void OnShowView(const ViewArgs& args) override;
    void OnHideView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnAftOpen() override;
    void OnPreClose() override;
    void OnAftClose() override;
};

class NormalDialogA : public LifecycleNormalDialog {
    LAYER_CLASS(NormalDialogA)
public:
    static inline NormalDialogA* Ins = nullptr;
};
class NormalDialogB : public LifecycleNormalDialog {
    LAYER_CLASS(NormalDialogB)
public:
    static inline NormalDialogB* Ins = nullptr;
};
class NormalDialogC : public LifecycleNormalDialog {
    LAYER_CLASS(NormalDialogC)
public:
    static inline NormalDialogC* Ins = nullptr;
};

}  // namespace layer
