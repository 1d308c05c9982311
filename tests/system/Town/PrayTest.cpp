// The prayer dialog: the month's stages on the half circle, the arc's fill
// with its riding star, the slot states, the pray button's three answers, the
// reply with and without gains, and a reply that arrives after it closed.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "client/town.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"
#include "system/CommonView/StuffInfoDialog.h"
#include "system/Town/Pray/PrayDialog.h"
#include "system/Town/Pray/PrayItem.h"
#include "system/Town/TownFixture.h"
#include "util/tavu/TimeUtil.h"

namespace layer::towntest {
namespace {

using Enum::Opcode;

// Path of the dialog's root object; P joins child paths to it for the click and lookup helpers.
constexpr std::string_view kPray = "Canvas/LayoutDialog/PrayMainView";
constexpr double kPi = std::numbers::pi;
constexpr double kItemRadius = 300;  // the layout's radii
constexpr double kStarRadius = 260;

// Each test enters through OpenPray and then reads the dialog through PrayDialog::Ins. Tests that
// need a second scenario call TearDown and SetUp themselves, so the fixture has to survive several
// such pairs inside one test body.
class PrayTest : public TownFixture {
protected:
    // The town in November 2023 (an odd month: four stages of three days,
    // 1-3, 4-6, 7-9, 10-12), the gold given, then the prayer data.
    void OpenPray(int days, bool prayed, int gold = 1200) {
        EnterTown("tasksMap { key: 4 value { state: 1 } }",
                  "items { itemsMap { key: 500 value { cfgId: 500 num: " + std::to_string(gold) + " } } }\n");
        // A failed ASSERT in this void helper returns from the helper alone, not from the calling
        // test, which then carries on without an open dialog.
        ASSERT_TRUE(Deliver(Parse<Veltara::G2C_GetPrayData>(Record(days, prayed))));
        Frames(30);
        ASSERT_NE(PrayDialog::Ins, nullptr);
        ASSERT_EQ(PrayDialog::Ins->ViewState, BaseView::Show);
        // Called for its side effect: it takes what opening has sent, so a later NewRequests()
        // returns just what the test itself caused. The log is emptied for the same reason.
        NewRequests();
        log.Clear();
    }
    // Builds a text-format fragment that fits both the data reply and the prayer reply, as each
    // has a pray field. isPrayed is left out when false, so the field keeps its default.
    static std::string Record(int days, bool prayed) {
        return "pray { days: " + std::to_string(days) + (prayed ? " isPrayed: true" : "") + " }";
    }
    // Slots count from 1, matching the object names item1 to item4 and PrayItem::idx.
    static PrayItem* Slot(int i) {
        Tavu::GameObject* g = Find(P(kPray, "group_items/item" + std::to_string(i)));
        return Tavu::BoundOn<PrayItem>(g);
    }
    // Looks at the whole parent chain, so a slot part under a hidden parent counts as hidden; a
    // null component does too.
    static bool Shown(const Tavu::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static std::string Tip() {
        Tavu::GameObject* g = Find("Canvas/LayoutDialog/UITip/Text");
        auto* t = g ? g->GetComponent<Tavu::UI::UIText>() : nullptr;
        return t ? t->text : "";
    }
    static int PraysSent() {
        int n = 0;
        for (const auto& m : Pyrell::LoginHelper::SentMessages()) n += m.opcode == Enum::OpcodeNumber(Opcode::C2G_Pray);
        return n;
    }
};

TEST_F(PrayTest, SlotsLieOnTheLowerHalfCircleFromLeftToRight) {
    OpenPray(3, false);
    // Four stages split the half circle into steps of 45 degrees, and slot i sits i steps from the
    // left end, so the left end itself stays free. Slot 1 lies at about (-212.1, -212.1) and slot
    // 2 at the bottom, (0, -300).
    const double step = kPi / 4;
    for (int i = 1; i <= 4; ++i) {
        const Tavu::Vector2 at = Slot(i)->transform->anchoredPosition;
        EXPECT_NEAR(at.x, -kItemRadius * std::cos(i * step), 1e-9) << i;
        EXPECT_NEAR(at.y, -kItemRadius * std::sin(i * step), 1e-9) << i;
        EXPECT_EQ(Slot(i)->idx, i);
    }
    EXPECT_NEAR(Slot(4)->transform->anchoredPosition.x, kItemRadius, 1e-9) << "the last slot at the right end";
    // A slot shows the first day of its stage: with three days per stage, slot 2 begins on day 4.
    EXPECT_EQ(Slot(2)->text_day->text, "4");
    EXPECT_EQ(Slot(1)->text_num->text, "x500");
    EXPECT_EQ(PrayDialog::Ins->text_progress->text, "3");
    EXPECT_EQ(PrayDialog::Ins->text_cost->text, "100");
    EXPECT_TRUE(PrayDialog::Ins->node_pray->activeSelf());
}

TEST_F(PrayTest, TheArcFillsToTheStageAndTheStarRidesItWithItsColour) {
    struct Case {
        int days;
        double fill;
        double starX, starY;  // in star radii
        double green, blue;   // of 255
    };
    // Days 3: stage 1 at 2/3 -> 1.6667 / 4; the star lags 5 degrees x (0.5 - f) / 0.5.
    const double f3 = (1 + 2.0 / 3) / 4;
    // Traced: f3 is 0.41667, or 75 degrees along the arc. The lag is (0.5 - 0.41667) / 0.5 = 1/6
    // of 5 degrees, about 0.83, so the star stands at about 74.17 degrees.
    const double a3 = kPi * f3 - (0.5 - f3) / 0.5 * (kPi / 36);
    // Green runs from 200 to 255 and blue from 135 to 255 with the fill, so half way gives 227.5
    // and 195. At half the lag is zero and the star hangs straight down. Day 0 is expected exactly
    // at the left end, although the lag formula alone would put it 5 degrees before it.
    const Case cases[] = {
        {3, f3, -std::cos(a3), -std::sin(a3), 200 + 55 * f3, 135 + 120 * f3},
        {4, 0.5, 0, -1, 227.5, 195},
        {0, 0, -1, 0, 200, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        OpenPray(c.days, false);
        // The fill may already have moved while the dialog opened, so the half-way value is
        // measured from here and not from zero.
        const double before = PrayDialog::Ins->img_progress->fillAmount;
        Frames(6);  // 0.1 s: half way
        EXPECT_NEAR(PrayDialog::Ins->img_progress->fillAmount, before + (c.fill - before) / 2, 0.02);
        Frames(12);
        EXPECT_NEAR(PrayDialog::Ins->img_progress->fillAmount, c.fill, 1e-9);
        const Tavu::Vector2 star = PrayDialog::Ins->img_star->gameObject()->transform()->anchoredPosition;
        EXPECT_NEAR(star.x, c.starX * kStarRadius, 1e-6);
        EXPECT_NEAR(star.y, c.starY * kStarRadius, 1e-6);
        const Tavu::Color colour = PrayDialog::Ins->img_star->color;
        EXPECT_NEAR(colour.r, 1, 1e-9);
        EXPECT_NEAR(colour.g, c.green / 255, 1e-9);
        EXPECT_NEAR(colour.b, c.blue / 255, 1e-9);
        EXPECT_NEAR(colour.a, 1, 1e-9);
        // Gives each case a fresh town and dialog. The order matters: the last SetUp leaves a live
        // fixture for the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(PrayTest, PassedCurrentAndFutureSlotsAndTheAnimatorsPoses) {
    OpenPray(3, false);
    // Slot 1 passed: no background, no day; slot 2 current: highlight and flash.
    EXPECT_FALSE(Shown(Slot(1)->img_bg.get()));
    EXPECT_FALSE(Shown(Slot(1)->text_day.get()));
    EXPECT_TRUE(Shown(Slot(2)->img_bg.get()));
    EXPECT_TRUE(Shown(Slot(2)->img_light.get()));
    EXPECT_TRUE(Slot(2)->ani_flash->enabled());
    // A switched-off flash must still rest in its own state's pose, so both the enabled flag and
    // the applied pose are checked.
    for (int i : {1, 3, 4}) {
        EXPECT_FALSE(Shown(Slot(i)->img_light.get())) << i;
        EXPECT_FALSE(Slot(i)->ani_flash->enabled()) << i;
        EXPECT_EQ(Slot(i)->ani_flash->AppliedPose().state, PrayItem::kFlashState) << i;
    }
    // Not prayed today: the light holds its first pose.
    Tavu::Animator* light = PrayDialog::Ins->ani_light.get();
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(light->AppliedPose().state, PrayDialog::kLightState);
    EXPECT_EQ(light->AppliedPose().time, 0);

    // Day 0: the first stage is the current one.
    TearDown();
    SetUp();
    OpenPray(0, false);
    EXPECT_TRUE(Shown(Slot(1)->img_light.get()));

    // Prayed today: no current stage, the light plays, the button is gone.
    TearDown();
    SetUp();
    // The same day count as in the first part, so the difference comes from isPrayed alone.
    OpenPray(3, true);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Shown(Slot(i)->img_light.get())) << i;
    EXPECT_TRUE(PrayDialog::Ins->ani_light->enabled());
    EXPECT_FALSE(PrayDialog::Ins->node_pray->activeSelf());
}

TEST_F(PrayTest, PrayingSendsOnlyWithThePriceAndNotTwiceADay) {
    // One gold below the price of 100: the dialog refuses by itself, with a notice and no message.
    OpenPray(3, false, 99);
    ASSERT_TRUE(Click(P(kPray, "node_pray/btn_pray")));
    EXPECT_EQ(PraysSent(), 0);
    EXPECT_EQ(Tip(), "Not enough gold.");

    TearDown();
    SetUp();
    // Exactly the price is enough, so the comparison has to include equality.
    OpenPray(3, false, 100);
    ASSERT_TRUE(Click(P(kPray, "node_pray/btn_pray")));
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Enum::OpcodeNumber(Opcode::C2G_Pray)}));

