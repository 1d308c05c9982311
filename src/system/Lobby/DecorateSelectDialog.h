// The choice of one area's decoration: its table row's decorations, the
// standing one marked, the held ones selectable. A selection is previewed in
// the lobby scene; confirming sends the change, whose reply (handled by the
// lobby controller) closes the dialog. Opened by the area list with the
// area's 1-based position in its list.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "system/Lobby/DecorateStruct.h"

namespace layer {

class DecorateSelectDialog : public ChainDialog {
    LAYER_CLASS(DecorateSelectDialog)
public:
    static inline DecorateSelectDialog* Ins = nullptr;
    // The dimmer lies unseen under the dialog, so the scene behind takes no touches.
    static constexpr double kBgSeconds = 1;

    Tavu::Ref<Tavu::UIEventListener> confirmBtn;
    Tavu::Ref<Tavu::UIEventListener> cancelBtn;
    Tavu::Ref<Tavu::ScrollList> decorateScroll;

    DecorateStruct decorateStruct;
    // 1-based position in the area's item list of the selection; none when cleared.
    std::optional<int> curSelIdx;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnAftClose() override;
    [[nodiscard]] BgSettingsInfo BgSettingsOwn(bool isOpen) override;
    void OnBgClick() override {}

    void OnDecorateSel(int position);
    // The decoration id at a 1-based position of the area's list; none outside it.
    [[nodiscard]] std::optional<std::int32_t> DecorateAt(int position) const;
    [[nodiscard]] std::int32_t WorkshopId() const;
    // The server changed the standing decoration of the area shown: the
    // marks and a later cancel follow it; the preview in the scene stays.
    void SetStanding(std::int32_t decorateId);

private:
    void OnConfirmBtn();
    void OnCancelBtn();
};

}  // namespace layer
