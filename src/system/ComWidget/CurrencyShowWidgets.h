// The counters of the top bar, also placed by other layouts: gold, crystal
// and furniture coins roll to a new count over a second with scrambled
// digits, the two keys change at once. Each refreshes when it wakes and when
// the player state reports a change of its item.
#pragma once

#include <memory>

#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "system/CommonView/ECDTopWidgetDialog.h"

namespace layer {

class ECDTopWidgetDialog::CoinShowWidget : public Object {
    LAYER_CLASS_NAMED(CoinShowWidget, "ECDTopWidgetDialog.CoinShowWidget")
public:
    Tavu::Ref<Tavu::UI::UIText> label;
    Tavu::Ref<Tavu::TweenAnimation> tweener;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void CoinRefresh();

private:
    Tavu::Tween::Ptr roll_;
};

class ECDTopWidgetDialog::DiamondShowWidget : public Object {
    LAYER_CLASS_NAMED(DiamondShowWidget, "ECDTopWidgetDialog.DiamondShowWidget")
public:
    Tavu::Ref<Tavu::UI::UIText> label;
    Tavu::Ref<Tavu::UIEventListener> addBtn;  // in the layout, not wired
    Tavu::Ref<Tavu::TweenAnimation> tweener;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void DiamondRefresh();

private:
    Tavu::Tween::Ptr roll_;
};

class ECDTopWidgetDialog::GoldenKeyShowWidget : public Object {
    LAYER_CLASS_NAMED(GoldenKeyShowWidget, "ECDTopWidgetDialog.GoldenKeyShowWidget")
public:
    Tavu::Ref<Tavu::UI::UIText> label;
    Tavu::Ref<Tavu::UIEventListener> btn_add;  // goes to the pay shop
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void ItemGoldenKeyRefresh();
};

class ECDTopWidgetDialog::RainbowKeyShowWidget : public Object {
    LAYER_CLASS_NAMED(RainbowKeyShowWidget, "ECDTopWidgetDialog.RainbowKeyShowWidget")
public:
    Tavu::Ref<Tavu::UI::UIText> label;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void ItemRainbowKeyRefresh();
};

class ECDTopWidgetDialog::FurnitureCoinWidget : public Object {
    LAYER_CLASS_NAMED(FurnitureCoinWidget, "ECDTopWidgetDialog.FurnitureCoinWidget")
public:
    Tavu::Ref<Tavu::UI::UIText> label;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void Refresh();

private:
    Tavu::Tween::Ptr roll_;
};

}  // namespace layer
