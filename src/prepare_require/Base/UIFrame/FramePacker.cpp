#include "prepare_require/Base/UIFrame/FramePacker.h"

#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

FramePacker::~FramePacker() {
    if (Ins == this) Ins = nullptr;
}

void FramePacker::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("downcontent", downcontent);
    b.Node("upContent", upContent);
}

std::string FramePacker::Pack(std::string_view dialogClass) {
    std::string cls(dialogClass);
    if (!wrapped_.empty() && wrapped_ != cls) {
        // One frame: a second dialog cannot be wrapped while one is.
        LogError("FramePacker: " + wrapped_ + " is in the frame; not wrapping " + cls);
        return cls;
    }
    if (wrapped_.empty()) {
        ViewOps& ops = ViewHooks::For(cls);
        saved.OpenView = ops.OpenView;
        saved.CloseView = ops.CloseView;
        saved.OpenCloseManner = ops.OpenCloseManner;
        saved.BgSettings = ops.BgSettings;
        ops.OpenView = [](BaseView& v, const std::optional<std::string>& path, Tavu::Transform* parent,
                          const ViewArgs& args) {
            if (Ins) Ins->FrameOpenView(v, path, parent, args);
        };
        ops.CloseView = [](BaseView& v, const ViewArgs& args) {
            if (Ins) Ins->FrameCloseView(v, args);
        };
        ops.OpenCloseManner = [](BaseView& v, bool isOpen, const MannerArgs& m) {
            if (Ins) Ins->FrameOpenCloseManner(v, isOpen, m);
        };
        ops.BgSettings = [](BaseView& v, bool isOpen) { return Ins ? Ins->FrameBgSettings(v, isOpen) : BgSettingsInfo{}; };
        wrapped_ = cls;
    }
    HostDialogIns = dynamic_cast<UIDialog*>(InsOfClass(cls));
    return cls;
}

void FramePacker::Restore() {
    if (wrapped_.empty()) return;
    ViewOps& ops = ViewHooks::For(wrapped_);
    ops.OpenView = std::move(saved.OpenView);
    ops.CloseView = std::move(saved.CloseView);
    ops.OpenCloseManner = std::move(saved.OpenCloseManner);
    ops.BgSettings = std::move(saved.BgSettings);
    saved = {};
    wrapped_.clear();
}

void FramePacker::FrameOpenView(BaseView& view, const std::optional<std::string>& path, Tavu::Transform* parent,
                                const ViewArgs& args) {
    auto* chain = dynamic_cast<ChainDialog*>(&view);
    if (chain && chain->loseFocus) {
        // Regaining focus in the frame plays nothing.
        chain->loseFocus = false;
        chain->OnRegainFocus();
        return;
    }
    view.BaseView::OpenViewOwn(path, parent, args);
    if (auto* framed = dynamic_cast<FramedDialog*>(&view); framed && framed->upComPath && upContent) {
        Tavu::GameObject* top = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(*framed->upComPath, upContent.get());
        if (top) {
            top->transform()->anchoredPosition = {0, 0};
            if (auto* envoy = top->GetComponent<Tavu::ViewEnvoy>()) framed->UpComponent = dynamic_cast<Object*>(envoy->ScriptObj());
        }
    }
    PlayViewAni(true);
    if (auto* dialog = dynamic_cast<UIDialog*>(&view)) dialog->CameraMoveFlag(true);
}

void FramePacker::FrameCloseView(BaseView& view, const ViewArgs& args) {
    auto* chain = dynamic_cast<ChainDialog*>(&view);
    if (chain && chain->AftViewTable && UIManager::Ins && UIManager::Ins->IsAlliance(chain->ClassName(), *chain->AftViewTable)) {
        chain->loseFocus = true;
        chain->PlayViewAni(false, ChainDialog::kLoseFocusClip);
        return;
    }
    if (chain) chain->loseFocus = false;
    if (Tavu::QZ::IsNull(sceneObject)) {
        LogWarning("View 已经被销毁了；如果是关闭编辑器，请忽略。", view.ClassName());
        return;
    }
    view.OnHideView(args);
    view.ViewState = Hide;
    PlayViewAni(false);
    if (auto* dialog = dynamic_cast<UIDialog*>(&view)) dialog->CameraMoveFlag(false);
}

void FramePacker::FrameOpenCloseManner(BaseView&, bool isOpen, const MannerArgs& manner) {
    if (!isOpen) {
        // The frame that holds the closed layout goes, with the dialog's
        // layout and the top component in it. The class gets its own
        // operations back only when that frame is the current one: the end
        // of an earlier frame's close (the dialog opened again meanwhile)
        // leaves the new frame and the wrap alone.
        Tavu::Ref<Tavu::GameObject> frame = manner.object ? InstanceHolding(manner.object.get()) : sceneObject;
        if (!frame && !manner.object) return;
        bool current = !frame || SameObject(frame, sceneObject);
        Tavu::QZ::Destroy(frame ? frame : sceneObject);
        if (current) Restore();
        return;
    }
    if (!Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kFramePath, manner.parent)) return;
    if (!manner.path) {
        LogError("view path == nil");
        return;
    }
    Tavu::GameObject* inner = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(*manner.path, downcontent.get());
    if (inner) inner->transform()->anchoredPosition = {0, 0};
}

BgSettingsInfo FramePacker::FrameBgSettings(BaseView& view, bool isOpen) {
    BgSettingsInfo s;
    if (saved.BgSettings)
        s = saved.BgSettings(view, isOpen);
    else if (auto* chain = dynamic_cast<ChainDialog*>(&view))
        s = chain->BgSettingsOwn(isOpen);
    if (!s.needBg.value_or(false)) return s;
    s.target = transform.get();
    s.parent = transform ? transform->parent() : nullptr;
    Tavu::ViewEnvoy* envoy = LiveEnvoy();
    double speed = AniSpeed > 0 ? AniSpeed : 1;
    s.seconds = envoy ? envoy->GetDefaultOpenCloseAni(isOpen) / speed : 0;
    return s;
}

// The dialog tells by the reporting frame which of its instances a report is
// about; the frame's own state follows its current instance only.
void FramePacker::OnViewOpenPre(Tavu::ClipArg arg) {
    if (IsCurrentInstanceEvent()) AniState = Opening;
    if (HostDialogIns) HostDialogIns->OnViewOpenPre(arg);
}

void FramePacker::OnViewOpenAft(Tavu::ClipArg arg) {
    if (IsCurrentInstanceEvent()) AniState = Normal;
    if (HostDialogIns) HostDialogIns->OnViewOpenAft(arg);
}

void FramePacker::OnViewClosePre(Tavu::ClipArg arg) {
    if (IsCurrentInstanceEvent()) AniState = Closing;
    if (HostDialogIns) HostDialogIns->OnViewClosePre(arg);
}

void FramePacker::OnViewCloseAftOwn(Tavu::ClipArg arg) {
    Tavu::Ref<Tavu::GameObject> ended = EventObject();
    if (IsCurrentInstanceEvent()) AniState = Normal;
    if (HostDialogIns) HostDialogIns->OnViewCloseAft(arg);
    // The frame whose close ended goes also when the dialog's end did not
    // take it (its class no longer wrapped after a clear of the chain).
    if (ended && !SameObject(ended, sceneObject)) Tavu::QZ::Destroy(ended);
}

LAYER_REGISTER_CLASS(FramePacker);

LAYER_MODULE("prepare_require/Base/UIFrame/FramePacker", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
