// The levelled name plate: its handler's hooks in order, the button against
// the gold held, and a plate without a handler or that cannot show.
#include "system/ComWidget/LeveledNameWidget.h"
#include "system/Items/ItemsFixture.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::itemstest {
namespace {

constexpr std::int32_t kGold = Enum::ItemSpecial::IsGold;

// Affordable at 100 gold; writes each hook it runs.
class PriceHandler : public LeveledNameHandler {
public:
    // The journal is kept by reference and must outlive the handler; the tests pass the fixture's
    // member, which lasts for the whole test body.
    explicit PriceHandler(Lines& journal, bool show = true) : journal_(journal), show_(show) {}
    bool CanShow() override {
        journal_.push_back("CanShow");
        return show_;
    }
    bool CanLvUp() override {
        journal_.push_back("CanLvUp");
        // The price itself is enough: 100 gold can pay, 99 cannot.
        return GameData::Player->GetGoodsNum(kGold) >= 100;
    }
    std::string BtnImg(bool canLv) override {
        journal_.push_back("BtnImg");
        // The picture is the base class's own choice by canLv, so the tests check the real paths
        // and the override only adds the journal entry.
        return LeveledNameHandler::BtnImg(canLv);
    }
    std::string NameLabel() override {
        journal_.push_back("NameLabel");
        return "Clay Pot";
    }
    void OnBtnClick() override {
        journal_.push_back("OnBtnClick");
        // Calling an empty std::function throws, and most tests set no action.
        if (onClick) onClick();
    }
    std::function<void()> onClick;

private:
    Lines& journal_;
    bool show_;
};

// SetUp writes marker values into a new plate, so a test can tell a plate that was never drawn
// from one that a handler filled.
class NamePlate : public ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        plate = Bound<LeveledNameWidget>(
            Tavu::PrefabCacheUtil::CreateBoundObject("plate", "LeveledNameWidget", Tavu::BinderKind::ScriptEnvoy, nullptr));
        ASSERT_NE(plate, nullptr);
        // Neither value is one a handler gives, so finding them later proves that the plate wrote
        // nothing.
        plate->text_name->text = "layout";
        plate->img_button->sprite = "layout.png";
    }
    [[nodiscard]] std::string Picture() const { return plate->img_button->sprite; }
    [[nodiscard]] bool Marker() const { return plate->tip_lvUp->activeSelf(); }
    // Not owned. After the plate is destroyed this may only be compared as an address.
    LeveledNameWidget* plate = nullptr;
    Lines journal;
};

