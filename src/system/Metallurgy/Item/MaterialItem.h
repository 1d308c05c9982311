// A cell of the refining panel's material list: the material's icon and its
// chosen amount as a bar; a tap adds one unit. The cell keeps the item id and
// acts on the controller's current record, so a list rebuilt under it is
// never read through an old record. While enabled, the cell's base follows
// an arc across the viewport as the list scrolls.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/HorizontalList.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class RefiningMaterial;

class MaterialItem : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(MaterialItem)
public:
    Tavu::Ref<Tavu::Transform> rt_main, rt_base;
    Tavu::Ref<Tavu::UI::UIImage> img_icon;
    Tavu::Ref<Tavu::UI::UIProgress> progress;
    Tavu::Ref<Tavu::UIEventListener> btn_click;
    double OffsetY = 0;
    double Correction = 0;
    int idx = 0;
    int id = 0;
    Tavu::Ref<Tavu::ScrollListCell> listCell;
    std::optional<double> ViewportWidth;
    std::optional<double> ContentX, MainX;
    // The item id of the material shown; none before the first fill.
    std::optional<std::int32_t> Material;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ScrollCellIndex(int index0, int listId) override;
    void Refresh(const RefiningMaterial* material);
    // The per-frame arc step.
    void UpdateArc(double dt = 0);

private:
    void OnClick();
    void AddArc();
    bool started_ = false;
};

}  // namespace layer