    // Set directly in the player's data, without a reply, so the dialog is not redrawn and its
    // button can still be tapped. The refusal must therefore come from the record as it stands at
    // the tap; the gold is still 100 and would allow a second prayer.
    GameData::Player->PrayData->IsPrayed = true;
    ASSERT_TRUE(Click(P(kPray, "node_pray/btn_pray")));
    EXPECT_TRUE(NewRequests().empty()) << "prayed today";
}

TEST_F(PrayTest, AReplyWithGainsRefreshesWhenTheShelfCloses) {
    OpenPray(3, false);
    // Empties the recorded sounds so that entry 0 below belongs to this reply.
    Veltara::SoundManager::Instance().Reset();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_Pray>(
        "changeData { itemsChange { itemsMap { key: 501 value { cfgId: 501 num: 20 } } } } " + Record(4, true))));
    EXPECT_EQ(Veltara::SoundManager::Instance().effects.at(0).path, "sounds/choir.mp3");
    // Checked before a frame runs: the gain is booked when the reply is delivered, not when the
    // shelf shows it.
    EXPECT_EQ(GameData::Player->GetGoodsNum(501), 20);
    Frames(30);
    ASSERT_NE(ItemDisplayShelfDialog::Ins, nullptr);
    ASSERT_EQ(ItemDisplayShelfDialog::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(ItemDisplayShelfDialog::Ins->itemList, (std::vector<ItemIdNumStruct>{{501, 20}}));
    EXPECT_TRUE(PrayDialog::Ins->node_pray->activeSelf()) << "the refresh waits for the shelf";
    EXPECT_EQ(PrayDialog::Ins->text_progress->text, "3");

    // Closing the shelf is what releases the held refresh; until then the dialog keeps day 3 and
    // its button.
    UIManager::Ins->CloseDialog<ItemDisplayShelfDialog>();
    Frames(30);
    EXPECT_FALSE(PrayDialog::Ins->node_pray->activeSelf());
    EXPECT_EQ(PrayDialog::Ins->text_progress->text, "4");
}

