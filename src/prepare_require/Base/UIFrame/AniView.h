// A view whose opening and closing its view envoy animates. The envoy
// reports each animation's start and end; clicks wrapped by the view's
// InteractEventPacker count only while the view is shown and not animating.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/BaseView.h"
#include "prepare_require/Base/UIFrame/DimmerClient.h"

namespace layer {

class AniView : public BaseView, public Tavu::ViewClipReceiver {
public:
    // Values of AniState.
    enum AniStateValue { Normal = 10, Opening = 11, Closing = 12 };

    AniStateValue AniState = Normal;
    // The animation state cut off by the last disable of the current instance.
    std::optional<AniStateValue> AniStatePreDisable;
    // The scene object whose close animation has started last.
    Tavu::Ref<Tavu::GameObject> destroyObj;

    // The lifecycle hooks see one instance at a time: the current one (the
    // instance sceneObject names). When a new instance binds while the
    // earlier one still exists (a view opened again during its close), the
    // earlier one is retired first: OnDisable (when it was active) and
    // OnDestroy run for it then, and its own later enable, disable and
    // destroy never reach these hooks. So whatever a view registers in
    // Awake/OnEnable and removes in OnDisable/OnDestroy is live exactly once.
    // (During that retirement sceneObject and the outlets already name the
    // new instance: the hooks remove registrations, not touch the layout.)
    // A subclass calls the base hook first.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The host's lifecycle callbacks of one instance, routed by instance.
    [[nodiscard]] bool RoutesInstances() const final { return true; }
    void InstanceEnable(Tavu::ViewEnvoy& envoy) final;
    void InstanceDisable(Tavu::ViewEnvoy& envoy) final;
    void InstanceDestroy(Tavu::ViewEnvoy& envoy) final;

    // Envoy reports (the close end goes through a replaced operation). Each
    // is about the instance whose envoy (or frame) delivers it; one about an
    // earlier instance touches no state and runs no hook, and the end of its
    // close destroys that instance alone.
    void OnViewOpenPre(Tavu::ClipArg arg) override;
    void OnViewOpenAft(Tavu::ClipArg arg) override;
    void OnViewClosePre(Tavu::ClipArg arg) override;
    void OnViewCloseAft(Tavu::ClipArg arg) final;
    virtual void OnViewCloseAftOwn(Tavu::ClipArg arg);

    [[nodiscard]] bool CanViewOpen() const override { return ViewState == Empty || ViewState == Hide; }
    [[nodiscard]] bool CanViewClose() const override { return ViewState == Show; }

    // Whether a wrapped click reaches its handler now.
    [[nodiscard]] virtual bool CanInteract() const { return ViewState == Show && AniState == Normal; }

    // Told of each wrapped call that did nothing because the view could not
    // interact, while that view still stands: for a caller that says why an
    // input did nothing (the headless runner). None by default.
    static inline void (*onInteractRefused)(const AniView& view) = nullptr;

    // Wraps a click handler: the result does nothing (and gives nothing)
    // unless the view can interact; else it calls the handler with the
    // arguments bound here, then its own, and gives the handler's result.
    template <typename Handler, typename... Bound>
    [[nodiscard]] auto InteractEventPacker(Handler handler, Bound... bound) {
        return [this, handler = std::move(handler), bound...](auto&&... args) {
            using R = std::invoke_result_t<const Handler&, const Bound&..., decltype(args)...>;
            if (!CanInteract()) {
                if (onInteractRefused) onInteractRefused(*this);
                if constexpr (std::is_void_v<R>) return;
                else return std::optional<R>{};
            }
            if constexpr (std::is_void_v<R>) {
                std::invoke(handler, bound..., std::forward<decltype(args)>(args)...);
            } else {
                return std::optional<R>{std::invoke(handler, bound..., std::forward<decltype(args)>(args)...)};
            }
        };
    }

    // Plays the default (or named) open or close clip on the envoy at AniSpeed.
    virtual void PlayViewAni(bool isOpen, std::string_view clip = {}, Tavu::ClipArg arg = nullptr);

    // Hooks at the animations' starts and ends.
    virtual void OnPreOpen() {}
    virtual void OnAftOpen() {}
    virtual void OnPreClose() {}
    virtual void OnAftClose() {}

    void OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) override;
    void CloseViewOwn(const ViewArgs& args) override;

    // The envoy while the instance it came with exists.
    [[nodiscard]] Tavu::ViewEnvoy* LiveEnvoy() const { return sceneObject ? Envoy : nullptr; }

    // The dimmer's settings for an opening or closing of this view: just below it, fading
    // over its default clip at AniSpeed, to BgAlpha.
    [[nodiscard]] BgSettingsInfo DimmerSettings(bool isOpen, bool needBg);

    // Whether the report or lifecycle callback being delivered is about the
    // current instance (true outside any delivery), and that instance's object.
    [[nodiscard]] bool IsCurrentInstanceEvent() const;
    [[nodiscard]] Tavu::Ref<Tavu::GameObject> EventObject() const;
    // Prefab instances of this view that still exist, oldest first.
    [[nodiscard]] std::size_t InstanceCount() const;

protected:
    // The current instance was destroyed (not replaced by a newer one);
    // wasShown: the view was Show until then.
    virtual void OnInstanceGone(bool /*wasShown*/) {}
    // True while the hooks of an instance replaced by a newer one end.
    [[nodiscard]] bool Retiring() const { return retiring_; }
    // The scene object of this view's instance that is obj or holds it.
    [[nodiscard]] Tavu::Ref<Tavu::GameObject> InstanceHolding(const Tavu::GameObject* obj) const;

private:
    // One prefab instance: whether its close has started, the animation a
    // disable cut off, and whether a newer instance has taken over.
    struct Instance {
        Tavu::Ref<Tavu::GameObject> object;
        bool closing = false;
        std::optional<AniStateValue> cut;
        bool retired = false;  // its hooks have ended: a newer instance took over
    };
    Instance* Find(const Tavu::GameObject* obj);
    Instance* Current();
    [[nodiscard]] const Instance* Concerned() const;
    Instance* Concerned() { return const_cast<Instance*>(std::as_const(*this).Concerned()); }
    [[nodiscard]] bool IsCurrent(const Instance& rec) const { return SameObject(rec.object, sceneObject); }
    void Forget(const Tavu::GameObject* obj);
    void Retire(const Tavu::Ref<Tavu::GameObject>& earlier);

    std::vector<Instance> instances_;
    bool retiring_ = false;
};

}  // namespace layer
