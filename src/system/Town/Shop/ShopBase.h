// The base of every shop screen: the back button, the goods grid over
// ShopController::ShopGoods (its cell count set once, when the dialog wakes)
// tied to its scroll bar, the shopkeeper's picture and bubble, the shared
// dimmer, and the two shop refresh events filtered by the screen's type.
// A town shop sets Type (and its shopkeeper) in its constructor; a screen
// that is no town shop fills ShopGoods itself before this Awake and replaces
// Refresh, RefreshShop and RefreshShopGoods.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/DimmerClient.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"
#include "prepare_require/Value.h"
#include "system/Story/StoryController.h"

namespace layer {

class StoryDialogItem;

class ShopBase : public UIDialog, public DimmerClient {
    LAYER_CLASS(ShopBase)
public:
    std::optional<std::int32_t> Type;                       // none: no town shop
    std::optional<StoryController::DialogEntry> NpcDialog;  // {talk, role = npc id, position 2}

    Tavu::Ref<Tavu::UIEventListener> btn_back;
    StoryDialogItem* script_talk = nullptr;
    Tavu::BoundRef<StoryDialogItem> talk;  // the same, read through a safe handle
    Tavu::Ref<Tavu::UI::UIImage> img_npc;
    Tavu::Ref<Tavu::ScrollList> gridview;
    Tavu::Ref<Tavu::Scrollbar> scrollbar;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnPreOpen() override;
    void Start() override;
    void OnPreClose() override;
    void OnDestroy() override;

    // Redraws the shown cells, then the shopkeeper (or hides the bubble).
    virtual void Refresh();
    // Only for this screen's Type: the goods sorted again, then Refresh.
    virtual void RefreshShop(std::int32_t type);
    // Only for this screen's Type: the one cell (0-based) redrawn.
    virtual void RefreshShopGoods(std::int32_t type, int index0);

    // A dimmer just below the dialog, as a chain dialog's.
    [[nodiscard]] BgSettingsInfo BgSettings(bool isOpen) override;
    // A tap on the dimmer never closes a shop.
    void OnBgClick() override {}

    // The trigger listeners: they read the event's arguments and call the hooks above.
    void OnTownShopRefresh(const Values& args);
    void OnTownShopGoodsRefresh(const Values& args);

private:
    void TieGridAndBar();
};

}  // namespace layer
