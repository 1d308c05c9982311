// The elf display widgets: the nursery card (its source, level or
// attribute, detail button), the land group, the slot figure and the star
// widget.
#include "host/Tavu/ScrollList.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComWidget/ElfCardItem.h"
#include "system/ComWidget/ElfShowItem.h"
#include "system/ComWidget/ElfSpecialityGroup.h"
#include "system/ComWidget/ElfStarShowWidget.h"
#include "system/Nursery/ElfDetailController.h"
#include "system/Progress/ProgressFixture.h"
#include "util/tavu/VeltaraTool.h"

namespace layer::progresstest {
namespace {

// Keys of the three elves that SetUp puts into the player's ElfDic. The cfgID sent with each key
// picks its fairy row, and the tests compare land icons, star counts and the detail controller's
// key against these three.
constexpr std::uint32_t kPip = 11;    // fairy 70101: rarity 1, lands 1 and 3
constexpr std::uint32_t kShade = 12;  // fairy 70301: rarity 1, land 3 alone
constexpr std::uint32_t kEmber = 13;  // fairy 70202: rarity 3, lands 4 and 2

// Cards find their elf through a static source, so a test must call LendRoster before Grid if its
// cards are to draw. Cards ask by place, the source turns the place into a key through roster, and
// the key into an elf through ElfDic.
class ElfWidgets : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // Registers a layout whose one child is a grid with ElfCardItem cells, for Grid to build
        // by its path. A failed assertion in SetUp skips the test body, so no test runs without
        // the layout.
        ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(
            "prefabs { path: \"t/progress/grid\" children { name: \"grid\" components: \"GridView\""
            " cell_prefab: \"prefabs/ui/miaopu/item/ElfCardItem\" } }",
            "progress tests"));
        // Only elf 11 gets an effortValue; the detail button's log line is checked for that 3.
        Change("elfsChange { addUpdata { key: 11 value { cfgID: 70101 level: 5 effortValue: 3 } }"
               " addUpdata { key: 12 value { cfgID: 70301 level: 2 } }"
               " addUpdata { key: 13 value { cfgID: 70202 level: 9 } } }");
        // The order matters: place 1 is kPip, place 2 kShade and place 3 kEmber.
        roster = {kPip, kShade, kEmber};
        log.Clear();
    }
    // The nursery source and the detail controller's fields are static and outlive a test. The
    // lent lambdas capture this fixture, so they must be dropped before it goes, or a card of a
    // later test could call into a dead object.
    void TearDown() override {
        ElfCardItem::SetNurserySource({});
        ElfDetailController::ElfInfo = nullptr;
        ElfDetailController::Context = ElfDetailController::None;
        ProgressFixture::TearDown();
    }
    // Lends the roster's elves (and attribute) to the cards, as the nursery does.
    void LendRoster() {
        // Both lambdas read the members when called, not when lent, so a test may change roster or
        // attribute afterwards.
        ElfCardItem::SetNurserySource(
            {[this](std::int64_t idx) -> ElfInfo* {
                 // Places count from 1: with three elves, 1 to 3 pass while 0 and 4 give null. The
                 // check has to come before roster[idx - 1], which is unchecked.
                 if (idx < 1 || idx > std::int64_t(roster.size())) return nullptr;
                 auto found = GameData::Player->ElfDic.find(roster[idx - 1]);
                 // A key the server has deleted gives null here; reading through end() would be
                 // undefined.
                 return found == GameData::Player->ElfDic.end() ? nullptr : found->second.get();
             },
             [this] { return attribute; }});
    }
    Tavu::ScrollList* Grid(int listId, int count) {
        Tavu::GameObject* root = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("t/progress/grid", nullptr);
        auto* grid = root->FindChild("grid")->GetComponent<Tavu::ScrollList>();
        // Set before the count, so that cells made for the count already know which list they
        // belong to; the card takes its id from this and looks for its elf accordingly.
        grid->listId = listId;
        grid->SetListItemCount(count);
        Frames(1);
        return grid;
    }
    // The index counts from 0 while the card's idx counts from 1, so Card(grid, 0) is the card
    // with idx 1. Null when the cell is no ElfCardItem.
    static ElfCardItem* Card(Tavu::ScrollList* grid, int index0) {
        return dynamic_cast<ElfCardItem*>(grid->ShownCell(index0));
    }
    // Adds each node's own active flag as 0 or 1. An elf with a second land shows 4 nodes, one
    // with a main land alone shows 1.
    static int ShownNodes(const ElfSpecialityGroup* group) {
        int n = 0;
        for (const auto& node : group->nodeArr) n += node->activeSelf();
        return n;
    }
    // The lit stars equal the fairy's rarity: 1 for kPip, 3 for kEmber.
    static int LitStars(const ElfCardItem* card) {
        int n = 0;
        for (const auto& star : card->starArr) n += star->activeSelf();
        return n;
    }

    std::vector<std::uint32_t> roster;
    // Empty makes the cards show the level; a value makes them show that attribute instead.
    std::optional<std::int64_t> attribute;
};

