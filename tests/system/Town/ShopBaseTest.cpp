// The shop base on its own: a screen of one shop type with no shopkeeper,
// opened without the UI manager. Its grid is sized once from the shared list,
// the two refresh events act only for its own type, grid and bar follow each
// other, and its listeners go with its instance.
#include <gtest/gtest.h>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "system/Story/StoryDialogItem.h"
#include "system/Town/Shop/ShopBase.h"
#include "system/Town/ShopController.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {
namespace {

// The smallest concrete shop: it adds a type and a refresh counter and leaves the rest to
// ShopBase. The counter goes up before the base runs, so each call is counted whatever the base
// does with it.
class ShopProbe : public ShopBase {
    LAYER_CLASS(ShopProbe)
public:
    static inline ShopProbe* Ins = nullptr;
    // Set in the constructor so that it is in place before the view wakes, when the grid is set up
    // and takes the type as its list id.
    ShopProbe() { Type = 7; }
    int refreshes = 0;
    void Refresh() override {
        ++refreshes;
        ShopBase::Refresh();
    }
};
LAYER_REGISTER_CLASS(ShopProbe);

constexpr std::string_view kPath = "prefabs/test/ShopProbe";
// The child names are those the base looks for, such as gridview and scrollbar. Both clips last
// 0.2 s, and the Frames(20) calls after opening and closing have to outlast them.
constexpr std::string_view kCatalogue = R"(
prefabs { path: "prefabs/test/ShopProbe" binder: "ViewEnvoy" class_name: "ShopProbe"
          children { name: "btn_back" components: "Button" }
          children { name: "img_npc" components: "UIImage" }
          children { name: "script_talk" prefab: "prefabs/ui/story/item/story_dialog_item" }
          children { name: "gridview" components: "GridView" cell_prefab: "prefabs/test/ShopProbeCell" }
          children { name: "scrollbar" components: "Scrollbar" }
          clips { name: "open" length: 0.2 } clips { name: "close" length: 0.2 } }
prefabs { path: "prefabs/test/ShopProbeCell" binder: "ScriptEnvoy" class_name: "ShopProbeCell" }
)";

// Counts its fills by index.
class ShopProbeCell : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(ShopProbeCell)
public:
    // Shared by all cells of the class, so it survives from one test to the next and has to be
    // cleared before a measurement.
    static inline std::vector<int> fills;
    void ScrollCellIndex(int index0, int) override { fills.push_back(index0); }
};
LAYER_REGISTER_CLASS(ShopProbeCell);

class ShopBaseTest : public lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // The prefabs must be in the catalogue before Open, which asks for the shop by its path.
        ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(kCatalogue, "shop-base-test"));
        EnterLobby();
        ShopProbeCell::fills.clear();
    }
    static ShopProbe* Open() {
        // Must come before OpenView, because the grid takes its item count from this list as the
        // dialog wakes: three ids give three items.
        ShopController::ShopGoods = {11, 12, 13};
        auto* probe = static_cast<ShopProbe*>(CreateInsOfClass("ShopProbe"));
        probe->OpenView(std::string(kPath), DefaultSceneObjectInfo::LayoutDialogTrans);
        Frames(20);
        return probe;
    }
    static std::size_t Listeners(Enum::TriggerMgr t) {
        // ListOf gives null for an event without a list, which counts as zero listeners.
        const auto* list = TriggerMgr::ListOf(static_cast<int>(t));
        return list ? list->size() : 0;
    }
};

TEST_F(ShopBaseTest, TheGridIsSizedAtWakeAndRefreshesFollowOnlyItsType) {
    // Counts taken before opening, so the check at the end allows for listeners that belong to
    // others.
    const std::size_t before = Listeners(Enum::TriggerMgr::TownShopRefresh);
    const std::size_t beforeGoods = Listeners(Enum::TriggerMgr::TownShopGoodsRefresh);
    ShopProbe* shop = Open();
    ASSERT_TRUE(shop->gridview);
    EXPECT_EQ(shop->gridview->listId, 7);
    EXPECT_EQ(shop->gridview->ItemCount(), 3);
    ShopController::ShopGoods.push_back(14);
    EXPECT_EQ(shop->gridview->ItemCount(), 3) << "set once, when the dialog wakes";
    EXPECT_EQ(shop->refreshes, 1) << "its start";
    EXPECT_FALSE(shop->talk->sceneObject->activeSelf()) << "no shopkeeper, no bubble";

    ShopProbeCell::fills.clear();
    // The goods event carries the shop type and the 0-based cell; the whole-shop event carries the
    // type alone. Type 5 must be ignored, while {7, 1} refills cell 1 and no other.
    TriggerMgr::Trigger(Enum::TriggerMgr::TownShopGoodsRefresh, {std::int64_t{5}, std::int64_t{1}});
    TriggerMgr::Trigger(Enum::TriggerMgr::TownShopRefresh, {std::int64_t{5}});
    EXPECT_EQ(ShopProbeCell::fills, std::vector<int>{}) << "another shop's events";
    EXPECT_EQ(shop->refreshes, 1);
    TriggerMgr::Trigger(Enum::TriggerMgr::TownShopGoodsRefresh, {std::int64_t{7}, std::int64_t{1}});
    EXPECT_EQ(ShopProbeCell::fills, std::vector<int>{1});

    // Each direction gets its own value, so the second check cannot pass on what the first one
    // left behind.
    shop->scrollbar->SetValue(0.25);
    EXPECT_DOUBLE_EQ(shop->gridview->normalizedPosition().y, 0.25);
    shop->gridview->SetVerticalNormalizedPosition(0.75);
    EXPECT_DOUBLE_EQ(shop->scrollbar->value(), 0.75);

    shop->OnBgClick();
    EXPECT_EQ(shop->ViewState, BaseView::Show) << "a tap on the dimmer never closes a shop";
    shop->CloseView();
    // Lets the close clip end, after which both events must be back at their starting counts. A
    // listener left behind would be called for a shop that has gone.
    Frames(20);
    EXPECT_EQ(Listeners(Enum::TriggerMgr::TownShopRefresh), before);
    EXPECT_EQ(Listeners(Enum::TriggerMgr::TownShopGoodsRefresh), beforeGoods);
}

}  // namespace
}  // namespace layer
