// A view whose opening and closing its view envoy animates. The envoy
// reports each animation's start and end; clicks wrapped by the view's
// InteractEventPacker count only while the view is shown and not animating.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/BaseView.h"

namespace layer {

class AniView : public BaseView, public Tavu::ViewClipReceiver {
public:
    // Values of AniState.
    enum AniStateValue { Normal = 10, Opening = 11, Closing = 12 };

    AniStateValue AniState = Normal;
    // The animation state cut off by the last disable, and the instance it belongs to.
    std::optional<AniStateValue> AniStatePreDisable;
    // The scene object whose close animation has started.
    Tavu::Ref<Tavu::GameObject> destroyObj;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Envoy reports (the close end goes through a replaced operation).
    void OnViewOpenPre(Tavu::ClipArg arg) override;
    void OnViewOpenAft(Tavu::ClipArg arg) override;
    void OnViewClosePre(Tavu::ClipArg arg) override;
    void OnViewCloseAft(Tavu::ClipArg arg) final;
    virtual void OnViewCloseAftOwn(Tavu::ClipArg arg);

    [[nodiscard]] bool CanViewOpen() const override { return ViewState == Empty || ViewState == Hide; }
    [[nodiscard]] bool CanViewClose() const override { return ViewState == Show; }

    // Whether a wrapped click reaches its handler now.
    [[nodiscard]] virtual bool CanInteract() const { return ViewState == Show && AniState == Normal; }

    // Wraps a click handler: the result does nothing (and gives nothing)
    // unless the view can interact; else it calls the handler with the
    // arguments bound here, then its own, and gives the handler's result.
    template <typename Handler, typename... Bound>
    [[nodiscard]] auto InteractEventPacker(Handler handler, Bound... bound) {
        return [this, handler = std::move(handler), bound...](auto&&... args) {
            using R = std::invoke_result_t<const Handler&, const Bound&..., decltype(args)...>;
            if constexpr (std::is_void_v<R>) {
                if (CanInteract()) std::invoke(handler, bound..., std::forward<decltype(args)>(args)...);
            } else {
                if (!CanInteract()) return std::optional<R>{};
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

    // The object whose close has just ended: the one whose own envoy reports
    // it, else the one whose close started last.
    [[nodiscard]] Tavu::Ref<Tavu::GameObject> EndedObject() const;

protected:
    // An earlier instance of a view opened again: its own events are ignored.
    [[nodiscard]] bool IsEarlierInstance() const { return destroyObj && !SameObject(destroyObj, sceneObject); }

private:
    Tavu::Ref<Tavu::GameObject> preDisableObj_;
};

}  // namespace layer
