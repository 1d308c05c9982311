// The planting dialog: its panel and tiles by pot kind with their ripening
// times, the lock text of a locked plant, the drag onto the pot with its
// ghost, cost test and request, mushrooms and full pots, the sowing reply
// reaching the focus view, its registrations over openings, and a pot that
// has gone when the chain reopens it.
#include <gtest/gtest.h>

#include "cfg_msg/plant.pb.h"
#include "host/Tavu/QZ.h"
#include "system/ComWidget/TouchInfoWidget.h"
#include "system/ComWidget/TouchInfoWidgetPanels.h"
#include "system/CommonView/UIItemAccessDialog.h"
#include "system/CommonView/UIMessageChoose.h"
#include "system/Potting/PlantingFixture.h"
#include "util/tavu/TriggerMgr.h"

namespace layer::pottingtest {
namespace {

using C = PottingController;

// 1: a seed pot with elf 1; 2: a fruit pot without an elf; 3: a mushroom pot
// with elf 2 and a crop growing; 4: an empty mushroom pot; 5: a full seed pot.
std::map<int, std::string> Pots() {
    // Map keys are groove indices on page 1, so groove 6, which EnterPlanting also opens, gets no
    // pot. Crops start 10 s before kNow and end after it, which makes them still growing on entry.
    return {{1, "cfgId: 30101 elfKey: 1"},
            {2, "cfgId: 30301"},
            {3, "cfgId: 30401 elfKey: 2 " + Crop(20004, 1, kNow - 10, kNow + 500)},
            {4, "cfgId: 30401"},
            {5, "cfgId: 30101 " + Crop(20001, 1, kNow - 10, kNow + 500) + Crop(20001, 2, kNow - 10, kNow + 900)}};
}

// Three carrot seeds, no wheat seed.
constexpr const char* kSeeds =
    "items { itemsMap { key: 500 value { cfgId: 500 num: 1200 } } itemsMap { key: 21001 value { cfgId: 21001 num: 3 } } }\n";

// Each test starts in the cultivation scene with these five pots and no planting dialog opened
// yet. Plant 20005 is not among the plants EnterPlanting unlocks, and the locked-tile test depends
// on that.
class PlantSelDialogTest : public PlantingFixture {
protected:
    void SetUp() override {
        PlantingFixture::SetUp();
        // A non-empty item text replaces the default one instead of adding to it, which is why
        // kSeeds has to name the 1200 of item 500 again.
        EnterPlanting(Pots(), kSeeds);
    }
    static TouchInfoWidget* Popup() { return D()->TouchWidget(); }
    static bool PopupShown() { return D()->ConsumShowPanel->activeSelf(); }
    static bool Dragging() { return Shown(D()->virtualPlantImg); }
    // A position without a plant object counts as having no ghost, so a false result does not
    // prove that the position exists.
    static bool Ghost(int index, int pos) {
        CultivatePlantBase* plant = Plant(1, index, pos);
        return plant && plant->virtualShow;
    }
    // This reads the latest sowing request, whichever drag sent it. Check the Sent count first, or
    // an earlier request could satisfy the expectations.
    static Veltara::C2G_CultureAddProduction Sown() { return LastRequest<Veltara::C2G_CultureAddProduction>(); }
    // No list for the trigger counts as zero listeners, so a baseline can be taken before anything
    // has registered.
    static std::size_t TriggerListeners() {
        const auto* list = TriggerMgr::ListOf(static_cast<int>(Enum::TriggerMgr::AddProduction));
        return list ? list->size() : 0;
    }
};

TEST_F(PlantSelDialogTest, APanelByPotKindWithTheRipeningTimeUnderThePotsElf) {
    struct Case {
        int index;
        bool fruit;
        std::vector<std::pair<std::int32_t, std::string>> tiles;  // plant and time, by tile
    };
    // Elf 1 brings 11 on land 1 (10 raised by a tenth at awakening stage 0):
    // p = 0.5 + 0.001 x (11 - 200) = 0.311, so the carrot takes
    // floor(600 - 186.6) s and the wheat floor(2400 - 746.4) s. Elf 2 brings
    // 17 on land 4: 1200 - 380.4, below the cap of 400. No elf: the whole time.
    const Case cases[] = {{1, false, {{20001, "6分53秒"}, {20005, "27分33秒"}}},
                          {2, true, {{20003, "30分0秒"}}},
                          {3, false, {{20004, "13分39秒"}}},
                          {4, false, {{20004, "20分0秒"}}}};
    // The order matters: the seed panel, then the fruit panel, then the seed panel again for
    // mushrooms. The third case fails if a reopening leaves the previous pot's panel active.
    for (const Case& c : cases) {
        OpenPlanting(c.index);
        ASSERT_TRUE(DialogShown()) << c.index;
        EXPECT_EQ(D()->mode1Panel->activeSelf(), !c.fruit) << c.index;
        EXPECT_EQ(D()->mode2Panel->activeSelf(), c.fruit) << c.index;
        for (std::size_t i = 0; i < c.tiles.size(); ++i) {
            PlantSelDialog::PlantShow* tile = c.fruit ? D()->FruitTile() : Tile(static_cast<int>(i + 1));
            ASSERT_TRUE(tile && tile->plantCfg) << c.index;
            EXPECT_EQ(tile->plantCfg->seed_id(), c.tiles[i].first) << c.index;
            // The remainders are cut to whole seconds: 413.4 gives 413 s, or 6 min 53 s; 1653.6
            // gives 27 min 33 s; 819.6 gives 13 min 39 s.
            EXPECT_EQ(tile->timeLabel->text, c.tiles[i].second) << c.index;
            // A tile shows the seed's item, whose id is the plant's plus 1000: plant 20001 shows
            // icon 21001.
            EXPECT_EQ(tile->plantIcon->sprite, "sprite/common/item/icon/" + std::to_string(c.tiles[i].first + 1000) + ".png")
                << "the seed item shown";
        }
        // The fruit panel is read through its own single tile, so only the other panel can have a
        // second tile left over from an earlier pot.
        if (c.tiles.size() == 1 && !c.fruit) { EXPECT_FALSE(Tile(2)->sceneObject->activeSelf()) << "no second plant"; }
        // Focus mode on the pot, level with it, with its overlay.
        EXPECT_EQ(C::Ins->Mode, C::GrooveFoucus);
        EXPECT_TRUE(PottingScene::Ins->IsInFocus(1, c.index));
        EXPECT_DOUBLE_EQ(C::Ins->mainCam->localPosition.y, Pot(1, c.index)->transform->position().y);
        EXPECT_TRUE(FocusShown());
        EXPECT_FALSE(PopupShown());
        EXPECT_FALSE(Dragging());
        UIManager::Ins->CloseDialog<PlantSelDialog>();
        // Mode and focus view are checked only after the close has had time to finish; the next
        // case then starts from the normal mode.
        Seconds(0.5);
        EXPECT_EQ(C::Ins->Mode, C::Normal);
        EXPECT_FALSE(FocusShown());
    }
    EXPECT_EQ(Errors(), Lines{});
}

// Lifting and leaving are separate clicker events, and either alone must hide the pop-up. Each
// gets a fresh opening, so one cannot hide a failure of the other.
TEST_F(PlantSelDialogTest, ALockedPlantShowsItsConditionAboveTheFingerUntilItLeavesOrLifts) {
    for (const bool lift : {true, false}) {
        OpenPlanting(1);
        PlantSelDialog::PlantShow* wheat = Tile(2);
        Press(wheat, PotPoint(1));
        ASSERT_TRUE(PopupShown()) << lift;
        EXPECT_EQ(Popup()->PanelShow, Enum::TouchInfoWidget::Content);
        EXPECT_EQ(Popup()->ContentPanel()->text_name->text, "Sky Wheat");
        EXPECT_EQ(Popup()->ContentPanel()->text_redLabel->text, "Complete task 2. Help the Farm");
        // The pointer has not moved since the press, so converting its position now gives the
        // point the pop-up was placed from.
        const Tavu::Vector3 pointer = Tavu::QZ::ScreenPos2CanvasPos();
        EXPECT_DOUBLE_EQ(D()->ConsumShowPanel->transform()->localPosition.y, pointer.y + 90);
        EXPECT_FALSE(Dragging()) << "no drag starts";
        EXPECT_TRUE(Shown(wheat->plantIcon));
        // A drag turns CanHarvest off for the pot; a press on a locked plant must leave it on.
        EXPECT_TRUE(Pot(1, 1)->CanHarvest);
        if (lift)
            wheat->clicker->TouchUp();
        else
            wheat->clicker->TouchExit();
        EXPECT_FALSE(PopupShown()) << lift;
        // The clicker events do not release the pointer that Press put down. Without this line the
        // second round would begin with it still held.
        Veltara::InputManager::Instance().PointerUp();
        EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureAddProduction), 0u);
        UIManager::Ins->CloseDialog<PlantSelDialog>();
        Seconds(0.5);
    }
}

