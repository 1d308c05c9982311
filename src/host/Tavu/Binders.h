// The binder components: a prefab node that names a layer class gets one, and
// through it the bound object receives its fields and lifecycle callbacks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Tavu/AnimClip.h"
#include "host/Tavu/Bindable.h"
#include "host/Tavu/GameObject.h"

namespace hostres {
class Node;
}

namespace Tavu {

enum class BinderKind { ScriptEnvoy, ViewEnvoy, ScriptController };

// The object a class name resolves to: the class's Ins, or a new object that
// the binder keeps (owned) or that the layer keeps (not owned).
struct ResolvedObject {
    Bindable* object = nullptr;
    std::unique_ptr<Bindable> owned;
};
using ClassResolver = std::function<ResolvedObject(std::string_view className)>;

class ScriptEnvoy : public Component {
public:
    ScriptEnvoy(std::string className, BinderKind kind = BinderKind::ScriptEnvoy)
        : className_(std::move(className)), kind_(kind) {}
    ~ScriptEnvoy() override;

    // The bound layer object (ScriptObj of an envoy, CacheTable of a
    // controller); null once that object is gone.
    [[nodiscard]] Bindable* ScriptObj() const { return object_.get(); }
    [[nodiscard]] Bindable* CacheTable() const { return object_.get(); }
    [[nodiscard]] const std::string& className() const { return className_; }
    [[nodiscard]] BinderKind kind() const { return kind_; }

    // Tuning values of the prefab node, read by the bound class's declarations.
    std::map<std::string, std::string> tuning;

    // Methods of the bound object that clip events may call, by name, as the
    // bound class declared them.
    std::map<std::string, std::function<void()>, std::less<>> clipEvents;
    // Calls the named method; false (with an error record) when the bound
    // object declared none of that name.
    bool FireClipEvent(std::string_view method);

    void OnHostEnable() override;
    void OnHostDisable() override;
    void OnHostDestroy() override;

    // Resolves the class and sets the bound object's fields and outlets.
    // False (with an error record) when the class is unknown, or when it is
    // already being bound or woken further up the current call path (an
    // Awake or an outlet that binds its own class again would never end).
    bool Bind(const ClassResolver& resolver);
    // Awake, then OnEnable; Start is queued for the next frame. A node that
    // is inactive in the hierarchy when it is woken (a page under an inactive
    // parent of its prefab) stays bound but asleep: it gets Awake and
    // OnEnable when it first becomes active, and Start the frame after; one
    // destroyed before that gets none of its callbacks.
    void Wake();
    [[nodiscard]] bool WakePending() const { return wakePending_; }

private:
    std::string className_;
    BinderKind kind_;
    BoundRef<> object_;
    std::unique_ptr<Bindable> owned_;
    ViewEnvoy* envoySet_ = nullptr;  // what this binding put in the object's Envoy
    bool bound_ = false;
    bool awake_ = false;
    bool wakePending_ = false;
    bool enabled_ = false;  // OnEnable delivered and no OnDisable since

protected:
    // The first wake of an object that was asleep until now; true when it ran.
    bool WakeIfPending();
    // Records the enable or disable about to be delivered; false when the
    // object is not awake or already in that state, so none is delivered twice.
    bool SwitchEnabled(bool on);
};

// The layer object an envoy binds on a scene object, as T; none when the
// object is gone, has no envoy, or binds another class.
template <typename T>
[[nodiscard]] T* BoundOn(const GameObject* g) {
    auto* envoy = g ? g->GetComponent<ScriptEnvoy>() : nullptr;
    return envoy ? dynamic_cast<T*>(envoy->ScriptObj()) : nullptr;
}

// The layer objects bound on a node's children, in child order, each as T
// (none where a child binds no T); no node gives an empty list.
template <typename T>
[[nodiscard]] std::vector<BoundRef<T>> BoundOnChildren(const Transform* parent) {
    std::vector<BoundRef<T>> out;
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i) out.emplace_back(BoundOn<T>(parent->GetChild(i)->gameObject()));
    return out;
}

// Passed through a clip request unchanged and handed back with its start and
// end reports (the dimmer passes the background it animates).
using ClipArg = void*;

// What a view envoy reports to the object it binds.
class ViewClipReceiver {
public:
    virtual ~ViewClipReceiver() = default;
    virtual void OnViewOpenPre(ClipArg) {}
    virtual void OnViewOpenAft(ClipArg) {}
    virtual void OnViewClosePre(ClipArg) {}
    virtual void OnViewCloseAft(ClipArg) {}
    // Ends of the focus clips "LoseFocus" (close) and "RegainFocus" (open).
    virtual void LoseFocus() {}
    virtual void RegainFocus() {}

    // A receiver that keeps one layer object across prefab instances (a
    // window or dialog opened again while its earlier instance still closes)
    // takes the enable, disable and destroy of each instance from that
    // instance's envoy, to tell which instance they are about; any other
    // gets the binder's plain OnEnable, OnDisable and OnDestroy.
    [[nodiscard]] virtual bool RoutesInstances() const { return false; }
    virtual void InstanceEnable(ViewEnvoy&) {}
    virtual void InstanceDisable(ViewEnvoy&) {}
    virtual void InstanceDestroy(ViewEnvoy&) {}
};

