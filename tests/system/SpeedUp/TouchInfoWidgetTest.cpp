// The touch pop-up: one panel at a time, the plant's sowing cost against the
// stock, mushrooms that cost nothing, and rows that are missing.
#include "cfg_msg/item.pb.h"
#include "cfg_msg/plant.pb.h"
#include "config_tables/CfgTestSupport.h"
#include "system/ComWidget/TouchInfoWidgetPanels.h"
#include "system/Items/ItemsFixture.h"

namespace layer::itemstest {
namespace {

// Each test gets a new pop-up from SetUp, drives it through TouchWidgetShow alone, then reads the
// panels' roots, their texts and the error log. That call has three answers: true when a plant's
// cost is on display, false for a plant that costs nothing, and nothing for the name and content
// panels, for hiding and for rows or panels that are missing. Stock and config rows come from the
// items fixture, so a test sets its counts before the show that reads them.
class TouchPopUp : public ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        popUp = TouchInfoWidget::Create(nullptr, {3, 4, 0});
        // A fatal failure in SetUp keeps the test body from running, so the tests use the three
        // panels without checking them again.
        ASSERT_NE(popUp, nullptr);
        ASSERT_NE(popUp->NamePanel(), nullptr);
        ASSERT_NE(popUp->ContentPanel(), nullptr);
        ASSERT_NE(popUp->CultivatePanel(), nullptr);
    }
    // Which panels' roots are shown: name, content, cultivate.
    [[nodiscard]] std::vector<bool> Shown() const {
        return {popUp->NamePanel()->Root()->activeSelf(), popUp->ContentPanel()->Root()->activeSelf(),
                popUp->CultivatePanel()->Root()->activeSelf()};
    }
    TouchInfoWidget* popUp = nullptr;
};

using Panel = Enum::TouchInfoWidget;

// One pop-up goes through name, content and none in turn, so each step also proves that the panel
// before it was switched off.
TEST_F(TouchPopUp, ShowsOnePanelAtATimeAndNoneHidesThemAll) {
    EXPECT_EQ(popUp->sceneObject->transform()->position(), (Tavu::Vector3{3, 4, 0}));
    EXPECT_EQ(popUp->RecTran.get(), popUp->transform.get());
    EXPECT_EQ(popUp->TouchWidgetShow(Panel::Name, TouchInfoWidget::ShowArgs::OfName("Moon Carrot")), std::nullopt);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(popUp->NamePanel()->text_name->text, "Moon Carrot");

    // Only a normal line: the red one shows empty.
    popUp->ContentPanel()->text_redLabel->text = "stale";
    // The text planted above gives the check below its force: a label that was empty from the
    // start would pass even if the show left it alone, and an old red line would stay under a new
    // name.
    popUp->TouchWidgetShow(Panel::Content, TouchInfoWidget::ShowArgs::OfContent("Pot", std::nullopt, "Level 3 needed"));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(popUp->PanelShow, Panel::Content);
    auto* content = popUp->ContentPanel();
    EXPECT_EQ(content->text_name->text, "Pot");
    EXPECT_EQ(content->text_redLabel->text, "");
    EXPECT_EQ(content->text_normalLabel->text, "Level 3 needed");

    EXPECT_EQ(popUp->TouchWidgetShow(std::nullopt), std::nullopt);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(popUp->PanelShow, std::nullopt);
    EXPECT_EQ(Errors(), Lines{});
}