TEST_F(PlantSelDialogTest, ADragShowsTheGhostAndSowsOnlyWhenReleasedOverThePot) {
    OpenPlanting(1);
    PlantSelDialog::PlantShow* carrot = Tile(1);
    // The pointer is already over the pot at the press, so the ghost is expected at once, without
    // any move.
    Press(carrot, PotPoint(1));
    ASSERT_TRUE(Dragging());
    EXPECT_FALSE(Shown(carrot->plantIcon));
    EXPECT_EQ(D()->virtualPlantImg->sprite, "sprite/common/item/icon/21001.png");
    EXPECT_TRUE(Ghost(1, 1));
    EXPECT_FALSE(Ghost(1, 2)) << "a seed takes the first free position";
    EXPECT_FALSE(Pot(1, 1)->CanHarvest);
    // The cost pop-up follows the finger, 90 units above it.
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Popup()->PanelShow, Enum::TouchInfoWidget::Cultivate);
    EXPECT_EQ(D()->costRandomCfg, _cfg.get_randomdrop(301));
    // AwayPoint lies 3 units along x from the pot's centre. Besides sending nothing, this release
    // must undo what the press changed: drag image, pop-up, hidden icon, ghost and the harvest
    // block.
    ReleaseAt(carrot, AwayPoint(1));
    EXPECT_FALSE(Dragging());
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Shown(carrot->plantIcon));
    EXPECT_FALSE(Ghost(1, 1));
    EXPECT_TRUE(Pot(1, 1)->CanHarvest);
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureAddProduction), 0u) << "released beside the pot";

    // The second drag starts beside the pot and ends over it, showing that the place of release
    // decides, not the place of the press.
    Press(carrot, AwayPoint(1));
    Veltara::InputManager::Instance().PointerMove(5, 7);
    EXPECT_DOUBLE_EQ(D()->virtualPlantImg->gameObject()->transform()->localPosition.x, Tavu::QZ::ScreenPos2CanvasPos().x);
    EXPECT_DOUBLE_EQ(D()->ConsumShowPanel->transform()->localPosition.y, Tavu::QZ::ScreenPos2CanvasPos().y + 90);
    ReleaseAt(carrot, PotPoint(1));
    ASSERT_EQ(Sent(Enum::Opcode::C2G_CultureAddProduction), 1u);
    EXPECT_EQ(Sown().page(), 1);
    EXPECT_EQ(Sown().index(), 1);
    EXPECT_EQ(Sown().plantid(), 20001);
    EXPECT_EQ(Sown().posidxinpot(), 1);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(PlantSelDialogTest, ACostNotHeldCanBeDraggedButItsDropOpensTheItemAccessWays) {
    // Unlocked before the opening, so that the lock does not stop the drag and only the missing
    // seed is left to refuse the drop.
    GameData::Player->PlantUnlockMap[20005] = true;
    OpenPlanting(1);
    Press(Tile(2), PotPoint(1));
    EXPECT_TRUE(Dragging());
    EXPECT_TRUE(PopupShown()) << "the short count shows";
    // Released over the pot, so the place cannot be the reason that no request goes out.
    ReleaseAt(Tile(2), PotPoint(1));
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureAddProduction), 0u);
    ASSERT_NE(UIItemAccessDialog::Ins, nullptr);
    EXPECT_EQ(UIItemAccessDialog::Ins->ViewState, BaseView::Show);
    EXPECT_TRUE(DialogShown()) << "a plain dialog leaves the planting dialog in front";
}

