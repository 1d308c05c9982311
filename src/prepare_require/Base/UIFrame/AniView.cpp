#include "prepare_require/Base/UIFrame/AniView.h"

#include <algorithm>

#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

namespace {
bool Holds(const Tavu::GameObject* holder, const Tavu::GameObject* obj) {
    for (const Tavu::GameObject* g = obj; g; g = g->parent())
        if (g == holder) return true;
    return false;
}
}  // namespace

// ---------------------------------------------------------------------------
// Instances

AniView::Instance* AniView::Find(const Tavu::GameObject* obj) {
    if (!obj) return nullptr;
    for (auto& rec : instances_)
        if (rec.object.raw() == obj && rec.object) return &rec;
    return nullptr;
}

AniView::Instance* AniView::Current() {
    for (auto& rec : instances_)
        if (IsCurrent(rec)) return &rec;
    return nullptr;
}

const AniView::Instance* AniView::Concerned() const {
    // The instance whose envoy delivers the event, or the one inside the
    // delivering object (a dialog in the frame hears the frame's clips).
    if (Tavu::ViewEnvoy* reporter = Tavu::ViewEnvoy::Reporting()) {
        if (const Tavu::GameObject* g = reporter->gameObject()) {
            for (auto& rec : instances_)
                if (rec.object && rec.object.get() == g) return &rec;
            for (auto& rec : instances_)
                if (rec.object && Holds(g, rec.object.get())) return &rec;
        }
    }
    for (auto& rec : instances_)
        if (IsCurrent(rec)) return &rec;
    return nullptr;
}

BgSettingsInfo AniView::DimmerSettings(bool isOpen, bool needBg) {
    BgSettingsInfo s;
    s.needBg = needBg;
    s.target = transform.get();
    s.parent = transform ? transform->parent() : nullptr;
    Tavu::ViewEnvoy* envoy = LiveEnvoy();
    const double speed = AniSpeed > 0 ? AniSpeed : 1;
    s.seconds = envoy ? envoy->GetDefaultOpenCloseAni(isOpen) / speed : 0;
    s.alpha = BgAlpha;
    return s;
}

bool AniView::IsCurrentInstanceEvent() const {
    const Instance* rec = Concerned();
    return !rec || IsCurrent(*rec);
}

Tavu::Ref<Tavu::GameObject> AniView::EventObject() const {
    const Instance* rec = Concerned();
    return rec ? rec->object : sceneObject;
}

std::size_t AniView::InstanceCount() const {
    return static_cast<std::size_t>(
        std::count_if(instances_.begin(), instances_.end(), [](const Instance& r) { return bool(r.object); }));
}

Tavu::Ref<Tavu::GameObject> AniView::InstanceHolding(const Tavu::GameObject* obj) const {
    for (auto& rec : instances_)
        if (rec.object && Holds(rec.object.get(), obj)) return rec.object;
    return {};
}

void AniView::Forget(const Tavu::GameObject* obj) {
    // Records of objects that went without a destroy report go too.
    std::erase_if(instances_, [obj](const Instance& r) { return r.object.raw() == obj || !r.object; });
}

void AniView::Retire(const Tavu::Ref<Tavu::GameObject>& earlier) {
    // The hooks of the earlier instance end here, before the new one's begin.
    struct Flag {
        bool& f;
        explicit Flag(bool& flag) : f(flag) { f = true; }
        ~Flag() { f = false; }
    } flag(retiring_);
    if (earlier && earlier->activeInHierarchy()) OnDisable();
    OnDestroy();
}

// ---------------------------------------------------------------------------
// Lifecycle

