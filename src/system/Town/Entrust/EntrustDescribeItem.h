// One card of the entrust board: the requested item with its stars, the
// NPC, the held and needed counts and the gold and experience paid; while
// the slot's entrust waits for its refresh time, a countdown instead. The
// card keeps its slot number and reads the slot at each use.
#pragma once

#include <cstdint>

#include "host/Tavu/UI/NumConWidget2.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIItem.h"

namespace layer {

class EntrustInfo;

class EntrustDescribeItem : public UIItem {
    LAYER_CLASS(EntrustDescribeItem)
public:
    Tavu::Ref<Tavu::UI::UIText> taskName;
    Tavu::Ref<Tavu::UI::UIText> coinLabel;
    Tavu::Ref<Tavu::UI::UIText> expLabel;
    Tavu::Ref<Tavu::UI::UIText> timeCount;
    Tavu::Ref<Tavu::UI::UIImage> icon;
    Tavu::Ref<Tavu::UI::UIImage> img_headIcon;
    Tavu::Ref<Tavu::NumConWidget2> taskCon;
    Tavu::Ref<Tavu::UI::UIText> qualityFlag;
    Tavu::Ref<Tavu::UIEventListener> frameBtn;
    Tavu::Ref<Tavu::GameObject> bonus;
    Tavu::Ref<Tavu::GameObject> sign_product;
    Tavu::Ref<Tavu::GameObject> contentPanel;
    Tavu::Ref<Tavu::GameObject> waitingPanel;

    // Waiting for the slot's refresh time.
    bool waiting = false;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnScrollCellIndex() override;
    void OnUpdateView(double dt) override;
    // The slot shows one entrust; the views' own no-argument refresh stays.
    using UIItem::RefreshView;
    void RefreshView(const EntrustInfo& entrustInfo);

private:
    void ShowContent(bool content);
    void OnFrame();
    bool wired_ = false;
};

}  // namespace layer