TEST_F(PlantSelDialogTest, MushroomsShowNoCostAndAskBeforeReplacingACrop) {
    // An empty mushroom pot: sent at once, its cost never tested.
    OpenPlanting(4);
    Press(Tile(1), PotPoint(4));
    EXPECT_TRUE(Dragging());
    EXPECT_FALSE(PopupShown());
    // Mushrooms preview on all four positions, unlike a seed's single ghost, yet the request below
    // names position 1 only.
    for (int pos = 1; pos <= 4; ++pos) EXPECT_TRUE(Ghost(4, pos)) << pos;
    ReleaseAt(Tile(1), PotPoint(4));
    ASSERT_EQ(Sent(Enum::Opcode::C2G_CultureAddProduction), 1u);
    EXPECT_EQ(Sown().posidxinpot(), 1);
    UIManager::Ins->CloseDialog<PlantSelDialog>();
    Seconds(0.5);

    // A pot with a crop: message 1038 first, the request on its confirmation.
    OpenPlanting(3);
    Press(Tile(1), PotPoint(3));
    ReleaseAt(Tile(1), PotPoint(3));
    Seconds(0.5);
    // The one request counted here is the empty pot's from the first half; the drop on the growing
    // crop has added none until the box is confirmed.
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureAddProduction), 1u);
    ASSERT_EQ(UIMessageChoose::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(UIMessageChoose::Ins->tipText->text, "Replacing the crop restarts its growing time. Continue?");
    ASSERT_TRUE(UIMessageChoose::Ins->confirmBtn->Click());
    ASSERT_EQ(Sent(Enum::Opcode::C2G_CultureAddProduction), 2u);
    EXPECT_EQ(Sown().index(), 3);
    EXPECT_EQ(Sown().plantid(), 20004);
    EXPECT_EQ(Sown().posidxinpot(), 1) << "the growing crop's place";
}

