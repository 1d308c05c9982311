// The elf in a pot: its figure from Start on, wandering and magic under a
// fixed random source, the state each mode gives it, the placeholder of the
// focused pot, its vanishing and what its taps do.
#include <gtest/gtest.h>

#include <deque>

#include "host/Tavu/Skeleton.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComController/SceneElfController.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Potting/CultivateElf.h"
#include "system/Potting/CultivateElfSelHandler.h"
#include "system/Potting/PottingFixture.h"
#include "util/tavu/Random.h"

namespace layer::pottingtest {
namespace {

using C = PottingController;
using Ani = CultivateElf::Ani;

class CultivateElfTest : public PottingFixture {
protected:
    void TearDown() override {
        Random::SetSource({});
        PottingFixture::TearDown();
    }
    // Elf 1 tends pot 1; pot 2 has none; 3 is open and empty.
    void EnterWithElf() {
        EnterLobby(lobbytest::EnterText(
            "elfs { elfsMap { key: 1 value { cfgID: 70101 level: 1 holderType: 2 } } }\n" +
            Cultures(3, {{1, "cfgId: 30101 elfKey: 1"}, {2, "cfgId: 30101"}}) +
            "tasks { tasksMap { key: 2 value { state: 3 } } }\n"));
        ToScene("PottingController");
        Frames(30);
        log.Clear();
    }
    // Each draw of the random source takes the next value (0.5 once they run out).
    void Draws(std::deque<double> values) {
        draws_ = std::move(values);
        Random::SetSource([this] {
            if (draws_.empty()) return 0.5;
            const double r = draws_.front();
            draws_.pop_front();
            return r;
        });
    }
    static CultivateElf* Elf(int index) { return Pot(1, index) ? dynamic_cast<CultivateElf*>(Pot(1, index)->Elf()) : nullptr; }
    static std::string Playing(CultivateElf* elf) {
        auto* state = elf->SceneElf()->elfSkeleton->AnimationState();
        auto entry = state ? state->GetCurrent(0) : nullptr;
        return entry ? entry->animation : "";
    }
    std::deque<double> draws_;
};

TEST_F(CultivateElfTest, TheFigureComesAtStartAndWandersWithinItsRangeThenDoesMagic) {
    Draws({});
    EnterWithElf();
    CultivateElf* elf = Elf(1);
    ASSERT_NE(elf, nullptr);
    ASSERT_TRUE(elf->elfSceneHandler);
    EXPECT_EQ(elf->aniType, Ani::Move);
    EXPECT_EQ(Playing(elf), "move");
    EXPECT_TRUE(elf->SceneElf()->sceneObject->activeSelf());
    EXPECT_FALSE(elf->sprite->gameObject()->activeSelf()) << "no placeholder with an elf";
    EXPECT_DOUBLE_EQ(elf->transform->localPosition.z, -1);

    // Facing right (0.2 is not above 0.5), speed 1 + 0.0 = 1, turn in 2 + 2 x 0.9 s.
    Draws({0.2, 0.9, 0.0});
    elf->TurnFace();
    EXPECT_FALSE(elf->face);
    EXPECT_DOUBLE_EQ(elf->speed, 1);
    EXPECT_DOUBLE_EQ(elf->turnTimer, 3.8);
    elf->magicTimer = 100;
    elf->transform->localPosition.x = 2.4;
    // The bound is tested after the step: 2.4 + 0.2 passes it, then the elf turns left.
    Draws({0.5, 0.0, 0.0});
    elf->CultivateElfUpdate(0.2);
    EXPECT_DOUBLE_EQ(elf->transform->localPosition.x, 2.6);
    EXPECT_TRUE(elf->face);
    elf->CultivateElfUpdate(0.1);
    EXPECT_NEAR(elf->transform->localPosition.x, 2.5, 1e-12);
    // The turn time runs out: the opposite facing.
    elf->turnTimer = 0.05;
    elf->CultivateElfUpdate(0.1);
    EXPECT_FALSE(elf->face);

    // The magic: the figure stands still, then wanders on after the clip.
    elf->magicTimer = 0.05;
    elf->CultivateElfUpdate(0.1);
    EXPECT_EQ(elf->aniType, Ani::Magic);
    EXPECT_EQ(Playing(elf), "special");
    const double x = elf->transform->localPosition.x;
    elf->CultivateElfUpdate(0.5);
    EXPECT_DOUBLE_EQ(elf->transform->localPosition.x, x);
    EXPECT_GE(elf->magicTimer, 2);
    Seconds(1.3);  // the default "special" lasts 1.2 s
    EXPECT_EQ(elf->aniType, Ani::Move);
    EXPECT_EQ(Playing(elf), "move");
}

TEST_F(CultivateElfTest, ModesGiveTheirStateAModeChangeCancelsTheMagicsReturn) {
    EnterWithElf();
    CultivateElf* elf = Elf(1);
    elf->SetElfAni(Ani::Magic);
    C::Ins->SetMode(C::GrooveEdit, {1, 1});
    EXPECT_EQ(elf->aniType, Ani::Idle);
    EXPECT_EQ(Playing(elf), "idle");
    EXPECT_DOUBLE_EQ(elf->transform->localPosition.x, Pot(1, 1)->anchor_elfPos->localPosition.x);
    Seconds(1.5);
    EXPECT_EQ(elf->aniType, Ani::Idle) << "the return to wandering was cancelled";
    // The same mode again leaves place and animation.
    elf->transform->localPosition.x = 0.3;
    elf->ShowInMode(elf->GetElfInfo(), C::GrooveEdit, C::GrooveEdit);
    EXPECT_DOUBLE_EQ(elf->transform->localPosition.x, 0.3);
    EXPECT_EQ(elf->aniType, Ani::Idle);
    // Play mode: wandering from a random place in the range.
    Draws({0.5, 0.5, 0.5, 0.75});
    C::Ins->SetMode(C::Normal);
    EXPECT_EQ(elf->aniType, Ani::Move);
    EXPECT_DOUBLE_EQ(elf->transform->localPosition.x, 1.25);
}

TEST_F(CultivateElfTest, OnlyTheFocusedPotWithoutAnElfShowsThePlaceholder) {
    EnterWithElf();
    CultivateElf* empty = Elf(2);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->SceneElf()->sceneObject->activeSelf());
    EXPECT_TRUE(empty->sprite->gameObject()->activeSelf());
    EXPECT_EQ(empty->sprite->sprite, "");
    C::Ins->SetMode(C::GrooveFoucus, {1, 2});
    EXPECT_EQ(empty->sprite->sprite, CultivateElf::EMPTY_SHOW);
    EXPECT_EQ(Elf(1)->aniType, Ani::Idle) << "the others stand still";
    C::Ins->SetMode(C::Normal, {1, 2});
    EXPECT_EQ(empty->sprite->sprite, "");
    // Taking the elf out of pot 1 hides its figure; it is not focused, so no picture.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureSelectElf>(
        "page: 1 index: 1 grooveData { cfgId: 1 unlock: true pot { cfgId: 30101 } }")));
    EXPECT_FALSE(Elf(1)->SceneElf()->sceneObject->activeSelf());
    EXPECT_EQ(Elf(1)->sprite->sprite, "");
    EXPECT_EQ(Elf(1)->ElfDestroy(), 0) << "nothing to vanish";
}

