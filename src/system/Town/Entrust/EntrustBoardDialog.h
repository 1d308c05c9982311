// The entrust board: one card per slot of the player's entrust list in a
// staggered grid, over the dimmer (a tap on it does nothing). The entrust
// data reply opens it; back and a jump elsewhere close it.
#pragma once

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/DimmerClient.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"
#include "prepare_require/Value.h"

namespace layer {

class EntrustBoardDialog : public UIDialog, public DimmerClient {
    LAYER_CLASS(EntrustBoardDialog)
public:
    static inline EntrustBoardDialog* Ins = nullptr;

    Tavu::Ref<Tavu::UIEventListener> backBtn;
    Tavu::Ref<Tavu::UIEventListener> btn_help;
    Tavu::Ref<Tavu::ScrollList> gridLoop;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void OnAftClose() override;
    void OnDestroy() override;
    [[nodiscard]] BgSettingsInfo BgSettings(bool isOpen) override;
    void OnBgClick() override {}

    // The grid follows the current slots and redraws the cards shown.
    void RefreshEntrustList();
    void TriggerClose();

private:
    void OnRefresh(const Values&) { RefreshEntrustList(); }
    void OnJumpBegin(const Values&) { TriggerClose(); }
    // The three listeners, added once however often it opens.
    void Listeners(bool add);
    bool listening_ = false;
};

}  // namespace layer