TEST_F(PrayTest, AReplyWithoutGainsRefreshesAtOnceAndALateOneStillCounts) {
    OpenPray(3, false);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_Pray>(Record(4, true))));
    // No frames pass between the delivery and these checks, so the refresh has to happen inside
    // the reply's handling.
    EXPECT_FALSE(PrayDialog::Ins->node_pray->activeSelf());
    EXPECT_EQ(PrayDialog::Ins->text_progress->text, "4");
    // The shelf may never have been created or may be left in a closed state; both count as not
    // shown.
    EXPECT_TRUE(ItemDisplayShelfDialog::Ins == nullptr || ItemDisplayShelfDialog::Ins->ViewState != BaseView::Show);

    ASSERT_TRUE(Click(P(kPray, "btn_back")));
    Frames(30);
    EXPECT_EQ(Handlers(Opcode::G2C_Pray), 0u);
    // The dialog has gone: the change block and the record still apply.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_Pray>(
        "changeData { itemsChange { itemsMap { key: 501 value { cfgId: 501 num: 7 } } } } " + Record(5, true))));
    // Goods and record are updated without the dialog, but the gain opens no shelf.
    EXPECT_EQ(GameData::Player->GetGoodsNum(501), 7);
    EXPECT_EQ(GameData::Player->PrayData->Days, 5);
    EXPECT_TRUE(ItemDisplayShelfDialog::Ins == nullptr || ItemDisplayShelfDialog::Ins->ViewState != BaseView::Show);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PrayTest, ASlotsRewardOpensItsDescriptionAndAMonthWithoutRowsFillsNothing) {
    OpenPray(3, false);
    ASSERT_TRUE(Click(P(kPray, "group_items/item2/btn_item")));
    Frames(30);
    ASSERT_NE(StuffInfoDialog::Ins, nullptr);
    EXPECT_EQ(StuffInfoDialog::Ins->ViewState, BaseView::Show);

    // With no rows the fill must be 0 whatever the other numbers are. The second call passes
    // zeros, where an unguarded 0 / 0 would yield NaN.
    EXPECT_EQ(PrayDialog::FillOf({}, 5, 4), 0);
    EXPECT_FALSE(std::isnan(PrayDialog::FillOf({}, 0, 0)));
}

}  // namespace
}  // namespace layer::towntest