void AniView::Awake() {
    std::erase_if(instances_, [](const Instance& r) { return !r.object; });
    // The instance that was current until this binding still exists (it
    // closes): its hooks end before the new instance's begin.
    Tavu::Ref<Tavu::GameObject> earlier;
    for (auto& rec : instances_)
        if (!rec.retired && !IsCurrent(rec)) {
            rec.retired = true;
            earlier = rec.object;
        }
    if (earlier) Retire(earlier);
    if (sceneObject && !Find(sceneObject.get())) {
        Instance rec;
        rec.object = sceneObject;
        instances_.push_back(std::move(rec));
    }
    BaseView::Awake();
}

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
    Instance* rec = Current();
    if (rec && rec->cut) {
        AniStateValue cut = *rec->cut;
        rec->cut.reset();
        AniStatePreDisable.reset();
        if (cut == Opening)
            OnViewOpenAft(nullptr);
        else if (cut == Closing)
            OnViewCloseAft(nullptr);
    }
}

void AniView::OnDisable() {
    // A retired instance is replaced, not stopped: nothing is cut.
    if (retiring_) return;
    Tavu::ViewEnvoy* envoy = LiveEnvoy();
    if (!envoy || !envoy->HasAnimator() || AniState == Normal) return;
    if (Instance* rec = Current()) rec->cut = AniState;
    AniStatePreDisable = AniState;
    AniState = Normal;
}

void AniView::OnDestroy() {
    BaseView::OnDestroy();
    if (retiring_) return;
    destroyObj = {};
    AniStatePreDisable.reset();
}

void AniView::InstanceEnable(Tavu::ViewEnvoy& envoy) {
    Instance* rec = Find(envoy.gameObject());
    if (!rec) return;  // not awake yet
    if (IsCurrent(*rec)) {
        OnEnable();
        return;
    }
    // An earlier instance: its close, cut off by a disable, ends now and
    // destroys that instance alone.
    if (envoy.HasAnimator()) envoy.AniReset();
    bool finishClose = rec->cut == Closing;
    rec->cut.reset();
    if (finishClose) OnViewCloseAft(nullptr);
}

void AniView::InstanceDisable(Tavu::ViewEnvoy& envoy) {
    Instance* rec = Find(envoy.gameObject());
    if (!rec) return;
    if (IsCurrent(*rec)) {
        OnDisable();
        return;
    }
    if (envoy.HasAnimator() && rec->closing) rec->cut = Closing;
}

void AniView::InstanceDestroy(Tavu::ViewEnvoy& envoy) {
    Tavu::GameObject* g = envoy.gameObject();
    Instance* rec = Find(g);
    if (!rec) return;
    if (!IsCurrent(*rec)) {
        Forget(g);
        return;
    }
    bool wasShown = ViewState == Show;
    OnDestroy();
    Forget(g);
    OnInstanceGone(wasShown);
}

// ---------------------------------------------------------------------------
// Opening, closing and the envoy's reports

void AniView::OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) {
    BaseView::OpenViewOwn(path, parent, args);
    PlayViewAni(true);
}

void AniView::CloseViewOwn(const ViewArgs& args) {
    EndRequests();
    if (Tavu::QZ::IsNull(sceneObject)) {
        LogWarning("View 已经被销毁了；如果是关闭编辑器，请忽略。", ClassName());
        return;
    }
    OnHideView(args);
    ViewState = Hide;
    PlayViewAni(false);
}

void AniView::OnViewOpenPre(Tavu::ClipArg) {
    if (!IsCurrentInstanceEvent()) return;
    AniState = Opening;
    OnPreOpen();
}

void AniView::OnViewOpenAft(Tavu::ClipArg) {
    Instance* rec = Concerned();
    if (rec) rec->cut.reset();
    if (rec && !IsCurrent(*rec)) return;
    AniState = Normal;
    OnAftOpen();
}

void AniView::OnViewClosePre(Tavu::ClipArg) {
    Instance* rec = Concerned();
    if (rec) rec->closing = true;
    if (rec && !IsCurrent(*rec)) return;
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

void AniView::OnViewCloseAftOwn(Tavu::ClipArg) {
    // Only the end of the current instance's close finishes the view; the end
    // of an earlier instance's close destroys that instance alone.
    Instance* rec = Concerned();
    Tavu::Ref<Tavu::GameObject> ended = rec ? rec->object : sceneObject;
    if (rec) rec->cut.reset();
    if (!rec || IsCurrent(*rec)) {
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

LAYER_MODULE("prepare_require/Base/UIFrame/AniView", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