TEST_F(ElfWidgets, NurseryCardShowsItsElfWithLevelOrAttribute) {
    LendRoster();
    Tavu::ScrollList* grid = Grid(ElfCardItemScroll::NurseryDialog, 3);
    ElfCardItem* pip = Card(grid, 0);
    ASSERT_NE(pip, nullptr);
    EXPECT_EQ(pip->idx, 1);
    EXPECT_EQ(pip->id, ElfCardItemScroll::NurseryDialog);
    EXPECT_EQ(pip->img_elf->sprite, "sprite/common/elf/head/70101.png");
    EXPECT_EQ(pip->text_name->text, "Pip");
    EXPECT_EQ(LitStars(pip), 1);
    EXPECT_EQ(pip->text_level->text, "Lv.5");
    EXPECT_TRUE(pip->node_level->activeSelf());
    EXPECT_FALSE(pip->node_class->activeSelf());
    EXPECT_EQ(ShownNodes(pip->group_speciality), 4);  // main and second land
    EXPECT_EQ(pip->group_speciality->img_main->sprite, *VeltaraTool::ItemPlaceIcon(1));
    EXPECT_EQ(pip->group_speciality->img_secondary->sprite, *VeltaraTool::ItemPlaceIcon(3));
    EXPECT_EQ(ShownNodes(Card(grid, 1)->group_speciality), 1);  // main land alone
    EXPECT_EQ(LitStars(Card(grid, 2)), 3);

    // The roster shows an attribute: its value and icon in place of the level,
    // whose text is still written.
    attribute = 2;
    // Setting attribute alone changes nothing on screen: the cards ask the source again only when
    // they are redrawn.
    grid->RefreshAllShownItem();
    Frames(1);
    ElfInfo* elf = GameData::Player->ElfDic.at(kPip).get();
    EXPECT_FALSE(pip->node_level->activeSelf());
    EXPECT_TRUE(pip->node_class->activeSelf());
    // The expected number is computed from the elf itself, so the test checks which property is
    // shown and does not fix its value.
    EXPECT_EQ(pip->text_class->text, IntegerText(elf->ElfPanelShowProperty(2)));
    EXPECT_EQ(pip->img_class->sprite, VeltaraTool::GameAtrIcon(2));
    EXPECT_EQ(pip->text_level->text, "Lv.5");
    EXPECT_EQ(Errors(), Lines{});
}