TEST_F(PlantSelDialogTest, AFullPotShowsNoGhostAndItsDropAsksWithoutAPosition) {
    OpenPlanting(5);
    Press(Tile(1), PotPoint(5));
    EXPECT_TRUE(Dragging());
    EXPECT_FALSE(Ghost(5, 1));
    // Both positions hold growing crops, so there is no free one to preview. The drag still
    // starts, and the drop still sends a request.
    EXPECT_FALSE(Ghost(5, 2));
    ReleaseAt(Tile(1), PotPoint(5));
    ASSERT_EQ(Sent(Enum::Opcode::C2G_CultureAddProduction), 1u);
    const auto& sent = Pyrell::LoginHelper::SentMessages().back();
    // An absent number reads as its default through the accessor, so the raw bytes are searched
    // for 0x20, the key of a varint field 4. The other values must not contain that byte: page 1
    // and index 5 do not, and plant 20001 encodes as A1 9C 01. Choosing other values, such as an
    // index of 32, would break the test.
    EXPECT_EQ(sent.bytes.find('\x20'), std::string::npos) << "no posIdxInPot on the wire";
}

TEST_F(PlantSelDialogTest, TheSowingReplyPlacesTheNewCropsQueueNumber) {
    OpenPlanting(1);
    ASSERT_TRUE(FocusShown());
    EXPECT_FALSE(F()->queueArr[0]->gameObject()->activeSelf());
    // The reply carries the crop twice, in the groove's pot and in cropAddMap. Both span 414 s, so
    // change this time and the written-out ones together.
    const std::string crop = Crop(20001, 1, kNow, kNow + 414);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureAddProduction>(
        "page: 1 index: 1 grooveData { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 1 " + crop + " } }"
        " changeData { cultureChange { cropAddMap { key: 1 value { cfgId: 20001 posIdxInPot: 1 startTime: 1700000000 overTime: 1700000414 } } } }")));
    EXPECT_TRUE(F()->queueArr[0]->gameObject()->activeSelf());
    EXPECT_EQ(F()->queueArr[0]->text, "1");
    EXPECT_EQ(Plant(1, 1, 1)->aniHandler->played.back(), "PutDown");
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(PlantSelDialogTest, ItsRegistrationsAreLiveOnceAcrossOpeningsAndGoWithTheClose) {
    // Counts are compared with a baseline taken before the opening, so registrations held by other
    // views do not matter.
    const std::size_t actions = Veltara::InputManager::Instance().ActionCount();
    const std::size_t listeners = TriggerListeners();
    OpenPlanting(1);
    EXPECT_EQ(Veltara::InputManager::Instance().ActionCount(), actions + 2);
    EXPECT_EQ(TriggerListeners(), listeners + 1);
    // Closed and opened again while the close clip plays.
    UIManager::Ins->CloseDialog<PlantSelDialog>();
    // Two frames are too few for the close to finish, so the reopening overlaps it. The counts
    // must then show the registrations neither doubled nor dropped by the late end of the close.
    Frames(2);
    UIManager::Ins->OpenDialog("PlantSelDialog");
    Seconds(0.5);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Veltara::InputManager::Instance().ActionCount(), actions + 2);
    EXPECT_EQ(TriggerListeners(), listeners + 1);
    UIManager::Ins->CloseDialog<PlantSelDialog>();
    Seconds(0.5);
    EXPECT_EQ(Veltara::InputManager::Instance().ActionCount(), actions);
    EXPECT_EQ(TriggerListeners(), listeners);
    EXPECT_EQ(C::Ins->Mode, C::Normal);
}

