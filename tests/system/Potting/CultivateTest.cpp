// Pots and plants: growth steps and pictures from the server times, where a
// new crop goes, and the swipe harvest with its flight to the bag.
#include <gtest/gtest.h>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/UI/HitTest.h"
#include "host/Tavu/UI/UIElements.h"
#include "system/Data/GameData.h"
#include "system/Potting/HarvestWidget.h"
#include "system/Potting/PottingFixture.h"
#include "util/tavu/TimeUtil.h"

namespace layer::pottingtest {
namespace {

using C = PottingController;
using Step = CultivatePlantBase::Step;

class CultivateTest : public PottingFixture {
protected:
    // Moves the server clock on to a second (never back) and runs a frame.
    static void At(std::int64_t second) {
        TimeUtil::SyncServerTime(second * 1000);
        Frames(1);
    }
};

// seedTime 3000: a crop of 100 s sprouts for its first 30 s. Seed pots show
// the seed before the start and while frozen, the others nothing / a sprout.
TEST_F(CultivateTest, TheStepFollowsTheServerTimesInEachKindOfPot) {
    const std::int64_t start = kNow + 10, over = start + 100;
    EnterPotting(6, {{1, "cfgId: 30301 " + Crop(20003, 1, start, over)},
                     {2, "cfgId: 30101 " + Crop(20001, 1, start, over)},
                     {3, "cfgId: 30301 " + Crop(20003, 1, start, -1)},
                     {4, "cfgId: 30101 " + Crop(20001, 1, start, -1)}});
    struct Case {
        std::int64_t second;
        Step fruit, seed;
    };
    EXPECT_EQ(Plant(1, 3, 1)->growStep, Step::Sprout) << "a frozen crop";
    EXPECT_EQ(Plant(1, 4, 1)->growStep, Step::Seed);
    EXPECT_EQ(Plant(1, 1, 1)->growStep, Step::None);
    EXPECT_EQ(Plant(1, 1, 1)->plant->sprite, "");
    EXPECT_EQ(Plant(1, 2, 1)->plant->sprite, "sprite/plant/20001/p_0.png");
    for (const Case& c : std::vector<Case>{{start, Step::Sprout, Step::Sprout},
                                           {start + 29, Step::Sprout, Step::Sprout},
                                           {start + 30, Step::Growth, Step::Growth},
                                           {start + 99, Step::Growth, Step::Growth},
                                           {over, Step::Mature, Step::Mature}}) {
        At(c.second);
        EXPECT_EQ(Plant(1, 1, 1)->growStep, c.fruit) << c.second - start;
        EXPECT_EQ(Plant(1, 2, 1)->growStep, c.seed) << c.second - start;
    }
    EXPECT_EQ(Plant(1, 1, 1)->plant->sprite, "sprite/plant/20003/p_3.png");
    // Each rise seen by the frame played the growth clip, ending in the ripe loop.
    const auto& played = Plant(1, 1, 1)->aniHandler->played;
    EXPECT_EQ(std::count(played.begin(), played.end(), "Grow"), 3);
    EXPECT_TRUE(Plant(1, 1, 1)->aniHandler->HasTrigger("Grow2Mature"));
}

TEST_F(CultivateTest, MushroomsMirrorOnEvenPositionsAndOnlyTheFirstFrozenOneShows) {
    EnterPotting(6, {{1, "cfgId: 30401 " + Crop(20004, 1, kNow - 100, kNow - 1) + Crop(20004, 2, kNow - 100, kNow - 1) +
                             Crop(20004, 3, kNow, -1) + Crop(20004, 4, kNow, -1)}});
    EXPECT_EQ(Plant(1, 1, 1)->plant->sprite, "sprite/plant/20004/p_3.png");
    auto* second = dynamic_cast<CultivateMushroom*>(Plant(1, 1, 2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->plant->sprite, "sprite/plant/20004/p_-3.png");
    EXPECT_EQ(second->shadow->sprite, "sprite/common/plant/shadow_3.png");
    EXPECT_EQ(Plant(1, 1, 3)->growStep, Step::Sprout);
    EXPECT_EQ(Plant(1, 1, 4)->growStep, Step::None) << "queued behind a frozen mushroom";
    EXPECT_EQ(dynamic_cast<CultivateMushroom*>(Plant(1, 1, 4))->shadow->sprite, "");
}

TEST_F(CultivateTest, APlantingPositionByPotKind) {
    const std::int64_t ripe = kNow - 1, later = kNow + 1000;
    EnterPotting(6, {{1, "cfgId: 30103 " + Crop(20001, 1, kNow, later) + Crop(20001, 3, kNow, later)},
                     {2, "cfgId: 30301 " + Crop(20003, 1, kNow, later)},
                     {3, "cfgId: 30401"},
                     {4, "cfgId: 30401 " + Crop(20004, 1, kNow - 10, ripe) + Crop(20004, 2, kNow - 1, later)},
                     {5, "cfgId: 30401 " + Crop(20004, 1, kNow - 10, ripe) + Crop(20004, 2, kNow - 10, ripe) +
                             Crop(20004, 3, kNow - 10, ripe) + Crop(20004, 4, kNow - 10, ripe)},
                     {6, "cfgId: 30401 " + Crop(20004, 1, kNow - 10, ripe) + Crop(20004, 2, kNow - 10, ripe)}});
    struct Case {
        int index;
        std::optional<int> position;
        std::vector<std::int32_t> affected;
    };
    for (const Case& c : std::vector<Case>{{1, 2, {}},
                                           {2, std::nullopt, {}},
                                           {3, 1, {1, 2, 3, 4}},
                                           {4, 2, {2, 3, 4}},
                                           {5, std::nullopt, {}},
                                           {6, 2, {2, 3, 4}}}) {
        auto place = Pot(1, c.index)->PosIdxCanPlant();
        ASSERT_EQ(place.has_value(), c.position.has_value()) << c.index;
        if (!place) continue;
        EXPECT_EQ(place->position, *c.position) << c.index;
        EXPECT_EQ(place->affected, c.affected) << c.index;
    }
    // The preview shows on the seed pot's free position only, at half opacity, and goes again.
    Pot(1, 1)->ShowHideVirtualShadow(true, 20005);
    EXPECT_EQ(Plant(1, 1, 2)->plant->sprite, "sprite/plant/20005/p_3.png");
    EXPECT_DOUBLE_EQ(Plant(1, 1, 2)->plant->color.a, 0.5);
    EXPECT_FALSE(Plant(1, 1, 1)->virtualShow);
    Pot(1, 1)->ShowHideVirtualShadow(false, std::nullopt);
    EXPECT_EQ(Plant(1, 1, 2)->plant->sprite, "");
    EXPECT_DOUBLE_EQ(Plant(1, 1, 2)->plant->color.a, 1);
}

// One request per ripe crop until its reply, only in play and focus modes;
// the reply's clip ends in a flight of 0.6 s and its sound; a repeated reply
// is skipped.
TEST_F(CultivateTest, ASwipeOverARipeCropHarvestsItAndTheCropFliesToTheBag) {
    EnterPotting(6, {{1, "cfgId: 30103 " + Crop(20001, 2, kNow - 100, kNow - 1) + Crop(20001, 3, kNow - 100, kNow - 1)},
                     {2, "cfgId: 30301 " + Crop(20003, 1, kNow - 10, kNow + 1000)}});
    auto& input = Veltara::InputManager::Instance();
    PointAt(Plant(1, 2, 1)->bodyCenter);  // unripe
    input.PointerDown();
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureOver), 0u);
    EXPECT_DOUBLE_EQ(PottingScene::Ins->pressTime, 0);
    input.PointerUp();

