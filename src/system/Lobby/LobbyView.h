// The lobby window: the gold count, the six menu buttons (each shown only
// while its function is unlocked and leading to it through the jump
// service), the settings button of the gift-code console and the check-in
// tip of the first 10 seconds after login. Opened and closed by the lobby
// controller; the main-task shortcut is a panel of its layout.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIWindow.h"
#include "prepare_require/Value.h"

namespace layer {

class LobbyView : public UIWindow {
    LAYER_CLASS(LobbyView)
public:
    static inline LobbyView* Ins = nullptr;
    static constexpr std::string_view kCheckinIcon = "sprite/common/common/btn_icon/btn_daily_";
    // Seconds after login during which the check-in tip shows.
    static constexpr std::int64_t kCheckinTipSeconds = 10;

    Tavu::Ref<Tavu::UI::UIText> Coin;
    Tavu::Ref<Tavu::UIEventListener> btn_entrust, btn_handbook, btn_store, btn_elf, btn_decorate, btn_checkin;
    Tavu::Ref<Tavu::UIEventListener> btn_setting;
    Tavu::Ref<Tavu::GameObject> tran_entrust, tran_handbook, tran_cangku, tran_yaojing, tran_decorate,
        tran_daily_btn;
    Tavu::Ref<Tavu::UI::UIImage> img_checkin;
    Tavu::Ref<Tavu::GameObject> rt_checkinTip;

    // A menu button, the holder shown while its function is unlocked, and the function.
    struct FuncButton {
        Tavu::Ref<Tavu::UIEventListener> LobbyView::*button;
        Tavu::Ref<Tavu::GameObject> LobbyView::*holder;
        std::int64_t funcId;
    };
    static const std::array<FuncButton, 6>& FuncButtons();
    // Hides or shows the open window's object (the decoration dialogs lay
    // themselves over the lobby); a window that is closing is left alone.
    static void SetWindowShown(bool show);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // The window's own wake, then the gold and tip-close listeners.
    void Awake() override;
    void OnDestroy() override;
    void OnPreOpen() override;
    void OnPreClose() override;

    // Nothing for a locked function (no message either); else the jump.
    void OnFuncBtn(std::int64_t funcId);
    void BtnShowRefresh();
    void RefreshGold();
    // Cancels the tip's pending close and hides the tip.
    void CloseCheckinTip();

private:
    void OnGoldChange(const Values&) { RefreshGold(); }
    void OnCheckinCloseTip(const Values&) { CloseCheckinTip(); }
};

}  // namespace layer
