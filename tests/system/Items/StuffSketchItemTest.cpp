// The item card: id resolution, frames and stars by kind, counts, the
// awakening gain, the received mark, the click and the list contexts.
#include "host/Tavu/Animator.h"
#include "system/Items/ItemsFixture.h"

namespace layer::itemstest {
namespace {

using ItemCard = ItemsFixture;

// An empty suffix gives a path ending in "frame_.png", the frame expected for type 10 and for an
// id found in no table.
std::string Frame(std::string_view suffix) { return "sprite/common/item/frame/frame_" + std::string(suffix) + ".png"; }

// Adds one for a star that is set and active; an unset entry adds nothing.
int StarsShown(const std::vector<Tavu::Ref<Tavu::GameObject>>& stars) {
    int n = 0;
    for (const auto& s : stars) n += s && s->activeSelf();
    return n;
}

TEST_F(ItemCard, FrameStarsAndPictureFollowTheKindOfThing) {
    struct Case {
        std::int32_t id;
        std::string frame;
        int row;    // 0: no star row shown, else 1 or 2
        int stars;  // stars shown on that row
        bool elfPicture;
    };
    for (const Case& c : std::vector<Case>{{20001, Frame("plant"), 0, 0, false},
                                           {500, Frame("0"), 0, 0, false},
                                           {21001, Frame("0"), 0, 0, false},
                                           {30101, Frame("paper"), 0, 0, false},
                                           {80001, Frame("paper"), 0, 0, false},
                                           {40013, Frame("paper"), 1, 3, false},  // a product shows its stars
                                           {95001, Frame(""), 0, 0, false},       // type 10: the empty suffix
                                           {60001, Frame("paper"), 0, 0, false},  // a formula: no stars
                                           {70101, Frame("elf"), 2, 1, true}}) {
        // A new card for each case keeps stars or pictures of the previous id from passing as this
        // one's.
        StuffSketchItem* card = NewCard();
        ASSERT_NE(card, nullptr);
        card->handler->ItemCfgRefresh(c.id);
        EXPECT_EQ(card->frame->sprite, c.frame) << c.id;
        // Both rows are checked in every case, so row 0 means that both are hidden. Item 40013
        // uses the first row with 3 stars, 70101 the second with 1.
        EXPECT_EQ(Shown(card->starPa1), c.row == 1) << c.id;
        EXPECT_EQ(Shown(card->starPa2), c.row == 2) << c.id;
        if (c.row == 1) {
            EXPECT_EQ(StarsShown(card->StarObjArr1), c.stars) << c.id;
        }
        if (c.row == 2) {
            EXPECT_EQ(StarsShown(card->StarObjArr2), c.stars) << c.id;
        }
        EXPECT_EQ(Shown(card->elf_icon), c.elfPicture) << c.id;
        EXPECT_EQ(Shown(card->icon), !c.elfPicture) << c.id;
        // The checks above look at visibility alone; this one asks that at least one of the two
        // pictures was given a path.
        EXPECT_FALSE(card->icon->sprite.empty() && card->elf_icon->sprite.empty()) << c.id;
    }
    EXPECT_EQ(Errors(), Lines{});  // the lookups are silent
}

TEST_F(ItemCard, AnIdInNoTableIsRecordedAndShowsTheEmptyFrameAlone) {
    StuffSketchItem* card = NewCard();
    // The calls chained after the failed lookup have no item to work on. They must still return
    // the handler and add no error of their own, since the list below holds a single line.
    card->handler->ItemCfgRefresh(424242).NameShow().StarShow().PlayAnimation(3);
    EXPECT_EQ(Errors(), Lines{"StuffItemHandler.ItemCfgRefresh: no item, formula or fairy of id 424242"});
    EXPECT_EQ(card->frame->sprite, Frame(""));
    EXPECT_FALSE(Shown(card->icon));
    EXPECT_FALSE(Shown(card->elf_icon));
    EXPECT_FALSE(Shown(card->nameLabel));
    // No id at all changes nothing.
    card->handler->ItemCfgRefresh(40013);
    card->handler->ItemCfgRefresh(std::nullopt);
    // An empty id is not treated as an unknown one: the paper frame of 40013 stays instead of
    // giving way to the empty frame.
    EXPECT_EQ(card->frame->sprite, Frame("paper"));
}

TEST_F(ItemCard, CountAlwaysWritesAndHidesAtOneOrLessUnlessForced) {
    struct Case {
        std::int64_t n;
        bool force;
        bool shown;
    };
    StuffSketchItem* card = NewCard();
    EXPECT_FALSE(Shown(card->count));  // the handler starts with it hidden
    // One card runs through the cases in order, so the count also has to come back after being
    // hidden. The text is written even while hidden: {0, false} leaves "0" in an unseen label.
    // Forcing shows 1 and 0 as well.
    for (const Case& c : std::vector<Case>{{1, false, false}, {0, false, false}, {2, false, true}, {1, true, true}, {0, true, true}}) {
        card->handler->CountShow(c.n, c.force);
        EXPECT_EQ(card->count->text, std::to_string(c.n));
        EXPECT_EQ(Shown(card->count), c.shown) << c.n << " " << c.force;
    }
}

TEST_F(ItemCard, AwakeningGainShowsOnlyForAnOwnedAwakenedFairy) {
    StuffSketchItem* card = NewCard();
    card->handler->ItemCfgRefresh(70101).PlayAnimation(3);
    EXPECT_EQ(card->text_elf_awake->text, "");  // not owned
    // Both changes use key 7, so the second one replaces the first fairy entry instead of adding
    // another.
    Change("elfsChange { addUpdata { key: 7 value { cfgID: 70101 awakenValue: 0 } } }");
    card->handler->PlayAnimation(3);
    EXPECT_EQ(card->text_elf_awake->text, "");  // owned, no awakening
    Change("elfsChange { addUpdata { key: 7 value { cfgID: 70101 awakenValue: 5 } } }");
    card->handler->PlayAnimation(3);
    // The text shows the argument 3, not the awakening value 5. The stored value only decides
    // whether the gain appears.
    EXPECT_EQ(card->text_elf_awake->text, "觉醒度:+3");
    EXPECT_EQ(card->ani_elf->CurrentState(), "elf_repeat_info");
}

TEST_F(ItemCard, ReceivedMarkDimsAndARefreshClearsIt) {
    StuffSketchItem* card = NewCard();
    card->handler->ItemCfgRefresh(40013).ShowReceived();
    EXPECT_TRUE(Shown(card->text_received));
    // 0x7F / 255 is about 0.498 in each colour channel, with alpha left at 1.
    const Tavu::Color dim{0x7F / 255.0, 0x7F / 255.0, 0x7F / 255.0, 1};
    EXPECT_EQ(card->icon->color, dim);
    EXPECT_EQ(card->frame->color, dim);
    // Refreshing with the same id is enough to take the mark and the tint away; a reused card
    // needs no separate reset.
    card->handler->ItemCfgRefresh(40013);
    EXPECT_FALSE(Shown(card->text_received));
    EXPECT_EQ(card->icon->color, (Tavu::Color{1, 1, 1, 1}));

    // A layout without the mark: HideReceived leaves the tint alone.
    ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(R"(prefabs { path: "t/card/bare" binder: "ViewEnvoy" class_name: "StuffSketchItem"
        children { name: "icon" components: "UIImage" } })", "t"));
    StuffSketchItem* bare = NewCard("t/card/bare");
    EXPECT_FALSE(bare->text_received);
    EXPECT_FALSE(bare->starPa1);
    // The tint is set by hand, so that a reset to white would be noticed. HideReceived and
    // StarShow must both cope with the unset references.
    bare->icon->color = dim;
    bare->handler->HideReceived().StarShow();
    EXPECT_EQ(bare->icon->color, dim);
}

TEST_F(ItemCard, OnlyAGivenActionEnablesTheButtonAndAClickRunsIt) {
    StuffSketchItem* card = NewCard();
    EXPECT_FALSE(card->itemBtn->Click());  // disabled from the start
    int runs = 0;
    card->handler->AddCliker([&] { ++runs; });
    Seconds(0.5);  // popped in: the click wrapper lets it through
    EXPECT_TRUE(card->itemBtn->Click());
    EXPECT_EQ(runs, 1);
    // A null action disables the button again, so the click is refused and the earlier action does
    // not run a second time.
    card->handler->AddCliker(nullptr);
    EXPECT_FALSE(card->itemBtn->Click());
    EXPECT_EQ(runs, 1);
}

TEST_F(ItemCard, ContextsFillFromTheirOwnersSources) {
    // The source is asked with a position counted from 1, while ScrollCellIndex takes an index
    // from 0. Index 1 thus asks for position 2 and gets 20001; index 5 asks for position 6 and
    // gets nothing.
    StuffSketchItem::SetSource(StuffSketchItem::ItemsDisplayDialog, [](int idx) -> std::optional<ItemIdNumStruct> {
        if (idx > 2) return std::nullopt;
        return ItemIdNumStruct{idx == 1 ? 40013 : 20001, 5};
    });
    StuffSketchItem* card = NewCard();
    card->ScrollCellIndex(1, StuffSketchItem::ItemsDisplayDialog);
    EXPECT_EQ(card->idx, 2);
    EXPECT_EQ(card->frame->sprite, Frame("plant"));
    EXPECT_TRUE(Shown(card->nameLabel));
    EXPECT_EQ(card->count->text, "5");
    EXPECT_FALSE(card->itemBtn->touchEnabled);  // context 3 sets no click

    // Past the owner's list, an unknown context, a context whose owner is not open.
    card->ScrollCellIndex(5, StuffSketchItem::ItemsDisplayDialog);
    EXPECT_EQ(Errors(), Lines{"StuffSketchItem.OnScrollCellIndex: context 3 has no entry 6"});
    card->ScrollCellIndex(0, 9);
    card->ScrollCellIndex(0, StuffSketchItem::CultivatePotDetailDialog);
    EXPECT_EQ(Errors().back(), "StuffSketchItem.OnScrollCellIndex: context 1 has no entry 1");  // no pot detail open
    // None of the three failed fills touched the card: it still has the frame of position 2.
    EXPECT_EQ(card->frame->sprite, Frame("plant"));
}

TEST_F(ItemCard, WarehouseCardLooksItsGoodsUpWhenPressed) {
    Hold(10001, 4);
    StuffSketchItem::SetSource(StuffSketchItem::WarehouseDialog, [](int) -> std::optional<ItemIdNumStruct> {
        // The amount is read from the player state when the card is filled, so the card keeps
        // showing 4 after the state changes.
        return ItemIdNumStruct{10001, GameData::Player->GetGoodsNum(10001)};
    });
    StuffSketchItem* card = NewCard();
    card->ScrollCellIndex(0, StuffSketchItem::WarehouseDialog);
    EXPECT_EQ(card->count->text, "4");
    EXPECT_TRUE(card->itemBtn->touchEnabled);
    Seconds(0.5);
    Change("itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 0 } } }");  // sold out meanwhile
    // The log is emptied so that the exact comparison below covers the click alone.
    log.Clear();
    // The click is accepted because the card's button is still on; it is the action behind it that
    // finds the item gone.
    EXPECT_TRUE(card->itemBtn->Click());
    EXPECT_EQ(Errors(), Lines{"StuffSketchItem.WarehouseAction: the item is no longer held 10001"});
}

}  // namespace
}  // namespace layer::itemstest