    PointAt(Plant(1, 1, 3)->bodyCenter);
    input.PointerDown();
    ASSERT_EQ(Sent(Enum::Opcode::C2G_CultureOver), 1u);
    auto req = LastRequest<Veltara::C2G_CultureOver>();
    EXPECT_EQ(req.page(), 1);
    EXPECT_EQ(req.index(), 1);
    EXPECT_EQ(req.posidx(), 3);
    EXPECT_DOUBLE_EQ(PottingScene::Ins->pressTime, 0.1);
    input.PointerMove(0, 0);  // the same crop before its reply: nothing more goes out
    input.PointerMove(0, 0);
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureOver), 1u);
    EXPECT_DOUBLE_EQ(PottingScene::Ins->pressTime, 0.1) << "still a touch on a ripe crop";
    input.PointerUp();
    // Another ripe crop is another harvest.
    PointAt(Plant(1, 1, 2)->bodyCenter);
    input.PointerDown();
    ASSERT_EQ(Sent(Enum::Opcode::C2G_CultureOver), 2u);
    EXPECT_EQ(LastRequest<Veltara::C2G_CultureOver>().posidx(), 2);
    input.PointerUp();

    C::Ins->SetMode(C::GrooveEditChoose);
    input.PointerDown();
    input.PointerUp();
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureOver), 2u);
    C::Ins->SetMode(C::Normal);

    // Where an interface object takes the touch, the crop under it is not reached.
    auto blocker = Tavu::GameObject::Create("blocker", DefaultSceneObjectInfo::LayoutDialogTrans->gameObject());
    blocker->AddComponent<Tavu::UI::UIImage>();
    blocker->AddComponent<Tavu::UI::FullScreenRect>();
    input.PointerDown();
    input.PointerMove(0, 0);
    input.PointerUp();
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureOver), 2u);
    blocker->Destroy();

    const auto reply = Parse<Veltara::G2C_CultureOver>(
        "page: 1 index: 1 grooveData { cfgId: 1 unlock: true pot { cfgId: 30103 } } "
        "changeData { cultureChange { cropDelMap { key: 1 value { cfgId: 20001 posIdxInPot: 2 } } "
        "cropDelMap { key: 2 value { cfgId: 20001 posIdxInPot: 3 } } } }");
    const auto effects = Veltara::SoundManager::Instance().effects.size();
    ASSERT_TRUE(Deliver(reply));
    EXPECT_EQ(Plant(1, 1, 2)->aniHandler->CurrentState(), "Harvest");
    EXPECT_EQ(Plant(1, 1, 3)->aniPlant->sprite, "sprite/plant/20001/p_3.png");
    ASSERT_EQ(Veltara::SoundManager::Instance().effects.size(), effects + 1) << "one harvest sound";
    EXPECT_EQ(Effects().back(), "sounds/seed_2.mp3");
    ASSERT_TRUE(Deliver(reply));  // the same reply again: nothing more plays
    EXPECT_EQ(Veltara::SoundManager::Instance().effects.size(), effects + 1);

    Frames(31);  // the harvest clip's end: two flights start
    auto flights = [] {
        std::size_t n = 0;
        for (const auto& child : PottingMainView::Ins->sceneObject->children())
            n += !child->destroyed() && Tavu::BoundOn<HarvestWidget>(child.get()) != nullptr;
        return n;
    };
    EXPECT_EQ(flights(), 2u);
    EXPECT_EQ(Plant(1, 1, 2)->plant->sprite, "") << "the picture goes with the crop";
    Frames(37);
    EXPECT_EQ(flights(), 0u);
    const auto tail = Effects();
    ASSERT_GE(tail.size(), 2u);
    EXPECT_EQ(tail[tail.size() - 1], "sounds/collect2.wav");
    EXPECT_EQ(tail[tail.size() - 2], "sounds/collect2.wav");
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

}  // namespace
}  // namespace layer::pottingtest
