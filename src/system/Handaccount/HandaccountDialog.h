// The task journal (function FtHandaccount): the main line chapter by
// chapter and each building's side tasks, as they stood when it opened. A
// plain dialog that drives the dimmer itself.
#pragma once

#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/DimmerClient.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"

namespace layer {

class HandaccountPanel;

class HandaccountDialog : public UIDialog, public DimmerClient {
    LAYER_CLASS(HandaccountDialog)
public:
    static inline HandaccountDialog* Ins = nullptr;

    Tavu::Ref<Tavu::UIEventListener> btn_back;
    HandaccountPanel* script_panel = nullptr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void OnPreOpen() override;
    void OnAftClose() override;
    [[nodiscard]] BgSettingsInfo BgSettings(bool isOpen) override;
    void OnBgClick() override {}
};

}  // namespace layer
