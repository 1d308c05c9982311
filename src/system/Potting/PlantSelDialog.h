// The planting dialog over one pot with an elf: a tile per plant the pot
// accepts, each with its ripening time under the pot's elf. A plant is sown
// by dragging its tile onto the pot; while the dialog is open the scene is
// focused on that pot. Opened by the pot, its elf and the elf picker's
// confirmation, with the pot object; no dimmer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "host/Veltara/InputManager.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Value.h"

namespace cfg_gen {
class plant_row;
class randomdrop_row;
}  // namespace cfg_gen

namespace layer {

class CultivatePot;
class LeveledNameWidget;
class TouchInfoWidget;

class PlantSelDialog : public ChainDialog {
    LAYER_CLASS(PlantSelDialog)
public:
    static inline PlantSelDialog* Ins = nullptr;

    // UIManager::Ins->OpenDialog("PlantSelDialog", ViewArgs::Of(pot)); the chain reopens with none.
    using Args = CultivatePot*;

    // Canvas units between the pointer and the pop-up above it.
    static constexpr double kPopupAbove = 90;

    class PlantShow;

    Tavu::Ref<Tavu::Transform> tran_plantSelectPanel;
    Tavu::Ref<Tavu::GameObject> mode1Panel, mode2Panel;
    Tavu::Ref<Tavu::Transform> plantShowPa;
    Tavu::Ref<Tavu::GameObject> plantShow2;       // the fruit tile
    Tavu::Ref<Tavu::GameObject> ConsumShowPanel;  // the touch pop-up
    Tavu::Ref<Tavu::UI::UIImage> virtualPlantImg;
    Tavu::Ref<Tavu::GameObject> namePanel;
    double potPosyOffset = 0;

    // The seed and mushroom tiles, in child order.
    std::vector<Tavu::Ref<Tavu::GameObject>> PlantShowArr;
    Tavu::Ref<Tavu::GameObject> curPlantShow;
    const cfg_gen::randomdrop_row* costRandomCfg = nullptr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void OnAftClose() override;
    void OnDestroy() override;
    [[nodiscard]] BgSettingsInfo BgSettingsOwn(bool isOpen) override;

    // The pot served; null once its scene object has gone.
    [[nodiscard]] CultivatePot* Pot() const;
    [[nodiscard]] TouchInfoWidget* TouchWidget() const;
    [[nodiscard]] LeveledNameWidget* NameWidget() const;
    [[nodiscard]] PlantShow* FruitTile() const;
    [[nodiscard]] PlantShow* Tile(std::size_t i) const;

    // The tiles' pointer events; not wrapped.
    void OnPlantShowDown(PlantShow* tile);
    void OnPlantShowUp(PlantShow* tile);
    void OnPlantShowExit(PlantShow* tile);
    void CloseLockWidget();
    void OnInputMove();
    void OnInputUp();
    void OnPlantAdded(const Values& args);

private:
    [[nodiscard]] bool Dragging() const;
    [[nodiscard]] bool PopupShown() const;
    void ShowPopup(bool show);
    void PlacePopup(const Tavu::Vector3& pointer);
    void SendAddProduction(std::int32_t page, std::int32_t index, std::int32_t plantId,
                           std::optional<std::int32_t> position);
    // The pointer actions and the trigger listener, removed once.
    void Release();

    Tavu::Ref<Tavu::GameObject> pot_;
    Veltara::InputManager::MoveAction move_;
    Veltara::InputManager::Action up_;
    bool listening_ = false;
};

// One plant tile, "PlantSelDialog.PlantShow".
class PlantSelDialog::PlantShow : public Object {
    LAYER_CLASS_NAMED(PlantShow, "PlantSelDialog.PlantShow")
public:
    Tavu::Ref<Tavu::UI::UIImage> plantIcon;
    Tavu::Ref<Tavu::UI::UIText> timeLabel;
    Tavu::Ref<Tavu::UIEventListener> clicker;
    const cfg_gen::plant_row* plantCfg = nullptr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // Fills the tile for a plant growing in the pot; a plant without a row
    // leaves it empty.
    void ShowPantInfo(std::int32_t plantId, const CultivatePot* pot);
    void ShowIcon(bool show);
};

}  // namespace layer