TEST_F(CultivateElfTest, TheVanishingPlaysItsEffectAndShowsTheRecordAgainAfterTheDelay) {
    EnterWithElf();
    CultivateElf* elf = Elf(1);
    EXPECT_DOUBLE_EQ(elf->ElfDestroy(), 1);
    EXPECT_NE(elf->sceneObject->FindChild("jingling_xiaoshi"), nullptr);
    // The record lost its elf meanwhile: after the delay the figure follows it.
    GameData::Player->CultureGrooveTable.at(1).at(1)->CulturePot->Elf = nullptr;
    Seconds(0.5);
    EXPECT_TRUE(elf->SceneElf()->sceneObject->activeSelf());
    Seconds(0.6);
    EXPECT_FALSE(elf->SceneElf()->sceneObject->activeSelf());
}

TEST_F(CultivateElfTest, TapsByModeAndFrontDialog) {
    EnterWithElf();
    // A long press in play mode edits the pot.
    Elf(1)->GetClick(true);
    EXPECT_EQ(C::Ins->Mode, C::GrooveEdit);
    EXPECT_TRUE(PottingScene::Ins->IsInFocus(1, 1));
    // In edit mode a tap on the elf does nothing; the pot without an elf takes none.
    Elf(1)->GetClick(false);
    EXPECT_EQ(C::Ins->Mode, C::GrooveEdit);
    C::Ins->SetMode(C::Normal);
    Elf(2)->GetClick(true);
    EXPECT_EQ(C::Ins->Mode, C::Normal);
    // With the picker in front, a tap un-chooses its choice.
    UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>(),
                               ViewArgs::Of(ElfSelDialog::Args{std::make_shared<CultivateElfSelHandler>(),
                                                               ViewArgs::Of(Pot(1, 1))}));
    Seconds(0.5);
    auto* handler = CultivateElfSelHandler::Current();
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->selectedElfIdx, 1) << "the pot's own elf";
    Elf(1)->GetClick(false);
    EXPECT_FALSE(handler->selectedElfIdx);
    EXPECT_TRUE(ElfSelDialog::Ins->confirmBtn->touchEnabled) << "confirming would take the elf out";
}

}  // namespace
}  // namespace layer::pottingtest
