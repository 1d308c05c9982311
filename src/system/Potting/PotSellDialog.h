// The pot shop, opened over an empty unlocked groove in the cultivation
// scene: every first-level pot with its price and its family's placed count
// against its limit; choosing one shows its picture, name, land and plants;
// buying asks the server to put it into the groove, and the shop closes when
// the pot is built. Built on the shop base without shop type, shopkeeper or
// dimmer; the scene's current page is hidden while it is open.
//   UIManager::Ins->OpenDialog<PotSellDialog>(ViewArgs::Of(groove))  // a CultureGrooveInfo*
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Value.h"
#include "system/Town/Shop/ShopBase.h"

namespace cfg_gen {
class pot_row;
}

namespace layer {

class PotSellDialog : public ShopBase {
    LAYER_CLASS(PotSellDialog)
public:
    static inline PotSellDialog* Ins = nullptr;
    class ChooseInfo;

    Tavu::Ref<Tavu::UIEventListener> confirm;
    Tavu::Ref<Tavu::UI::UIText> coinNum;
    ChooseInfo* buildingInfo = nullptr;  // the panel bound to the outlet
    Tavu::BoundRef<ChooseInfo> buildingInfoScriptObj;

    // The groove that receives the pot: its page and its position in the page.
    struct GrooveAt {
        std::int32_t TabIdx = 0;
        std::int32_t PosIdx = 0;
    };
    std::optional<GrooveAt> Groove;
    std::optional<int> selIdx;  // 1-based position of the chosen pot in the list

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void Awake() override;
    void OnDestroy() override;
    void OnPreOpen() override;
    void OnAftClose() override;
    // The base's versions read town shop goods; the pot list needs none of them.
    void Refresh() override {}
    void RefreshShop(std::int32_t) override {}
    void RefreshShopGoods(std::int32_t, int) override {}
    // No dimmer.
    [[nodiscard]] BgSettingsInfo BgSettings(bool isOpen) override;

    // From a cell.
    void OnSelectPot(int potIdx);
    void OnConfirm();
    // BuildPot: the pot is in its groove, so the shop closes.
    void OnPotSellCallBack(const Values& args);
    // A task or a level may raise a family's limit.
    void OnPotLockInfoChange(const Values& args);

    // The pot row of a 1-based list position, or null.
    [[nodiscard]] static const cfg_gen::pot_row* GoodsRow(int potIdx);
};

// The chosen pot's panel: picture, name, the plants it accepts, its land.
class PotSellDialog::ChooseInfo : public Object {
    LAYER_CLASS_NAMED(ChooseInfo, "PotSellDialog.ChooseInfo")
public:
    Tavu::Ref<Tavu::UI::UIImage> potImg, atrIcon;
    Tavu::Ref<Tavu::Transform> plantIconPa;
    Tavu::Ref<Tavu::UI::UIText> potName;
    Tavu::Ref<Tavu::GameObject> content;
    std::vector<Tavu::Ref<Tavu::UI::UIImage>> plantIconArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // None hides the body and changes nothing else.
    void RefreshChooseInfo(const cfg_gen::pot_row* potCfg);
};

}  // namespace layer
