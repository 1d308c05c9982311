// The mailbox (function FtMail): the player's valid mails in two tabs, other
// and system, newest first, each row expanding in place; receive and delete
// for the whole tab; leaving reports the mails read here and closes on the
// answer. A plain dialog that drives the dimmer itself.
#pragma once

#include <cstdint>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/Tween.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/DimmerClient.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"
#include "prepare_require/Value.h"

namespace layer {

class MailDialog : public UIDialog, public DimmerClient {
    LAYER_CLASS(MailDialog)
public:
    static inline MailDialog* Ins = nullptr;

    Tavu::Ref<Tavu::UIEventListener> btn_back;
    Tavu::Ref<Tavu::UIEventListener> btn_other;
    Tavu::Ref<Tavu::UIEventListener> btn_system;
    Tavu::Ref<Tavu::Transform> rt_other;
    Tavu::Ref<Tavu::Transform> rt_system;
    Tavu::Ref<Tavu::UIEventListener> btn_delete;
    Tavu::Ref<Tavu::UIEventListener> btn_receive;
    Tavu::Ref<Tavu::ScrollList> scrollview;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPreOpen() override;
    void OnAftClose() override;

    // Shows a tab: its button stops taking taps, the markers slide, the list is refilled.
    void Refresh(std::int32_t type);
    void RefreshMails();

    [[nodiscard]] BgSettingsInfo BgSettings(bool isOpen) override;
    void OnBgClick() override {}

private:
    void OnMailRefresh(const Values&);
    void OnBack();
    void SlideMarker(Tavu::Transform* marker, double x);
};

}  // namespace layer