TEST_F(PlantSelDialogTest, AChainReopenForAPotThatHasGoneClosesTheDialog) {
    OpenPlanting(1);
    UIManager::Ins->CloseDialog<PlantSelDialog>();
    Seconds(0.5);
    // Destroying the page's scene removes the pot while the closed dialog may still refer to it.
    PottingScene::Ins->DestroyTabScene(1);
    Frames(1);
    log.Clear();
    // No pot is passed here, unlike in OpenPlanting, so the dialog has to fall back on the one
    // from its last opening.
    UIManager::Ins->OpenDialog("PlantSelDialog");
    Seconds(0.5);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Errors(), (Lines{"PlantSelDialog.OnShowView: the pot has gone; the dialog closes"}));
    EXPECT_EQ(C::Ins->Mode, C::Normal);
}

TEST_F(PlantSelDialogTest, ATileWithoutAPlantRowIsEmptyAndStartsNothing) {
    OpenPlanting(1);
    log.Clear();
    // The tile is refilled directly with an id that has no plant row, replacing the carrot it
    // showed. Icon, time and plant must not survive from that earlier filling.
    Tile(1)->ShowPantInfo(29999, Pot(1, 1));
    EXPECT_EQ(Tile(1)->plantCfg, nullptr);
    EXPECT_EQ(Tile(1)->timeLabel->text, "");
    EXPECT_FALSE(Errors().empty()) << "the lookup records the missing row";
    Press(Tile(1), PotPoint(1));
    EXPECT_FALSE(Dragging());
    EXPECT_FALSE(PopupShown());
    // The full gesture ends over a pot with free positions, so only the missing plant can keep the
    // request from being sent.
    ReleaseAt(Tile(1), PotPoint(1));
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureAddProduction), 0u);
}

}  // namespace
}  // namespace layer::pottingtest
