#include "prepare_require/Base/UIFrame/AniView.h"

#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

void AniView::OnEnable() {
    Tavu::ViewEnvoy* envoy = LiveEnvoy();
    if (!envoy) {
        LogError("envoy is null.", ClassName());
        return;
    }
    if (!envoy->HasAnimator()) return;
    envoy->AniReset();
    // A deactivated animator reports no end: the end cut off by the last
    // disable of this same instance runs now, once.
    if (AniStatePreDisable && SameObject(preDisableObj_, sceneObject)) {
        AniStateValue cut = *AniStatePreDisable;
        AniStatePreDisable.reset();
        preDisableObj_ = {};
        if (cut == Opening)
            OnViewOpenAft(nullptr);
        else if (cut == Closing)
            OnViewCloseAft(nullptr);
    }
}

void AniView::OnDisable() {
    if (IsEarlierInstance()) return;
    Tavu::ViewEnvoy* envoy = LiveEnvoy();
    if (!envoy || !envoy->HasAnimator() || AniState == Normal) return;
    AniStatePreDisable = AniState;
    preDisableObj_ = sceneObject;
    AniState = Normal;
}

void AniView::OnDestroy() {
    if (IsEarlierInstance()) return;
    BaseView::OnDestroy();
    destroyObj = {};
    AniStatePreDisable.reset();
    preDisableObj_ = {};
}

void AniView::OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) {
    BaseView::OpenViewOwn(path, parent, args);
    PlayViewAni(true);
}

void AniView::CloseViewOwn(const ViewArgs& args) {
    if (Tavu::QZ::IsNull(sceneObject)) {
        LogWarning("View 已经被销毁了；如果是关闭编辑器，请忽略。", ClassName());
        return;
    }
    OnHideView(args);
    ViewState = Hide;
    PlayViewAni(false);
}

void AniView::OnViewOpenPre(Tavu::ClipArg) {
    AniState = Opening;
    OnPreOpen();
}

void AniView::OnViewOpenAft(Tavu::ClipArg) {
    AniState = Normal;
    OnAftOpen();
}

void AniView::OnViewClosePre(Tavu::ClipArg) {
    destroyObj = sceneObject;
    AniState = Closing;
    OnPreClose();
}

void AniView::OnViewCloseAft(Tavu::ClipArg arg) {
    if (ViewOps* ops = ReplacedOps(); ops && ops->OnViewCloseAft) {
        auto fn = ops->OnViewCloseAft;  // a replacement may restore the original while it runs
        fn(*this, arg);
    } else {
        OnViewCloseAftOwn(arg);
    }
}

Tavu::Ref<Tavu::GameObject> AniView::EndedObject() const {
    Tavu::ViewEnvoy* reporter = Tavu::ViewEnvoy::Reporting();
    if (reporter && reporter->ScriptObj() == static_cast<const Tavu::Bindable*>(this) && reporter->gameObject())
        return reporter->gameObject()->SelfRef();
    return destroyObj;
}

void AniView::OnViewCloseAftOwn(Tavu::ClipArg) {
    // Only the end of the current instance's close finishes the view; the end
    // of an earlier instance's close destroys that instance alone.
    Tavu::Ref<Tavu::GameObject> ended = EndedObject();
    if (SameObject(ended, sceneObject)) {
        AniState = Normal;
        OnAftClose();
    }
    OpenCloseManner(false, MannerArgs{std::nullopt, nullptr, ended});
}

void AniView::PlayViewAni(bool isOpen, std::string_view clip, Tavu::ClipArg arg) {
    Tavu::ViewEnvoy* envoy = LiveEnvoy();
    if (!envoy) {
        LogError("envoy is null.", ClassName());
        return;
    }
    if (isOpen)
        envoy->PlayOpenAni(AniSpeed, clip, arg);
    else
        envoy->PlayCloseAni(AniSpeed, clip, arg);
}

namespace {
void Nothing() {}
}  // namespace
LAYER_MODULE("prepare_require/Base/UIFrame/AniView", &Nothing, &Nothing);

}  // namespace layer