// Two ways to have no elf. A nursery card without a source logs the missing roster and then the
// nil elf. A card of the select list logs only the nil elf, even though the lent roster has an elf
// at place 1, since that source serves the nursery list.
TEST_F(ElfWidgets, CardWithoutAnElfLogsAndDrawsNothing) {
    struct Case {
        int listId;
        bool lend;
        Lines errors;
    };
    for (const Case& c : std::vector<Case>{
             {ElfCardItemScroll::NurseryDialog, false,
              {"ElfCardItem: the nursery roster is not in this build; no elf for card 1", "elfInfo nil"}},
             {ElfCardItemScroll::ElfSelectDialog, true, {"elfInfo nil"}}}) {
        ElfCardItem::SetNurserySource({});
        if (c.lend) LendRoster();
        // Cleared before the grid is built, because the cards log while Grid runs and the error
        // list is compared whole.
        log.Clear();
        Tavu::ScrollList* grid = Grid(c.listId, 1);
        EXPECT_EQ(Errors(), c.errors) << c.listId;
        EXPECT_EQ(Card(grid, 0)->text_name->text, "") << c.listId;
        EXPECT_FALSE(Card(grid, 0)->elfInfo) << c.listId;
    }
}

// Here the source does return an elf, so the card gets past the nil check and stops at the fairy
// lookup for 99999. The level text stays empty although the elf has level 3: nothing is drawn in
// part.
TEST_F(ElfWidgets, CardOfAnElfWithoutAFairyRowLogsAndDrawsNothing) {
    Change("elfsChange { addUpdata { key: 14 value { cfgID: 99999 level: 3 } } }");
    roster = {14};
    LendRoster();
    log.Clear();
    ElfCardItem* card = Card(Grid(ElfCardItemScroll::NurseryDialog, 1), 0);
    EXPECT_EQ(Errors(), Lines{"ElfCardItem: elf has no fairy row; card not drawn, elf 14"});
    EXPECT_EQ(card->text_level->text, "");
}

TEST_F(ElfWidgets, DetailButtonOpensTheElfDetailUnlessTheGridIsDraggedOrTheElfHasGone) {
    LendRoster();
    Tavu::ScrollList* grid = Grid(ElfCardItemScroll::NurseryDialog, 3);
    ElfCardItem* pip = Card(grid, 0);

    // The button still takes the click during a drag, so Click returns true; the unchanged Context
    // is what shows that the card ignored it.
    grid->BeginDrag();
    ASSERT_TRUE(pip->btn_detail->Click());
    EXPECT_EQ(ElfDetailController::Context, ElfDetailController::None);
    grid->EndDrag();

    log.Clear();
    ASSERT_TRUE(pip->btn_detail->Click());
    EXPECT_EQ(ElfDetailController::Context, ElfDetailController::Nursery);
    EXPECT_EQ(ElfDetailController::ElfInfo.key(), kPip);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Info, "ElfCardItem.BtnDetail: elf 11 effort 3"));

    // The server deleted the elf: the card holds its key and acts on nothing.
    ElfDetailController::Context = ElfDetailController::None;
    // The grid is not refreshed after the deletion, so the card still holds key 11 and has to
    // notice at the tap that the elf is gone.
    Change("elfsChange { del: 11 }");
    log.Clear();
    ASSERT_TRUE(pip->btn_detail->Click());
    EXPECT_EQ(Errors(), Lines{"ElfCardItem.BtnDetail: the elf has gone, key 11"});
    EXPECT_EQ(ElfDetailController::Context, ElfDetailController::None);
}

// The card has already drawn kPip's lands 1 and 3. A main land of 0 makes the whole call a no-op,
// so the second land 2 is ignored too and the icon of land 3 stays. With main land 4 and second
// land 0 the group redraws, and the nodes of the second land go out.
TEST_F(ElfWidgets, LandGroupWithoutAMainLandKeepsWhatItLastDrew) {
    LendRoster();
    ElfSpecialityGroup* group = Card(Grid(ElfCardItemScroll::NurseryDialog, 1), 0)->group_speciality;
    group->ElfSpecialityGroupInit(0, 2);
    EXPECT_EQ(ShownNodes(group), 4);
    EXPECT_EQ(group->img_secondary->sprite, *VeltaraTool::ItemPlaceIcon(3));
    group->ElfSpecialityGroupInit(4, 0);
    EXPECT_EQ(ShownNodes(group), 1);
    EXPECT_EQ(group->img_main->sprite, *VeltaraTool::ItemPlaceIcon(4));
}

