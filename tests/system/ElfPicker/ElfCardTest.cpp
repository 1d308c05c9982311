// The picker's cards: a fresh handler at every binding, the handler class
// of the list id, the display operations, the three kinds of elf a click
// meets, and the long touch's answer.
#include "host/Tavu/PrefabCacheUtil.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ElfPicker/PickerFixture.h"
#include "system/Nursery/ElfDetailController.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::pickertest {
namespace {

constexpr std::string_view kChoice = "Canvas/LayoutDialog/UITipPopup";
constexpr std::string_view kChoose = "sounds/choose.mp3";

std::optional<bool> Working(const ElfInfo&) { return true; }

// Marks everything a mode's handler may draw, with the selection frame on
// the mode's selected entry.
class MarkingHandler : public BaseElfCardHandler {
public:
    using BaseElfCardHandler::BaseElfCardHandler;
    static inline int made = 0;
    void OnScrollCellIndex() override {
        ++made;
        BaseElfCardHandler::OnScrollCellIndex();
        auto* mode = dynamic_cast<ListMode*>(ElfSelDialog::Ins->ModeHandler.get());
        SelectFrameShow(mode && mode->selected == CardItem->idx)
            .TeamSelectFrameShow(true)
            .AttributeShow(1, 1)
            .ElfLandSingleShow(1)
            .UpFlagShow(1);
    }
    static std::shared_ptr<BaseElfCardHandler> Make(BaseElfCardItem* card, const layer::ElfInfo* elf) {
        return std::make_shared<MarkingHandler>(card, elf);
    }
};

class ElfCard : public PickerFixture {
protected:
    void SetUp() override {
        PickerFixture::SetUp();
        MarkingHandler::made = 0;
        Own(1, 70101);
        Own(2, 70201, Enum::ElfHolderType::EhtCultivate);  // assigned to a pot, not working there
        Own(3, 70401, Enum::ElfHolderType::EhtGather);
        GameData::Player->ElfDic.at(3)->RegisterElfInWorkCall(ElfInWorkTest::Bind<&Working>(), this);
        GameData::Player->DayElement = 1;
        log.Clear();
    }
    std::shared_ptr<ListMode> OpenWith(int listId) {
        auto mode = std::make_shared<ListMode>(listId);
        OpenPicker(mode);
        Seconds(0.3);
        return mode;
    }
};

TEST_F(ElfCard, ANewHandlerBlanksTheCardAtEveryBinding) {
    BaseElfCardItem::SetHandlerClass(ElfSelDialog::Gather, &MarkingHandler::Make);
    auto mode = OpenWith(ElfSelDialog::Gather);
    mode->selected = 1;
    D()->loopGrid->RefreshAllShownItem();
    BaseElfCardItem* card = Card(1);
    ASSERT_NE(dynamic_cast<MarkingHandler*>(card->handler.get()), nullptr);
    for (auto* t : {&card->tran_curSelFrame, &card->tran_teamSelFrame, &card->tran_atrWidget, &card->tran_landSingle,
                    &card->tran_upFlag})
        EXPECT_TRUE(Shown(*t));
    // The feature's class goes: the list id's cards are drawn by the base,
    // with one record, and keep nothing of what the previous handler drew.
    BaseElfCardItem::SetHandlerClass(ElfSelDialog::Gather, nullptr);
    D()->loopGrid->RefreshAllShownItem();
    EXPECT_EQ(Errors(), (Lines{"BaseElfCardItem.OnScrollCellIndex: the card handler of list 2 is not in this build; "
                               "the base card is drawn"}));
    EXPECT_EQ(dynamic_cast<MarkingHandler*>(card->handler.get()), nullptr);
    for (auto* t : {&card->tran_curSelFrame, &card->tran_teamSelFrame, &card->tran_atrWidget, &card->tran_landSingle,
                    &card->tran_upFlag, &card->tran_landAll, &card->tran_busyTip})
        EXPECT_FALSE(Shown(*t));
    EXPECT_TRUE(card->img_elfPortrait->enabled);
    EXPECT_TRUE(Shown(card->tran_StarParent));
    // A list id outside the modes takes the base card silently.
    UIManager::Ins->CloseDialog<ElfSelDialog>();
    Seconds(0.3);
    log.Clear();
    OpenWith(9);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(ElfCard, StarsAndTheLandIconFollowTheFairyRow) {
    OpenWith(9);
    BaseElfCardHandler& h = *Card(1)->handler;  // 70101: rarity 1, lands 1 and 3
    auto starsShown = [&] {
        int n = 0;
        for (const auto& s : Card(1)->obj_starArr) n += s->activeSelf();
        return n;
    };
    ASSERT_EQ(Card(1)->obj_starArr.size(), 5u);
    EXPECT_EQ(starsShown(), 1);
    h.StarLvShow(4);
    EXPECT_EQ(starsShown(), 4);
    h.StarLvShow(0);
    EXPECT_TRUE(Shown(Card(1)->tran_StarParent));
    EXPECT_EQ(starsShown(), 0);
    EXPECT_EQ(Card(3)->obj_starArr[2]->activeSelf(), true);  // 70401: rarity 3
    EXPECT_EQ(Card(3)->obj_starArr[3]->activeSelf(), false);
    struct Case {
        std::int64_t land;
        double scale;
        std::string icon;
    };
    for (const Case& c : std::vector<Case>{{1, 1.0, "sprite/common/common/icon/mark/icon_grass.png"},
                                           {3, 0.7, "sprite/common/common/icon/mark/icon_lake.png"},
                                           {2, 0.0, "sprite/common/common/icon/mark/icon_hill.png"}}) {
        h.ElfLandSingleShow(c.land);
        EXPECT_TRUE(Shown(Card(1)->tran_landSingle)) << c.land;
        EXPECT_DOUBLE_EQ(Card(1)->img_singleLandIcon->gameObject()->transform()->localScale.x, c.scale) << c.land;
        EXPECT_EQ(Card(1)->img_singleLandIcon->sprite, c.icon) << c.land;
    }
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(ElfCard, DisplayOperationsWithoutTheirValueRecordItAndTheChainGoesOn) {
    OpenWith(9);
    BaseElfCardItem* card = Card(1);
    card->handler->AttributeShow(std::nullopt).ElfLandSingleShow(std::nullopt).UpFlagShow(std::nullopt).SelectFrameShow(true);
    EXPECT_EQ(Errors(), (Lines{"elfAtr is nil", "land is nil", "upflag can not show; because usedLand is nil "}));
    EXPECT_TRUE(Shown(card->tran_curSelFrame));
    EXPECT_FALSE(Shown(card->tran_atrWidget));
    // With their values: the attribute on that land, the flag of the day's element.
    card->handler->AttributeShow(1, 3).UpFlagShow(1);
    EXPECT_TRUE(Shown(card->tran_atrWidget));
    EXPECT_EQ(card->img_atrIcon->sprite, "sprite/common/common/icon/mark/icon_1.png");
    ElfPropertyArgs onLake;
    onLake.land = 3;
    EXPECT_EQ(card->text_atrText->text, std::to_string(D()->ElfAt(1)->ElfPanelShowProperty(1, onLake)));
    EXPECT_TRUE(Shown(card->tran_upFlag));
    card->handler->UpFlagShow(2);
    EXPECT_FALSE(Shown(card->tran_upFlag));
}

TEST_F(ElfCard, AnElfWithoutItsFairyRowShowsOnlyWhatNeedsNoRecord) {
    Own(4, 79999);  // no such fairy row
    OpenWith(9);
    log.Clear();
    Card(4)->handler->ElfPortraitShow().StarLvShow().SelectFrameShow(true);
    EXPECT_EQ(Errors(), (Lines{"elfCfg is nil", "elfCfg is nil"}));
    EXPECT_FALSE(Card(4)->img_elfPortrait->enabled);
    EXPECT_TRUE(Shown(Card(4)->tran_curSelFrame));
}

TEST_F(ElfCard, AnIdleElfIsSelectedAtOnceAndTheCurrentSelectionTakesNoClick) {
    BaseElfCardItem::SetHandlerClass(ElfSelDialog::Gather, &MarkingHandler::Make);
    auto mode = OpenWith(ElfSelDialog::Gather);
    ASSERT_TRUE(Card(1)->listener_clicker->Click());
    EXPECT_EQ(mode->journal.back(), "OnElfSelect:1");
    EXPECT_EQ(Effects(), (Lines{std::string(kChoose)}));
    EXPECT_EQ(Veltara::SoundManager::Instance().effects.back().stopPre, true);
    EXPECT_TRUE(Shown(Card(1)->tran_curSelFrame));  // the mode refreshed the cell
    Card(1)->listener_clicker->Click();
    EXPECT_EQ(mode->journal.back(), "OnElfSelect:1");
    EXPECT_EQ(std::count(mode->journal.begin(), mode->journal.end(), "OnElfSelect:1"), 1);
    EXPECT_EQ(Effects().size(), 1u);
}

// The mode refreshes the clicked cell from OnElfSelect, which replaces the
// handler whose click is still running; it lives until the click returns.
TEST_F(ElfCard, AHandlerReplacedDuringItsOwnClickLivesUntilTheClickReturns) {
    struct Probe : BaseElfCardHandler {
        using BaseElfCardHandler::BaseElfCardHandler;
        bool* gone = nullptr;
        int* after = nullptr;
        ~Probe() override {
            if (gone) *gone = true;
        }
        void DefaultClick() override {
            BaseElfCardHandler::DefaultClick();
            *after = CardItem->idx;  // reads its own fields after the rebinding
        }
    };
    static bool gone = false;
    static int after = 0;
    gone = false;
    after = 0;
    BaseElfCardItem::SetHandlerClass(ElfSelDialog::Gather, [](BaseElfCardItem* card, const layer::ElfInfo* elf) {
        auto p = std::make_shared<Probe>(card, elf);
        p->gone = &gone;
        p->after = &after;
        return std::shared_ptr<BaseElfCardHandler>(p);
    });
    auto mode = OpenWith(ElfSelDialog::Gather);
    BaseElfCardHandler* before = Card(1)->handler.get();
    ASSERT_TRUE(Card(1)->listener_clicker->Click());
    EXPECT_NE(Card(1)->handler.get(), before);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(gone);  // released once the click returned
}

TEST_F(ElfCard, AnElfAssignedElsewhereIsSelectedByPositionOnlyAfterTheConfirmation) {
    for (bool confirm : {true, false}) {
        auto mode = OpenWith(9);
        EXPECT_FALSE(Shown(Card(2)->tran_busyTip));  // its holder does not report it working
        ASSERT_TRUE(Card(2)->listener_clicker->Click());
        EXPECT_EQ(Chain(), (Lines{"ElfSelDialog", "UIMessageChoose"}));
        EXPECT_TRUE(Effects().empty());
        Seconds(0.5);  // the picker's lose-focus clip, then the box's open clip
        // Allied with every dialog: the picker only lost the focus and keeps its list.
        EXPECT_EQ(mode->journal.back(), "OnLoseFocus");
        EXPECT_TRUE(D()->loseFocus);
        EXPECT_EQ(D()->ElfList.size(), 3u);
        D()->loopGrid->RefreshAllShownItem();  // the cards get new handlers meanwhile
        ASSERT_TRUE(Click(std::string(kChoice) + (confirm ? "/confirmBtn" : "/cancelBtn")));
        if (confirm) {
            EXPECT_EQ(mode->journal.back(), "OnElfSelect:2");
            EXPECT_EQ(Effects(), (Lines{std::string(kChoose)}));
        } else {
            EXPECT_EQ(mode->journal.back(), "OnLoseFocus");
            EXPECT_TRUE(Effects().empty());
        }
        Seconds(0.5);
        EXPECT_EQ(mode->journal.back(), "OnRegainFocus") << confirm;
        EXPECT_TRUE(PickerOpen());
        UIManager::Ins->CloseDialog<ElfSelDialog>();
        Seconds(0.5);
        Veltara::SoundManager::Instance().Reset();
    }
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(ElfCard, AnElfWorkingElsewhereShowsTheBusyTipTakesNoClickButALongTouch) {
    auto mode = OpenWith(9);
    BaseElfCardItem* card = Card(3);
    ASSERT_TRUE(Shown(card->tran_busyTip));
    ASSERT_EQ(card->img_busyTipArr.size(), 4u);
    EXPECT_EQ(card->img_busyTipArr[0]->sprite, "sprite/common/common/tip/tip_font_exploring.png");
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(card->img_busyTipArr[i]->sprite, "sprite/common/common/tip/tip_font_exploring_dot.png");
    card->listener_clicker->Click();
    EXPECT_EQ(Chain(), (Lines{"ElfSelDialog"}));
    EXPECT_EQ(mode->journal.back(), "OnAftOpen");
    EXPECT_TRUE(Effects().empty());
    // The long touch writes the detail table and opens the detail dialog.
    ASSERT_TRUE(card->listener_clicker->TouchLong());
    EXPECT_EQ(card->listener_clicker->LongTouchAnswer(), true);
    EXPECT_EQ(ElfDetailController::Context, ElfDetailController::ElfSel);
    EXPECT_EQ(ElfDetailController::ElfInfo.key(), 3u);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(ElfCard, ALongTouchAnswersTrueOnlyWhenAnActionRan) {
    OpenWith(9);
    BaseElfCardItem* card = Card(1);
    card->handler->LongTouchAction = nullptr;
    card->listener_clicker->TouchLong();
    EXPECT_EQ(card->listener_clicker->LongTouchAnswer(), false);
    card->handler->AddLongTouchAction([](BaseElfCardHandler&) {});
    card->listener_clicker->TouchLong();
    EXPECT_EQ(card->listener_clicker->LongTouchAnswer(), true);
    // A card no list has bound has no handler: no answer of its own.
    Tavu::GameObject* bare =
        Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/ui/common/down_wood/elf_card", nullptr);
    auto* item = Tavu::BoundOn<BaseElfCardItem>(bare);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->OnElfCardLongPress(), std::nullopt);
}

}  // namespace
}  // namespace layer::pickertest