// An envoy of an animated view. Every open or close request reports its
// start inside the call and its end from a later tick of the host (a clip
// lasts its length of frame time from the frame after the request, whatever
// phase asked for it); the focus clips report only their end, to LoseFocus
// and RegainFocus. Several clips may run at once. A new clip on a busy view:
// - an open or close request without argument while the view's own open or
//   close clip still runs ends that clip first, inside the call: its end
//   report comes before the new start, so the hooks keep their order (open
//   end before close start) and each request still gets one start and one end;
// - a request whose argument is set (the dimmer's backgrounds) replaces a
//   clip still running with the same argument, which then reports no end,
//   so a later show is never undone by the end of an earlier hide;
// - the focus clips neither end nor are ended by other clips.
// Deactivating an envoy with an animator, or destroying it, cancels its
// clips without their ends; a destroyed envoy plays nothing more. Reports
// and lifecycle callbacks are delivered with the envoy as Reporting().
class ViewEnvoy : public ScriptEnvoy {
public:
    static constexpr std::string_view kLoseFocusClip = "LoseFocus";
    static constexpr std::string_view kRegainFocusClip = "RegainFocus";

    explicit ViewEnvoy(std::string className);
    ~ViewEnvoy() override;

    double aniSpeed = 1;
    double bgAlpha = 0;
    // From the catalogue: the clips, the names of the default open and close
    // clips (a name without a clip is an empty animation), and whether the
    // view has an animator at all.
    ClipSet clips;
    std::string openClip = "open";
    std::string closeClip = "close";
    bool animator = false;

    void PlayOpenAni(double speed, std::string_view clip = {}, ClipArg arg = nullptr);
    void PlayCloseAni(double speed, std::string_view clip = {}, ClipArg arg = nullptr);
    // A named clip that is neither the view's open nor its close (a reward
    // show): it reports no start or end to the view, ends no other clip and is
    // ended by none; its events fire. Played again, it starts over.
    void PlayAni(std::string_view clip);
    // Whether any clip of the view, of any kind, is playing.
    [[nodiscard]] bool IsPlayingAni() const { return RunningClips() > 0; }
    // Lengths in seconds at normal rate; 0 for a clip the view does not have.
    [[nodiscard]] double GetDefaultOpenCloseAni(bool isOpen) const;
    [[nodiscard]] double GetAniLength(std::string_view clip) const;
    // Puts the animator back to its rest state.
    void AniReset() { ++resetCount; }
    // The animator reference: absent when the view has none.
    [[nodiscard]] bool HasAnimator() const { return animator; }

    // What the view asked, for tests and scenarios: the requests whose clips
    // still run, oldest first (a view that lives all session keeps none of
    // the clips that have ended).
    struct Request {
        std::string clip;
        bool isOpen;
        double speed;
        ClipArg arg;
    };
    std::vector<Request> requests;
    int resetCount = 0;
    [[nodiscard]] std::size_t RunningClips() const;

    // The envoy whose start or end report, or whose instance's enable,
    // disable or destroy, is being delivered, if any: a view that keeps one
    // layer object across instances tells by it which instance an event is about.
    [[nodiscard]] static ViewEnvoy* Reporting() { return reporting_; }

    void OnHostEnable() override;
    void OnHostDisable() override;
    void OnHostDestroy() override;

private:
    class Clip;
    void Play(bool isOpen, double speed, std::string_view clip, ClipArg arg);
    void Ended(Clip* clip);
    void CancelAll();
    void Sweep();
    void SyncRequests();
    [[nodiscard]] bool RoutesInstances() const;
    // True when the bound object took the callback itself (routed by instance).
    bool Route(const char* what, void (ViewClipReceiver::*call)(ViewEnvoy&));
    bool gone_ = false;
    void Report(const char* what, const std::function<void()>& call);
    std::vector<std::unique_ptr<Clip>> running_;
    static inline ViewEnvoy* reporting_ = nullptr;
};

using ScriptController = ScriptEnvoy;

// Handed to a bound class's DeclareOutlets: each declaration names a node of
// the instance (a child path) and the field that receives it. A node the
// prefab does not list is created, so a class needs no hand-built tree.
class OutletBinder {
public:
    OutletBinder(GameObject* root, ScriptEnvoy* envoy, const ClassResolver* resolver)
        : root_(root), envoy_(envoy), resolver_(resolver) {}

    void Node(std::string_view path, Ref<GameObject>& field);
    void Node(std::string_view path, Ref<Transform>& field);
    template <typename C>
    void Element(std::string_view path, Ref<C>& field) {
        GameObject* g = FindOrCreate(path);
        field = g->RefOf(g->GetOrAddComponent<C>());
    }
    // A child node bound to a layer class: its ScriptObj (or CacheTable).
    template <typename T>
    void Script(std::string_view path, T*& field, BinderKind kind = BinderKind::ScriptEnvoy) {
        field = dynamic_cast<T*>(BindChild(path, T::kClassName, kind));
    }
    // A method the prefab's clip events may call by name.
    void ClipEvent(std::string_view method, std::function<void()> fn);
    // Tuning values of the prefab, with the class's default when absent.
    void Value(std::string_view name, std::string& field);
    void Value(std::string_view name, double& field);
    void Value(std::string_view name, int& field);
    void Value(std::string_view name, bool& field);

    [[nodiscard]] GameObject* root() const { return root_; }

private:
    GameObject* FindOrCreate(std::string_view path);
    Bindable* BindChild(std::string_view path, std::string_view className, BinderKind kind);
    const std::string* Tuning(std::string_view name) const;

    GameObject* root_;
    ScriptEnvoy* envoy_;
    const ClassResolver* resolver_;
};

}  // namespace Tavu
