// The interface layer over the cultivation scene's pots: one overlay per
// groove of the page on screen, made when the page is built (before the old
// page's go) and kept over its pot every frame while the layer is shown. The
// scene opens it under the cultivation window when it wakes and closes it
// when it goes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Base/UIFrame/BaseView.h"
#include "system/Potting/PottingSeams.h"

namespace layer {

class PotUI;

class PotsUIView : public BaseView, public PotsUIViewFace {
    LAYER_CLASS(PotsUIView)
public:
    static inline PotsUIView* Ins = nullptr;

    // The one instance, made when the module loads.
    PotsUIView();
    ~PotsUIView() override;
    PotsUIView(const PotsUIView&) = delete;
    PotsUIView& operator=(const PotsUIView&) = delete;

    // page -> position in the page -> the overlay's scene object.
    std::map<std::int32_t, std::map<std::int32_t, Tavu::Ref<Tavu::GameObject>>> PotUIDic;

    void OpenOverlays(Tavu::Transform* parent) override;
    void CloseOverlays() override;
    void StartSwitchTab(std::optional<std::int32_t> from, std::int32_t to) override;
    void EndSwitchTab(std::optional<std::int32_t> from, std::int32_t to) override;
    void OnModeChange(std::optional<int> from, int to) override;
    void RefreshPotUI(std::int32_t page, std::int32_t index) override;

    void CreateTab(std::int32_t page);
    void ClearTab(std::int32_t page);
    // The overlay at a groove of a held page; null when none.
    [[nodiscard]] PotUI* PotUIAt(std::int32_t page, std::int32_t index) const;

    void OnUpdateView(double dt) override;
    // The base's teardown, then every overlay forgotten (they go with the layout).
    void OnDestroy() override;
};

}  // namespace layer