TEST_F(ElfWidgets, SlotFigureShowsTheElfOrASilhouetteAndTakesTapsOnlyWithAnAction) {
    auto* slot = Tavu::BoundOn<ElfShowItem>(
        Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/ui/common/item/ElfShowItem", nullptr));
    ASSERT_NE(slot, nullptr);
    slot->ElfShowItemInit(ElfShowItem::Cucoloris);
    EXPECT_TRUE(slot->cucoloris->activeSelf());
    EXPECT_FALSE(slot->body->activeSelf());
    // Click returns false when the slot was set up without a tap action.
    EXPECT_FALSE(slot->clicker->Click());

    std::vector<std::optional<std::int64_t>> tapped;
    // Place 2, level 7, a name, a sprite path without its extension, three stars and the tap
    // action. The action receives the place, so one tap records a single 2.
    slot->ElfShowItemInit(ElfShowItem::Normal, 2, 7, "Ember", "sprite/common/elf/body/70202", 3,
                          [&](std::optional<std::int64_t> idx) { tapped.push_back(idx); });
    EXPECT_FALSE(slot->cucoloris->activeSelf());
    EXPECT_TRUE(slot->body->activeSelf());
    EXPECT_EQ(slot->Lv->text, "LV.7");
    EXPECT_EQ(slot->elfName->text, "Ember");
    EXPECT_EQ(slot->elfShow->sprite, "sprite/common/elf/body/70202.png");
    int lit = 0;
    for (const auto& star : slot->starArr) lit += star->activeSelf();
    EXPECT_EQ(lit, 3);
    EXPECT_TRUE(slot->clicker->Click());
    EXPECT_EQ(tapped, (std::vector<std::optional<std::int64_t>>{2}));

    // No level given: the level text keeps what it showed.
    slot->ElfShowItemInit(ElfShowItem::Normal, 1, std::nullopt, "Pip");
    EXPECT_EQ(slot->Lv->text, "LV.7");
    // The action of the earlier setup does not carry over: a setup without one makes the slot
    // refuse taps again.
    EXPECT_FALSE(slot->clicker->Click());
}

TEST_F(ElfWidgets, SlotFigureOfALayoutWithoutALevelTextShowsNoLevel) {
    // A bare root with no children, so the binder finds no Lv text to bind.
    ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(
        "prefabs { path: \"t/progress/slot\" binder: \"ScriptController\" class_name: \"ElfShowItem\" }", "progress tests"));
    auto* slot = Tavu::BoundOn<ElfShowItem>(Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("t/progress/slot", nullptr));
    ASSERT_NE(slot, nullptr);
    // Level 4 is given but has nowhere to go: the slot skips it without logging an error or
    // creating the child.
    slot->ElfShowItemInit(ElfShowItem::Normal, 1, 4, "Pip", "p", 2);
    EXPECT_FALSE(slot->Lv);
    EXPECT_EQ(slot->sceneObject->FindChild("Lv"), nullptr);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(ElfWidgets, StarWidgetShowsOneStarAlone) {
    auto* widget = Tavu::BoundOn<ElfStarShowWidget>(
        Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/ui/common/item/ElfStarShow", nullptr));
    ASSERT_NE(widget, nullptr);
    // The same widget takes all levels in turn, so each call must also put out the star lit before
    // it. Level 3 lights index 2 alone; level 0 matches no star, because i + 1 starts at 1, and so
    // must clear the star left by level 1.
    for (std::int64_t level : {3, 6, 1, 0, 7}) {
        widget->ElfStarShow(level);
        for (std::size_t i = 0; i < widget->StarArr.size(); ++i)
            EXPECT_EQ(widget->StarArr[i]->activeSelf(), std::int64_t(i + 1) == level) << level << " star " << i + 1;
    }
}

}  // namespace
}  // namespace layer::progresstest
