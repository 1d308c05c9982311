// A button laid over a pot in the overlay of its groove: the buy panel over
// an empty groove, the put-down target over a groove without a pot and the
// exchange target over another pot while one is being edited. Its frame is
// sized to the pot's touch box.
#pragma once

#include "host/Tavu/GameObject.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class CultivatePot;
class CultureGrooveInfo;

class PotModeUIWidget : public Object {
public:
    Tavu::Ref<Tavu::Transform> frame;
    Tavu::Ref<Tavu::UIEventListener> btn;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;

    // Keeps the pot (by its scene object) and sizes the frame to it.
    void SetCultivatePot(CultivatePot* pot);
    // The pot; null once it has gone.
    [[nodiscard]] CultivatePot* Pot() const;

    virtual void OnBtnClick() {}
    // The pot's touch box in canvas units: size x world scale x 100.
    virtual void ReSizeFrame();

protected:
    // The groove of the pot, or null with a record of what is missing.
    [[nodiscard]] CultureGrooveInfo* GuardedGroove() const;
    // The swap from the focused groove to this one.
    void SendSwap(const char* who) const;

private:
    Tavu::Ref<Tavu::GameObject> pot_;
};

class PotAddPanelWidget : public PotModeUIWidget {
    LAYER_CLASS(PotAddPanelWidget)
public:
    // Opens the pot shop for the groove.
    void OnBtnClick() override;
    // The layout's size stays.
    void ReSizeFrame() override {}
};

class PutDownPanelWidget : public PotModeUIWidget {
    LAYER_CLASS(PutDownPanelWidget)
public:
    void OnBtnClick() override;
};

class ExchangePanelWidget : public PotModeUIWidget {
    LAYER_CLASS(ExchangePanelWidget)
public:
    void OnBtnClick() override;
};

}  // namespace layer