TEST_F(NamePlate, InitShowsTheButtonBeforeTheNameAndGoldSwitchesItAtOnce) {
    Hold(kGold, 50);
    auto handler = std::make_shared<PriceHandler>(journal);
    plate->LeveledNameWidgetInit(handler);
    EXPECT_EQ(handler->Widget, plate);
    // CanShow is asked twice, once for the button and once for the name, and the button's hooks
    // come first.
    EXPECT_EQ(journal, (Lines{"CanShow", "CanLvUp", "BtnImg", "CanShow", "NameLabel"}));
    EXPECT_EQ(plate->text_name->text, "Clay Pot");
    EXPECT_EQ(Picture(), "sprite/common/common/btn_icon/btn_s_info.png");
    EXPECT_FALSE(Marker());

    // No frame runs between the change and the checks: the plate redraws within the gold event
    // itself. 50 to 100 reaches the price, and 99 falls below it again.
    Hold(kGold, 100);
    EXPECT_EQ(Picture(), "sprite/common/common/btn_icon/btn_s_info_sth.png");
    EXPECT_TRUE(Marker());
    Hold(kGold, 99);
    EXPECT_EQ(Picture(), "sprite/common/common/btn_icon/btn_s_info.png");
    EXPECT_FALSE(Marker());

    journal.clear();
    EXPECT_TRUE(plate->btn_lvUp->Click());
    // A tap asks CanShow again before it reaches OnBtnClick, so the answer given at setup is not
    // relied on.
    EXPECT_EQ(journal, (Lines{"CanShow", "OnBtnClick"}));
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(NamePlate, WithoutAHandlerTapsAndGoldDoNothing) {
    plate->LeveledNameWidgetInit(nullptr);
    Hold(kGold, 500);
    // The button itself accepts the tap; without a handler the plate has nothing to pass it to.
    EXPECT_TRUE(plate->btn_lvUp->Click());
    EXPECT_EQ(plate->text_name->text, "layout");
    EXPECT_EQ(Picture(), "layout.png");

    // A handler handed over and taken back again drives nothing any more.
    auto handler = std::make_shared<PriceHandler>(journal);
    plate->LeveledNameWidgetInit(handler);
    plate->LeveledNameWidgetInit(nullptr);
    // Taking the handler back also clears its link to the plate, although the test still owns the
    // handler.
    EXPECT_EQ(handler->Widget, nullptr);
    journal.clear();
    Hold(kGold, 20);
    plate->btn_lvUp->Click();
    EXPECT_EQ(journal, Lines{});
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(NamePlate, HandlerThatCannotShowLeavesThePlateAsItWas) {
    // 500 gold would pay the price, so only the refusal from CanShow can keep the picture and the
    // marker unchanged.
    Hold(kGold, 500);
    // Put out by hand, because a plate that cannot show does not touch the marker and the later
    // check needs a known start.
    plate->tip_lvUp->SetActive(false);
    plate->LeveledNameWidgetInit(std::make_shared<PriceHandler>(journal, false));
    Hold(kGold, 600);
    plate->btn_lvUp->Click();
    EXPECT_EQ(plate->text_name->text, "layout");
    EXPECT_EQ(Picture(), "layout.png");
    EXPECT_FALSE(Marker());
    // Counted instead of comparing the whole journal, since CanShow is still asked and recorded.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnBtnClick"), 0);
}

TEST_F(NamePlate, HandlerReplacedDuringItsOwnTapLivesUntilTheTapReturns) {
    auto first = std::make_shared<PriceHandler>(journal);
    std::weak_ptr<PriceHandler> watch = first;
    // The action captures only the fixture and not its own handler; a shared pointer to it in here
    // would keep the handler alive for ever.
    first->onClick = [this] { plate->LeveledNameWidgetInit(std::make_shared<PriceHandler>(journal)); };
    // Moved, so the test keeps only the weak pointer and the plate's side holds the handler alone.
    plate->LeveledNameWidgetInit(std::move(first));
    journal.clear();
    // The tap replaces the handler while its OnBtnClick is still running. Something must own the
    // old handler until that call returns, or its running action would be destroyed under it;
    // right after the tap it has to be gone.
    plate->btn_lvUp->Click();  // the first handler returns through its own frame
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(plate->text_name->text, "Clay Pot");
}

TEST_F(NamePlate, DestroyedPlateLetsItsHandlerGoAndStopsListening) {
    auto handler = std::make_shared<PriceHandler>(journal);
    plate->LeveledNameWidgetInit(handler);
    Tavu::QZ::Destroy(plate->sceneObject);
    Frames(1);
    EXPECT_EQ(handler->Widget, nullptr);
    const auto* listeners = TriggerMgr::ListOf(static_cast<int>(Enum::TriggerMgr::ItemGoldChange));
    std::size_t live = 0;
    // Counts the gold listeners still aimed at the plate by comparing addresses only, as the plate
    // no longer exists. No list at all also counts as 0.
    if (listeners) listeners->Walk([&](const TriggerItem& t) { live += t.target() == plate; });
    EXPECT_EQ(live, 0u);
    journal.clear();
    // The handler is still alive in the test, so a listener left behind could write to the journal
    // here.
    Hold(kGold, 300);
    EXPECT_EQ(journal, Lines{});
}

}  // namespace
}  // namespace layer::itemstest
