// The nursery roster: its list by land, order and mode, its controls, the
// growth events and replies, the late replies after it closed, and its one
// set of registrations across openings.
#include "client/nursery.pb.h"
#include "host/Tavu/UI/CusUIToggle.h"
#include "system/ComWidget/ElfCardItem.h"
#include "system/ComWidget/ToggleGroup.h"
#include "system/Nursery/ElfGrowUp.h"
#include "system/Nursery/NurseryFixture.h"
#include "system/Progress/ProgressFixture.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"

namespace layer::nurserytest {
namespace {

using Keys = std::vector<std::uint32_t>;
namespace Mode = Enum::ElfController::SortMode;

// Gives the player five elves with planned ties in rarity, level and fairy, then checks the roster
// from two sides: by calling the sort setters of NurseryController directly, and by tapping the
// open dialog or delivering events and replies to it. The expected lists are elf keys in display
// order, so a change to the elves in SetUp changes nearly every expectation below.
class NurseryRoster : public NurseryFixture {
protected:
    void SetUp() override {
        NurseryFixture::SetUp();
        // Rarity 1 lands 1+3 (two of one fairy), 2 lands 4+2, 1 land 3, 3 lands 2+1.
        Elf(11, "cfgID: 70101 level: 5");
        Elf(12, "cfgID: 70201 level: 5");
        Elf(13, "cfgID: 70301 level: 2");
        Elf(14, "cfgID: 70401 level: 9");
        Elf(15, "cfgID: 70101 level: 5");
        // The base SetUp has already cleared the log, but adding the elves may write to it again,
        // and several tests compare the errors with an empty list.
        log.Clear();
    }
    static NurseryDialog* Roster() { return NurseryDialog::Ins; }
    // Counts from zero, as the grid does, while Tab, GetElfIdx and ElfAt count from one. The
    // result is null when the cell is not an ElfCardItem.
    static ElfCardItem* Card(int index0) {
        return dynamic_cast<ElfCardItem*>(Roster()->scrollview->ShownCell(index0));
    }
    // Takes the tab number from one, so tab 4 is ToggleArr[3]. Asking for the tab already shown
    // fails the assertion, because that toggle refuses the tap. An ASSERT here leaves this helper
    // only; the calling test goes on.
    static void Tab(int i) {
        ASSERT_TRUE(Roster()->ctl_page_togglegroup);
        Veltara::CusUIToggle* toggle = Roster()->ctl_page_togglegroup->ToggleArr[std::size_t(i - 1)].get();
        ASSERT_TRUE(toggle && toggle->Click());
    }
    static void Sort(int mode, bool largerFirst, std::int64_t land = 5) {
        // Clearing first drops the settings of the previous call, so the list is built once, when
        // the mode arrives as the last of the three. Without it the first setter would already
        // work with the old order and mode.
        NurseryController::Clear();
        NurseryController::ElfsSortSpeciality(land);
        NurseryController::ElfsSortOrder(largerFirst);
        NurseryController::ElfsSortMode(mode);
    }
};

TEST_F(NurseryRoster, OpensOnAllElvesByRarityLargerFirstWithTheCardsFilled) {
    OpenRoster();
    ASSERT_NE(Roster(), nullptr);
    EXPECT_EQ(Roster()->ctl_page_togglegroup->index, NurseryDialog::kAllTab);
    // The options count from zero, so value 1 is the second entry, rarity, in line with
    // LastSortMode below.
    EXPECT_EQ(Roster()->filter->value(), 1);
    EXPECT_EQ(Roster()->filter->options(), (std::vector<std::string>{"等级", "稀有度", "炼金", "培育", "探索", "运气"}));
    EXPECT_EQ(NurseryController::LastSortMode, Mode::Rarity);
    EXPECT_EQ(NurseryController::LastSortOrder, true);
    // Rarity 3 (14) leads, then rarity 2 (12). The three of rarity 1 fall back to the fairy id,
    // 70101 before 70301, and the two of fairy 70101 to their keys, 11 before 15.
    EXPECT_EQ(Listed(), (Keys{14, 12, 11, 15, 13}));
    EXPECT_EQ(Roster()->scrollview->ItemCount(), 5);
    EXPECT_EQ(Roster()->scrollview->listId, 2);
    ASSERT_NE(Card(0), nullptr);
    EXPECT_EQ(Card(0)->text_name->text, "Cliff");
    EXPECT_EQ(Card(4)->text_name->text, "Brook");
    EXPECT_FALSE(Roster()->rt_tip->activeSelf());
    EXPECT_EQ(Errors(), Lines{});
}

// Equal keys come out by fairy id, then by elf key, whichever the order.
TEST_F(NurseryRoster, EveryModeAndOrderGivesOneDefinedOrder) {
    struct Case {
        int mode;
        bool largerFirst;
        std::int64_t land;
        Keys want;
    };
    // Turning the order flips the main key but not the tie-breaks. By level, smaller first, 13
    // (level 2) leads, 14 (level 9) ends, and the three of level 5 stay 11, 15, 12 just as they do
    // larger first. Lands 1 to 4 filter, an elf with two lands appearing under both, while 0, 5
    // and 7 let the whole roster through.
    const Case cases[] = {
        {Mode::Rarity, true, 5, {14, 12, 11, 15, 13}},  {Mode::Rarity, false, 5, {11, 15, 13, 12, 14}},
        {Mode::Level, true, 5, {14, 11, 15, 12, 13}},   {Mode::Level, false, 5, {13, 11, 15, 12, 14}},
        {Mode::Rarity, true, 1, {14, 11, 15}},          {Mode::Rarity, true, 2, {14, 12}},
        {Mode::Rarity, true, 3, {11, 15, 13}},          {Mode::Rarity, true, 4, {12}},
        {Mode::Rarity, true, 0, {14, 12, 11, 15, 13}},  {Mode::Rarity, true, 7, {14, 12, 11, 15, 13}},
    };
    for (const Case& c : cases) {
        Sort(c.mode, c.largerFirst, c.land);
        EXPECT_EQ(Listed(), c.want) << "mode " << c.mode << " larger first " << c.largerFirst << " land " << c.land;
    }
}

TEST_F(NurseryRoster, AttributeModesSortOnTheUnroundedValueAndNameTheCardsAttribute) {
    // Both show 14 gathering: 13.2 (fairy 70101) and 13.75 (fairy 70301).
    Change("elfsChange { del: [11, 12, 13, 14, 15] }");
    Elf(21, "cfgID: 70101 level: 1");
    Elf(22, "cfgID: 70301 level: 4 awakenStage: 1");
    // The premise of the test: the shown numbers tie. A sort on them would fall back to the fairy
    // id and put 21 first both ways, so the larger-first list with 22 ahead is the one that proves
    // the unrounded value is used.
    ASSERT_EQ(Record(21)->ElfPanelShowProperty(1), Record(22)->ElfPanelShowProperty(1));
    Sort(Mode::Gather, true);
    EXPECT_EQ(Listed(), (Keys{22, 21}));
    EXPECT_EQ(NurseryController::ShowAttribute, 1);
    Sort(Mode::Gather, false);
    EXPECT_EQ(Listed(), (Keys{21, 22}));
    // Level and rarity name no attribute for the card. The other modes map to attribute numbers
    // that do not follow the order of the drop-down: alchemy comes third there and is attribute 3,
    // but gathering comes fifth and is attribute 1.
    const std::pair<int, std::optional<std::int64_t>> shown[] = {
        {Mode::Level, std::nullopt}, {Mode::Rarity, std::nullopt}, {Mode::Metallury, 3},
        {Mode::Cultivate, 2},        {Mode::Gather, 1},            {Mode::Lucky, 4}};
    for (auto [mode, attribute] : shown) {
        Sort(mode, true);
        EXPECT_EQ(NurseryController::ShowAttribute, attribute) << "mode " << mode;
    }
}

TEST_F(NurseryRoster, NothingIsBuiltUntilLandOrderAndModeAreAllSet) {
    NurseryController::Clear();
    NurseryController::ElfsSortSpeciality(5);
    NurseryController::ElfsSortMode(Mode::Level);
    // The order is still unset, and an unbuilt list differs from an empty one: Elfs has no value
    // at all. The lookups must cope with that, giving position 0 and a null elf.
    EXPECT_FALSE(NurseryController::Elfs.has_value());
    EXPECT_EQ(NurseryController::GetElfIdx(11), 0);
    EXPECT_EQ(NurseryController::ElfAt(1), nullptr);
    NurseryController::ElfsSortOrder(false);
    ASSERT_TRUE(NurseryController::Elfs.has_value());
    // Positions count from one, which leaves 0 free to mean "not listed". By level, smaller first,
    // the list is 13, 11, 15, 12, 14, so key 11 is second, and ElfAt(6) is one past the end.
    EXPECT_EQ(NurseryController::GetElfIdx(11), 2);
    EXPECT_EQ(NurseryController::GetElfIdx(99), 0);
    EXPECT_EQ(NurseryController::ElfAt(1), Record(13));
    EXPECT_EQ(NurseryController::ElfAt(6), nullptr);
}

TEST_F(NurseryRoster, TabsOrderAndDropDownRebuildTheGrid) {
    OpenRoster();
    Tab(4);
    // Of the five, 12 alone has land 4.
    EXPECT_EQ(Listed(), (Keys{12}));
    EXPECT_EQ(Roster()->scrollview->ItemCount(), 1);
    // The current tab takes no tap.
    EXPECT_FALSE(Roster()->ctl_page_togglegroup->ToggleArr[3]->Click());

    // Back to the full list, so that the next expectations show the order and mode without a land
    // filter.
    Tab(5);
    ASSERT_TRUE(Click(Roster()->btn_order));
    EXPECT_TRUE(Roster()->btn_order->Selected());
    EXPECT_EQ(NurseryController::LastSortOrder, false);
    // The button changes the order and keeps the mode, so this is still rarity, now from the
    // smallest.
    EXPECT_EQ(Listed(), (Keys{11, 15, 13, 12, 14}));
    EXPECT_EQ(Card(0)->text_name->text, "Pip");

    ASSERT_TRUE(Roster()->filter->Choose(0));
    EXPECT_EQ(NurseryController::LastSortMode, Mode::Level);
    // The drop-down in turn keeps the order set by the button: level, still smaller first.
    EXPECT_EQ(Listed(), (Keys{13, 11, 15, 12, 14}));
    // The same entry again changes nothing: no list is built, no cell filled.
    const int fills = Roster()->scrollview->fillCount;
    // Choose accepts the current entry and returns true, so the unchanged fill count is what shows
    // that nothing was rebuilt; an index past the last entry returns false.
    ASSERT_TRUE(Roster()->filter->Choose(0));
    EXPECT_EQ(Roster()->scrollview->fillCount, fills);
    EXPECT_FALSE(Roster()->filter->Choose(6)) << "no seventh entry";

    ASSERT_TRUE(Roster()->filter->Choose(2));
    EXPECT_TRUE(Shown(Card(0)->node_class)) << "the alchemy value in place of the level";
}

TEST_F(NurseryRoster, AnEmptyListShowsTheNoticeAndNoCells) {
    // Leaves 13, whose one land is 3. The full list and tab 3 therefore have a card, while tab 1
    // is empty.
    Change("elfsChange { del: [11, 12, 14, 15] }");
    OpenRoster();
    EXPECT_FALSE(Roster()->rt_tip->activeSelf());
    Tab(1);
    EXPECT_EQ(Roster()->scrollview->ItemCount(), 0);
    EXPECT_TRUE(Roster()->rt_tip->activeSelf());
    Tab(3);
    EXPECT_FALSE(Roster()->rt_tip->activeSelf());
}

TEST_F(NurseryRoster, ALevelUpRefreshesOneCellInPlaceAndAnEvolutionSortsAgain) {
    OpenRoster();
    ASSERT_TRUE(Roster()->filter->Choose(0));  // level, larger first: 14 11 15 12 13
    Elf(13, "cfgID: 70301 level: 12");
    // Taken after the record has changed, so the single extra fill counted below belongs to the
    // event and not to the change block.
    const int fills = Roster()->scrollview->fillCount;
    TriggerMgr::Trigger(Enum::TriggerMgr::NurseryElfLevelUp, {Value(std::int64_t(13)), Value(std::int64_t(10))});
    EXPECT_EQ(Roster()->scrollview->fillCount, fills + 1);
    // At level 12 the elf would now lead the list, yet it stays last and its cell, index 4, shows
    // the new level. The list may thus be out of order until something sorts it again.
    EXPECT_EQ(Listed(), (Keys{14, 11, 15, 12, 13})) << "no re-sort";
    EXPECT_EQ(Card(4)->text_level->text, "Lv.12");
    // An elf of another tab changes nothing.
    Tab(4);
    TriggerMgr::Trigger(Enum::TriggerMgr::NurseryElfLevelUp, {Value(std::int64_t(13)), Value(std::int64_t(1))});
    Tab(5);
    // The arguments are config ids here, not an elf key and a gain as in the level-up event. The
    // levels are now 12, 9, 5, 5, 5, which brings 13 to the front.
    TriggerMgr::Trigger(Enum::TriggerMgr::NurseryElfEvolution, {Value(std::int64_t(70301)), Value(std::int64_t(70301))});
    EXPECT_EQ(Listed(), (Keys{13, 14, 11, 15, 12}));
}

TEST_F(NurseryRoster, EachReplyAppliesItsBlockFiresItsEventAndOpensItsResult) {
    OpenRoster();
    // The counters must exist before the replies come in, since they count what is fired from then
    // on.
    progresstest::EventCount levelled(Enum::TriggerMgr::NurseryElfLevelUp);
    progresstest::EventCount awoken(Enum::TriggerMgr::NurseryElfAwake);
    progresstest::EventCount evolved(Enum::TriggerMgr::NurseryElfEvolution);

    ASSERT_TRUE(Deliver<Veltara::G2C_ElfLevelUp>(
        "changeData { elfsChange { addUpdata { key: 11 value { cfgID: 70101 level: 8 } } } } elfKey: 11 upLevel: 3"));
    EXPECT_EQ(Record(11)->Level, 8);
    EXPECT_EQ(levelled.count, 1);
    EXPECT_TRUE(Logged(Tavu::LogLevel::Warning, "NurseryController.ElfLevelUpCB"));
    Seconds(0.6);
    ASSERT_NE(ElfGrowUpLevel::Ins, nullptr);
    EXPECT_EQ(ElfGrowUpLevel::Ins->showType, 1);
    EXPECT_EQ(ElfGrowUpLevel::Ins->upValue, 3);
    EXPECT_EQ(ElfGrowUpLevel::Ins->elfInfo.get(), Record(11));
    // Closed before the next reply, so that the following result opens over the roster and not
    // over this one.
    ElfGrowUpLevel::Ins->OnBgClick();
    Seconds(0.6);

    ASSERT_TRUE(Deliver<Veltara::G2C_ElfAwake>(
        "changeData { elfsChange { addUpdata { key: 12 value { cfgID: 70201 level: 5 awakenStage: 1 } } } } elfKey: 12"));
    EXPECT_EQ(Record(12)->AwakenStage, 1);
    EXPECT_EQ(awoken.count, 1);
    Seconds(0.6);
    ASSERT_NE(ElfGrowUpAwaken::Ins, nullptr);
    EXPECT_EQ(ElfGrowUpAwaken::Ins->showType, 2);
    // The awakening reply carries no amount; the gain of one stage is supplied on the client.
    EXPECT_EQ(ElfGrowUpAwaken::Ins->upValue, 1);
    ElfGrowUpAwaken::Ins->OnBgClick();
    Seconds(0.6);

    ASSERT_TRUE(Deliver<Veltara::G2C_ElfEvolution>(
        "changeData { elfsChange { addUpdata { key: 11 value { cfgID: 70102 level: 8 } } } }"
        " elfKey: 11 beforeCfgID: 70101 afterCfgID: 70102"));
    EXPECT_EQ(Record(11)->Cfg->id(), 70102);
    // The evolution also points the detail controller at the grown elf, although no detail was
    // opened in this test.
    EXPECT_EQ(ElfDetailController::ElfInfo.get(), Record(11));
    EXPECT_EQ(evolved.count, 1);
    Seconds(0.6);
    ASSERT_NE(ElfGrowUpEvolution::Ins, nullptr);
    EXPECT_EQ(ElfGrowUpEvolution::Ins->showType, 3);
    EXPECT_EQ(Errors(), Lines{});
}

// The server has grown the elf: its block still applies, nothing of the view runs.
TEST_F(NurseryRoster, AReplyAfterTheRosterClosedAppliesItsBlockOnly) {
    OpenRoster();
    ASSERT_TRUE(Click(Roster()->btn_back));
    Seconds(0.6);
    // The replies have to arrive after the close has finished; while the clip still plays, the
    // roster would not yet be in the state tested here.
    ASSERT_EQ(Roster()->ViewState, BaseView::Empty);
    progresstest::EventCount levelled(Enum::TriggerMgr::NurseryElfLevelUp);
    progresstest::EventCount evolved(Enum::TriggerMgr::NurseryElfEvolution);
    ASSERT_TRUE(Deliver<Veltara::G2C_ElfLevelUp>(
        "changeData { elfsChange { addUpdata { key: 11 value { cfgID: 70101 level: 6 } } } } elfKey: 11 upLevel: 1"));
    ASSERT_TRUE(Deliver<Veltara::G2C_ElfAwake>(
        "changeData { elfsChange { addUpdata { key: 12 value { cfgID: 70201 level: 5 awakenStage: 2 } } } } elfKey: 12"));
    ASSERT_TRUE(Deliver<Veltara::G2C_ElfEvolution>(
        "changeData { elfsChange { addUpdata { key: 14 value { cfgID: 70402 level: 20 } } } }"
        " elfKey: 14 beforeCfgID: 70401 afterCfgID: 70402"));
    Seconds(0.6);
    EXPECT_EQ(Record(11)->Level, 6);
    EXPECT_EQ(Record(12)->AwakenStage, 2);
    EXPECT_EQ(Record(14)->Cfg->id(), 70402);
    EXPECT_EQ(levelled.count + evolved.count, 0);
    EXPECT_EQ(Chain(), std::vector<std::string>{}) << "no result opened";
    EXPECT_EQ(ElfGrowUpLevel::Ins->ViewState, BaseView::Empty);
    EXPECT_EQ(ElfGrowUpEvolution::Ins->ViewState, BaseView::Empty);
    // A late reply is logged under a name of its own, which shows that a separate handler took it.
    EXPECT_TRUE(Logged(Tavu::LogLevel::Warning, "NurseryController.ElfLevelUpLate"));
}

TEST_F(NurseryRoster, RegistrationsAreOneSetWhileOpenAndNoneAfterEvenWhenReopenedDuringTheClose) {
    const auto count = [] {
        const LiveList<MessageItem>* list = MessageMgr::ListOf(Enum::OpcodeNumber(Enum::Opcode::G2C_ElfLevelUp));
        // An opcode nobody has listened to may have no list at all, which counts as zero.
        return list ? list->size() : 0;
    };
    const auto triggers = [] {
        const LiveList<TriggerItem>* list = TriggerMgr::ListOf(int(Enum::TriggerMgr::NurseryElfEvolution));
        return list ? list->size() : 0;
    };
    // Measured rather than taken as zero, since other parts of the layer may hold registrations of
    // the same kind.
    const std::size_t before = count(), triggersBefore = triggers();
    OpenRoster();
    EXPECT_EQ(count(), before + 1);
    EXPECT_EQ(triggers(), triggersBefore + 1);
    // Reopened while its close clip plays: the new instance's set only.
    ASSERT_TRUE(Click(Roster()->btn_back));
    // Two frames are too few for the close to end, so the old view is still going away when the
    // new one opens.
    Frames(2);
    UIManager::Ins->OpenDialog<NurseryDialog>();
    Seconds(1);
    // One more than before means that the reopening added no second set and that the end of the
    // old close did not remove the new one.
    EXPECT_EQ(count(), before + 1);
    EXPECT_EQ(triggers(), triggersBefore + 1);
    ASSERT_TRUE(NurseryController::Elfs.has_value()) << "the reopened roster has its list";
    progresstest::EventCount levelled(Enum::TriggerMgr::NurseryElfLevelUp);
    // The reply has no change block and still fires its event. A count of 1 confirms by behaviour
    // what the list sizes say: one handler ran.
    ASSERT_TRUE(Deliver<Veltara::G2C_ElfLevelUp>("elfKey: 11 upLevel: 1"));
    EXPECT_EQ(levelled.count, 1);
    Seconds(0.6);
    UIManager::Ins->CloseDialog(std::nullopt);
    Seconds(0.6);
    // The level result opened by the reply sits above the roster, so the chain is closed from the
    // top until it is empty, with time for each close to end.
    while (!ui->ChainDialogLink.empty()) {
        UIManager::Ins->CloseDialog(std::nullopt);
        Seconds(0.6);
    }
    EXPECT_EQ(count(), before);
    EXPECT_EQ(triggers(), triggersBefore);
    EXPECT_FALSE(NurseryController::LastSortMode.has_value());
}

TEST_F(NurseryRoster, GoSummonClosesTheRosterThenJumps) {
    OpenRoster();
    ASSERT_TRUE(Click(Roster()->btn_goto));
    // Checked before any time passes: the jump is asked for within the tap itself, while the view
    // needs the wait below to reach Empty.
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Warning, "JumpToFunc: 408"));
    Seconds(0.6);
    EXPECT_EQ(Roster()->ViewState, BaseView::Empty);
    // Closing drops the list as well, so the next opening has to build its own.
    EXPECT_FALSE(NurseryController::Elfs.has_value());
}

TEST_F(NurseryRoster, ACardsDetailButtonOpensTheDetailOverTheRoster) {
    OpenRoster();
    ASSERT_TRUE(Click(Card(0)->btn_detail));
    Seconds(0.6);
    ASSERT_NE(ElfDetailDialog::Ins, nullptr);
    EXPECT_EQ(ElfDetailController::Context, ElfDetailController::Nursery);
    // Card 0 is the first of the default order, the elf of rarity 3 with key 14.
    EXPECT_EQ(ElfDetailController::ElfInfo.get(), Record(14));
    EXPECT_EQ(Chain(), (std::vector<std::string>{"NurseryDialog", "ElfDetailDialog"}));
    EXPECT_TRUE(Roster()->loseFocus);
    // The roster's dimmer tap does nothing; the detail's closes it.
    Roster()->OnBgClick();
    ElfDetailDialog::Ins->OnBgClick();
    Seconds(0.6);
    // One entry is left after both taps, so the detail's tap closed the detail and the roster's
    // closed nothing; the roster then has the focus again.
    EXPECT_EQ(Chain(), (std::vector<std::string>{"NurseryDialog"}));
    EXPECT_FALSE(Roster()->loseFocus);
}

}  // namespace
}  // namespace layer::nurserytest
