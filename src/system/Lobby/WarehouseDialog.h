// The warehouse: the items the player holds in three tabs (materials,
// products, other goods), each listed by item id, and a sale through the item
// information dialog's deal panel. Function FtStore (411) opens it.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/ToggleBtn.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"
#include "system/ComWidget/CurrencyShowWidgets.h"

namespace Veltara {
class G2C_ItemSell;
}

namespace layer {

class GoodsInfo;

// The item table's `visible` values.
enum class ItemStoreType : std::int32_t { IstNull = 0, IstMaterial = 1, IstProduct = 2, IstOther = 3, IstMax = 4 };

class WarehouseDialog : public ChainDialog {
    LAYER_CLASS(WarehouseDialog)
public:
    static inline WarehouseDialog* Ins = nullptr;
    // The item card context of its cells.
    static constexpr int kCardContext = 2;

    Tavu::Ref<Tavu::Transform> pagePa;
    Tavu::Ref<Tavu::UIEventListener> backBtn;
    Tavu::Ref<Tavu::Scrollbar> bar;
    Tavu::Ref<Tavu::ScrollList> loopGrid;
    Tavu::Ref<Tavu::GameObject> rt_tip;
    ECDTopWidgetDialog::CoinShowWidget* coinWidgetObj = nullptr;
    ECDTopWidgetDialog::DiamondShowWidget* diamondWidgetObj = nullptr;

    std::vector<ToggleBtn*> PageArr;
    // Item ids by store type, ascending; the records are looked up when used.
    std::map<std::int32_t, std::vector<std::int32_t>> GodosDic;
    ItemStoreType CurPage = ItemStoreType::IstMaterial;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;

    // The held items of the current tab, regrouped from the player state.
    [[nodiscard]] std::vector<const GoodsInfo*> CurPageGodosArr();
    // The entry of the cell at a 1-based position of the tab as last grouped
    // (each refresh regroups first); none for a position past it or an item
    // no longer held.
    [[nodiscard]] std::optional<ItemIdNumStruct> EntryAt(int idx) const;
    void WarehouseRefreshData();
    void WarehouseRefreshScroll();
    void WarehouseRefreshWidgets();
    void WarehouseRefreshView();

    void ItemSellCallback(const Veltara::G2C_ItemSell& reply);
    // A sale reply after the warehouse has closed: only its change block.
    static void ItemSellLate(const Veltara::G2C_ItemSell& reply);

private:
    void OnToggle(ToggleBtn* toggle, bool on);
    std::shared_ptr<ToggleBtnGroup> group_;
};

}  // namespace layer