// The stock steps across a cost of 1: 0 is red, 1 is already green, 5 stays green. The answer is
// true in the red case too, so it does not say that the plant can be paid for.
TEST_F(TouchPopUp, CultivatePanelShowsTheCostInGreenFromExactlyEnough) {
    struct Case {
        std::int32_t held;
        std::string label;
    };
    const cfg_gen::plant_row* plant = _cfg.get_plant(20001);  // costs one 21001
    ASSERT_NE(plant, nullptr);
    Hold(20001, 7);
    for (const Case& c : std::vector<Case>{{0, "<color=red>0/1</color>"}, {1, "<color=green>1/1</color>"},
                                           {5, "<color=green>5/1</color>"}}) {
        // Hold sets the count and does not add to it: after 0 and 1, holding 5 shows 5/1, not 6/1.
        Hold(21001, c.held);
        EXPECT_EQ(popUp->TouchWidgetShow(Panel::Cultivate, TouchInfoWidget::ShowArgs::OfPlant(20001)), true) << c.held;
        auto* cultivate = popUp->CultivatePanel();
        EXPECT_EQ(cultivate->text_consumeLabel->text, c.label);
        EXPECT_EQ(cultivate->text_storeNum->text, "库存: 7");
        EXPECT_EQ(cultivate->text_name->text, _cfg.get_item(20001)->name());
        EXPECT_EQ(cultivate->img_material->sprite, _cfg.get_item(21001)->icon() + ".png");
        EXPECT_EQ(cultivate->plantCfg, plant);
    }
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(TouchPopUp, MushroomAnswersFalseAndLeavesTheTextsAsTheyWere) {
    auto* cultivate = popUp->CultivatePanel();
    cultivate->text_name->text = "before";
    cultivate->text_consumeLabel->text = "before";
    cultivate->text_storeNum->text = "before";
    // Hidden beforehand, so the last check proves that a refused show does not switch the pop-up
    // on.
    popUp->sceneObject->SetActive(false);  // as the caller had it
    EXPECT_EQ(popUp->TouchWidgetShow(Panel::Cultivate, TouchInfoWidget::ShowArgs::OfPlant(20004)), false);
    EXPECT_EQ(cultivate->text_name->text, "before");
    EXPECT_EQ(cultivate->text_consumeLabel->text, "before");
    EXPECT_EQ(cultivate->text_storeNum->text, "before");
    EXPECT_FALSE(popUp->sceneObject->activeSelf());
    EXPECT_EQ(Errors(), Lines{});
}

// Both failures give no answer, which a caller can tell from the mushroom's false.
TEST_F(TouchPopUp, MissingPlantOrCostRowIsRecordedAndShowsNoCost) {
    EXPECT_EQ(popUp->TouchWidgetShow(Panel::Cultivate, TouchInfoWidget::ShowArgs::OfPlant(29999)), std::nullopt);
    EXPECT_EQ(Errors(), Lines{"_cfg.plant not exists 29999"});
    log.Clear();

    // A plant whose sowing cost names no drop row.
    cfg_gen::plant_list plants;
    // The whole table is copied first, so the odd row is added to the real plants and does not
    // replace them.
    for (const cfg_gen::plant_row& row : _cfg.plant) *plants.add_datas() = row;
    cfg_gen::plant_row* odd = plants.add_datas();
    odd->set_seed_id(29998);
    odd->set_type(1);
    odd->set_cost(399);
    plants.set_count(plants.datas_size());
    {
        // The temporary root only has to live through the load; the show after the block works
        // from the rows in memory.
        cfgtest::TempDataRoot root;
        root.Write("plant", plants);
        _cfg.plant.Reset();
        ASSERT_TRUE(_cfg.plant.LoadFile());
    }
    auto* cultivate = popUp->CultivatePanel();
    cultivate->text_consumeLabel->text = "before";
    // The cost text keeps its old value and the cost row stays null, so no cost of an earlier
    // plant can be taken for this one's.
    EXPECT_EQ(popUp->TouchWidgetShow(Panel::Cultivate, TouchInfoWidget::ShowArgs::OfPlant(29998)), std::nullopt);
    EXPECT_EQ(cultivate->text_consumeLabel->text, "before");
    EXPECT_EQ(cultivate->costRandomCfg, nullptr);
    EXPECT_EQ(Errors(), Lines{"TouchInfoWidget.Cultivate.TouchPanelShow: plant 29998 has no sowing cost in drop 399"});
}

TEST_F(TouchPopUp, PanelMissingFromTheLayoutIsRecorded) {
    // The widget is bound to a bare object and not made by Create, so it has no panels to find.
    Tavu::GameObject* bare = Tavu::PrefabCacheUtil::CreateBoundObject("bare", "TouchInfoWidget", Tavu::BinderKind::ScriptEnvoy, nullptr);
    auto* widget = Bound<TouchInfoWidget>(bare);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->TouchWidgetShow(Panel::Content, TouchInfoWidget::ShowArgs::OfName("x")), std::nullopt);
    EXPECT_EQ(Errors(), Lines{"TouchInfoWidget.TouchWidgetShow: no panel 2"});
}

}  // namespace
}  // namespace layer::itemstest
