// What an alchemy or a research leads to: the prelude (its slots, its own
// close, taps ignored), the products jumping into their group, the new elf
// after its reveal, and the research's success and failure dialogs, each
// bringing the window back on close.
#include <gtest/gtest.h>

#include "cfg_msg/desc.pb.h"
#include "client/alchemy.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/SequenceDialog.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/Draw/DrawCallShowItem.h"
#include "system/Metallurgy/Dialog/AlchemyElfDialog.h"
#include "system/Metallurgy/Dialog/FormulaSelectDialog.h"
#include "system/Metallurgy/Dialog/MetSuccessDialog.h"
#include "system/Metallurgy/Dialog/MetallurgyPreludeDialog.h"
#include "system/Metallurgy/Dialog/RefiningFailDialog.h"
#include "system/Metallurgy/Dialog/RefiningSuccessDialog.h"
#include "system/Metallurgy/Item/FormulaDetail.h"
#include "system/Metallurgy/Item/ProductItem.h"
#include "system/Metallurgy/MetallurgyArgs.h"
#include "system/Metallurgy/MetallurgyFixture.h"
#include "util/tavu/Random.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer::metallurgytest {
namespace {

// Formula 60001 in use with recipe 11 (10001 x3, 10005 x6), all held.
std::string Brewable() {
    // The counts held match the recipe exactly, 3 of 10001 and 6 of 10005, and formula 60001 is
    // already selected, so a brew can be answered without further setup.
    return Books() + Elves() + KnownFormula() + "alchemy { selectedElfKey: 1 selectedFormulaID: 60001 }\n" +
           "items { itemsMap { key: 500 value { cfgId: 500 num: 1200 } } itemsMap { key: 10001 value { cfgId: 10001 num: 3 } }"
           " itemsMap { key: 10005 value { cfgId: 10005 num: 6 } } }\n";
}

class ResultDialogsTest : public MetallurgyFixture {
protected:
    // A test may install a random source that refers to a local of its own body. That local is
    // gone once the body ends, so the source is dropped before the base teardown runs anything
    // that could draw.
    void TearDown() override {
        Random::SetSource({});
        MetallurgyFixture::TearDown();
    }
    static bool Shown(const BaseView* view) { return view && view->ViewState == BaseView::Show; }
    // One-shot steps still scheduled on an object (its per-frame hook aside).
    static int SchedulesOf(const void* target) {
        int n = 0;
        // Empty entries and entries no longer valid may still sit in the list, so both are ruled
        // out. A repeatCount of 1 tells a one-shot step from the per-frame hook.
        for (const auto& item : ScheduleUtil::Default()->scheduleList())
            n += item && item->isValid && item->target() == target && item->repeatCount == 1;
        return n;
    }
    // Searches the effects recorded since the last Reset of the SoundManager. A test that expects
    // silence from some point on has to call Reset there, or an earlier sound would still be
    // found.
    static bool Played(const std::string& path) {
        for (const auto& e : Veltara::SoundManager::Instance().effects)
            if (e.path == path) return true;
        return false;
    }
    // The group's children include its spots, which have no ProductItem bound and are passed over.
    // The result keeps the order of the children, which the tests use as the product index.
    static std::vector<ProductItem*> Products(const Tavu::Ref<Tavu::Transform>& group) {
        std::vector<ProductItem*> out;
        for (const auto& child : group->gameObject()->children())
            if (auto* item = Tavu::BoundOn<ProductItem>(child.get())) out.push_back(item);
        return out;
    }
    // A research reply for 60001.
    void Research(const std::string& text) {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers still
        // check that their dialog is shown. The 3 seconds afterwards let the cauldron's steps run
        // and the dialog open.
        ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemyRefining>(text)));
        Seconds(3);
    }
    // Runs a whole research for 60001 and checks its dialog. It returns void because the ASSERT
    // macros need a function without a result.
    void SecondRecipe(std::int64_t inUse, const char* clip, std::int32_t desc, bool lateSound);
};

// Follows one reply through the whole chain: the prelude closes itself, the products open and
// jump, and only their close brings the elf dialog. The waits add up from the reply, so changing
// one shifts the later checks.
TEST_F(ResultDialogsTest, ABrewPlaysThePreludeThenTheProductsJumpThenTheNewElfAfterItsReveal) {
    OpenAlchemy(Brewable());
    // Slots 3 and 4 draw on their own: the second material, then the first.
    std::vector<double> draws{0.9, 0.1};
    // 0.9 falls in the upper half of the two materials and picks 10005 for slot 3; 0.1 falls in
    // the lower half and picks 10001 for slot 4. Once the list is used up the source gives 0,
    // since front() on an empty vector is undefined.
    Random::SetSource([&draws] {
        const double d = draws.empty() ? 0 : draws.front();
        if (!draws.empty()) draws.erase(draws.begin());
        return d;
    });
    // The elf made, 70102, differs from the selected one, 70101, so the picture checked below
    // shows that the prelude displays the elf at work and does not give away the result. Four
    // products choose the group for four.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemyStart>(
        "elfCfgID: 70102 products: [10001, 10002, 10003, 10005] changeData { handbooksChange { unlockItems: 70102 } }")));
    MetallurgyPreludeDialog* prelude = MetallurgyPreludeDialog::Ins;
    ASSERT_TRUE(Shown(prelude));
    ASSERT_EQ(prelude->slotImages.size(), 4u);
    EXPECT_EQ(prelude->slotImages[0]->sprite, "sprite/common/item/icon/10001.png");
    EXPECT_EQ(prelude->slotImages[1]->sprite, "sprite/common/item/icon/10005.png");
    EXPECT_EQ(prelude->slotImages[2]->sprite, "sprite/common/item/icon/10005.png");
    EXPECT_EQ(prelude->slotImages[3]->sprite, "sprite/common/item/icon/10001.png");
    EXPECT_EQ(prelude->elfImg->sprite, "sprite/common/elf/body/70101.png");
    EXPECT_EQ(prelude->ani->played.back(), "popup_ani");
    ASSERT_EQ(prelude->aniLen, 1.5);
    // One second in, the 1.5 s clip is still running, so a tap that did count would show here as
    // an early close.
    Seconds(1);
    prelude->OnBgClick();
    Seconds(0.1);
    EXPECT_TRUE(Shown(prelude)) << "the player cannot close it";
    // This reaches 1.6 s, just past the clip's 1.5 s. The 2.2 s waited further down end at 3.8 s,
    // which is 1.5 + 3 - 0.7.
    Seconds(0.5);
    EXPECT_FALSE(Shown(prelude)) << "it closes itself when its clip ends";

    // 1.5 + 3 - 0.7 s after the reply the products come, in the group for four.
    Seconds(2.2);
    MetSuccessDialog* products = MetSuccessDialog::Ins;
    ASSERT_TRUE(Shown(products));
    EXPECT_TRUE(S().metSucFX->activeSelf());
    EXPECT_TRUE(Played("sounds/sfx_ig_se_craft_alchemy01.wav"));
    EXPECT_TRUE(Products(products->rt_three).empty());
    std::vector<ProductItem*> four = Products(products->rt_four);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[2]->img_icon->sprite, "sprite/common/item/icon/10003.png");
    EXPECT_TRUE(four[2]->rt_middle->activeSelf()) << "rarity 2";
    EXPECT_FALSE(four[2]->rt_large->activeSelf());
    EXPECT_FALSE(four[2]->rt_small->activeSelf());
    // The stars count from index 0, so rarity 2 lights index 1 and leaves index 2 dark.
    EXPECT_TRUE(four[2]->stars[1]->activeSelf());
    EXPECT_FALSE(four[2]->stars[2]->activeSelf());
    // The jump needs time to finish before the positions can equal the spots exactly. Row 1 of
    // spots belongs to the group for four.
    Seconds(0.8);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(four[i]->transform->position(), products->spots[1][i]->position()) << "product " << i;
    EXPECT_FALSE(W().sceneObject->activeSelf());

    // The dimmer closes the products: the window and the cauldron button come back.
    products->OnBgClick();
    Seconds(0.3);
    EXPECT_FALSE(Shown(products));
    EXPECT_FALSE(S().metSucFX->activeSelf());
    EXPECT_TRUE(W().sceneObject->activeSelf());
    EXPECT_TRUE(S().metBtn->activeSelf());

    AlchemyElfDialog* elf = AlchemyElfDialog::Ins;
    ASSERT_TRUE(Shown(elf)) << "the new elf follows the products";
    Seconds(0.5);
    // The same tap is tried twice: here the reveal is still running and the dialog stays, while
    // after aniOver is set it closes the dialog.
    elf->OnBgClick();
    Seconds(0.3);
    EXPECT_TRUE(Shown(elf)) << "a tap during the reveal is ignored";
    Seconds(1.5);
    ASSERT_TRUE(elf->script_elf_draw->aniOver);
    EXPECT_TRUE(elf->script_elf_draw->elfShowerObj->newFlag->activeSelf());
    elf->OnBgClick();
    Seconds(0.5);
    EXPECT_FALSE(Shown(elf));
    EXPECT_FALSE(Shown(SequenceDialog::Ins));
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(ResultDialogsTest, AnOddProductCountShowsOnlyTheEffectAndAPreludeWithoutMaterialsDrawsNothing) {
    // Recipe 11 has a stage but no materials, so the prelude opens with nothing to draw, records
    // that once and leaves its slot images empty.
    OpenAlchemy(Books() + Elves() +
                "formulas { formulasMap { key: 60001 value { useRefiningUID: 11 refinings { key: 11 value { stage: 2 } } } } }\n"
                "alchemy { selectedElfKey: 1 selectedFormulaID: 60001 }\n");
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemyStart>("products: [10001, 10002]")));
    ASSERT_TRUE(Shown(MetallurgyPreludeDialog::Ins));
    EXPECT_EQ(Errors(), (Lines{"MetallurgyPreludeDialog.OnPreOpen: formula 60001 has no recipe materials to show"}));
    EXPECT_EQ(MetallurgyPreludeDialog::Ins->slotImages[0]->sprite, "");
    // Log and sounds are cleared so that the checks after the wait concern the products dialog
    // alone. The 4 s cover the 3.8 s until it opens.
    log.Clear();
    Veltara::SoundManager::Instance().Reset();
    Seconds(4);
    MetSuccessDialog* products = MetSuccessDialog::Ins;
    ASSERT_TRUE(Shown(products));
    EXPECT_EQ(Errors(), (Lines{"MetSuccessDialog.OnPreOpen: no product group for 2 products"}));
    EXPECT_TRUE(S().metSucFX->activeSelf());
    // There are groups for three, four and five products only. With two, none is filled and the
    // jump sound stays out, yet the dialog and the cauldron effect still appear.
    for (const auto* group : {&products->rt_three, &products->rt_four, &products->rt_five})
        EXPECT_TRUE(Products(*group).empty());
    EXPECT_FALSE(Played("sounds/sfx_ig_se_craft_alchemy01.wav"));
    // A group with fewer spots than products fills only its spots.
    Tavu::QZ::Destroy(products->rt_four->GetChild(3)->gameObject());
    log.Clear();
    // The dialog is driven by hand here: OnShowView hands over the arguments that OnPreOpen then
    // works from, so the order matters. With four products and three spots, one product is left
    // out.
    products->OnShowView(ViewArgs::Of(MetSuccessArgs{{10001, 10002, 10003, 10005}}));
    products->OnPreOpen();
    EXPECT_EQ(Errors(), (Lines{"MetSuccessDialog.OnPreOpen: the group for 4 products has 3 spots; only those are filled"}));
    EXPECT_EQ(Products(products->rt_four).size(), 3u);

    products->OnBgClick();
    Seconds(0.5);
    EXPECT_FALSE(Shown(products));
    // The reply carried no elfCfgID, so closing the products ends the chain.
    EXPECT_FALSE(Shown(AlchemyElfDialog::Ins)) << "no elf was made";
}

TEST_F(ResultDialogsTest, AResultDialogAfterTheSceneWasLeftFindsNoCauldronOrWindowAndSaysSo) {
    OpenAlchemy();
    JumpController::JumpToController(Enum::Jump::Controller::Lobby);
    Seconds(1);
    log.Clear();
    UIManager::Ins->OpenDialog<RefiningFailDialog>();
    Seconds(0.5);
    ASSERT_TRUE(Shown(RefiningFailDialog::Ins));
    RefiningFailDialog::Ins->OnBgClick();
    Seconds(0.5);
    EXPECT_FALSE(Shown(RefiningFailDialog::Ins));
    // The comparison is exact, so one more or one fewer attempt to reach the cauldron changes the
    // list. The last line comes from the close, which still completes without a window to bring
    // back.
    EXPECT_EQ(Errors(), (Lines{"MetallurgyScene: the cauldron scene has gone", "MetallurgyScene: the cauldron scene has gone",
                               "MetallurgyScene: the cauldron scene has gone",
                               "RefiningFailDialog.OnAftClose: the alchemy window has gone; nothing to show again"}));
}

TEST_F(ResultDialogsTest, ThePreludesOwnCloseGoesWithItWhenTheSceneIsLeft) {
    OpenAlchemy(Brewable());
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemyStart>("products: [10001, 10002, 10003]")));
    MetallurgyPreludeDialog* prelude = MetallurgyPreludeDialog::Ins;
    ASSERT_TRUE(Shown(prelude));
    // The single one-shot step is the prelude's own close at the end of its clip.
    EXPECT_EQ(SchedulesOf(prelude), 1);
    JumpController::JumpToController(Enum::Jump::Controller::Lobby);
    Seconds(1);
    // Only the address is compared and the pointer is not followed, so the count works whatever
    // became of the dialog.
    EXPECT_EQ(SchedulesOf(prelude), 0);
    // Long enough to pass the 3.8 s at which the products would have opened.
    Seconds(5);
    EXPECT_FALSE(Shown(MetSuccessDialog::Ins)) << "the cauldron's steps went with the scene";
}

TEST_F(ResultDialogsTest, AFirstResearchShowsOneDetailWithCountsAlone) {
    // KnownFormula is left out, so 60002 arrives with its first and only recipe and there is no
    // older one to fill the second detail.
    OpenAlchemy(Books() + Elves() + "alchemy { selectedElfKey: 1 }\n");
    Research(
        "refiningFormulaID: 60002 refiningUID: 5 changeData { formulasChange { addUpdata { key: 60002 value {"
        " useRefiningUID: 5 refinings { key: 5 value { stage: 4 materials { key: 10013 value: 2 } } } } } } }");
    RefiningSuccessDialog* success = RefiningSuccessDialog::Ins;
    ASSERT_TRUE(Shown(success));
    EXPECT_EQ(success->animt->played.back(), "yanfajiesuan_1");
    EXPECT_FALSE(success->script_detail2->sceneObject->activeSelf());
    FormulaMatReqItem& row = *success->script_detail1->materialItems[0].get();
    EXPECT_EQ(row.num->text, "2") << "the required count alone";
    EXPECT_FALSE(row.meetReq->gameObject()->activeSelf());
    // Recipe 5 is the one in use and has stage 4, which brings up the large mark; the stages 2 and
    // 3 used in SecondRecipe give the small one.
    EXPECT_TRUE(success->rt_large->activeSelf()) << "the recipe in use is perfect";
    EXPECT_FALSE(success->rt_small->activeSelf());
    EXPECT_FALSE(W().sceneObject->activeSelf());
    success->OnBgClick();
    Seconds(0.5);
    EXPECT_TRUE(W().sceneObject->activeSelf());
}

// A second recipe of 60001 (12: 10001 x5) beside the old one (11), with the
// recipe in use after the reply.
void ResultDialogsTest::SecondRecipe(std::int64_t inUse, const char* clip, std::int32_t desc, bool lateSound) {
    OpenAlchemy();
    Veltara::SoundManager::Instance().Reset();
    Research("refiningFormulaID: 60001 refiningUID: 12 changeData { formulasChange { addUpdata { key: 60001 value {"
             " useRefiningUID: " + std::to_string(inUse) +
             " refinings { key: 11 value { stage: 2 materials { key: 10001 value: 3 } materials { key: 10005 value: 6 } } }"
             " refinings { key: 12 value { stage: 3 materials { key: 10001 value: 5 } } } } } } }");
    RefiningSuccessDialog* success = RefiningSuccessDialog::Ins;
    ASSERT_TRUE(Shown(success));
    EXPECT_EQ(success->animt->played.back(), clip);
    EXPECT_EQ(success->txt_other->text, _cfg.get_desc(desc)->desc());
    // The first detail holds recipe 11 and the second recipe 12 whichever is in use. Recipe 12 has
    // one material, so its second row is hidden.
    EXPECT_EQ(success->script_detail1->materialItems[1]->num->text, "6") << "the old recipe";
    EXPECT_EQ(success->script_detail2->materialItems[0]->num->text, "5") << "the new recipe";
    EXPECT_FALSE(success->script_detail2->materialItems[1]->sceneObject->activeSelf());
    EXPECT_TRUE(success->rt_small->activeSelf());
    // Together with the 3 s inside Research, this is late enough for the delayed sound to have
    // played, so its absence counts too.
    Seconds(1.5);
    EXPECT_EQ(Played("sounds/sfx_ui_se_show_collection03.wav"), lateSound);
    success->OnBgClick();
    Seconds(0.5);
    EXPECT_FALSE(Shown(success));
    EXPECT_TRUE(W().sceneObject->activeSelf());
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(ResultDialogsTest, ABetterSecondRecipeNowInUse) { SecondRecipe(12, "yanfajiesuan_2", 400017, false); }

TEST_F(ResultDialogsTest, AWorseSecondRecipeLeavesTheOldInUseWithALateSound) {
    // The reply is the same as in the test above except for the recipe in use. That id alone
    // therefore decides the clip, the text and the sound; the stages, 2 and 3, do not.
    SecondRecipe(11, "yanfajiesuan_3", 400016, true);
}

TEST_F(ResultDialogsTest, TheLateSoundGoesWithADialogClosedBeforeIt) {
    OpenAlchemy();
    Research("refiningFormulaID: 60001 refiningUID: 12 changeData { formulasChange { addUpdata { key: 60001 value {"
             " useRefiningUID: 11 refinings { key: 11 value { stage: 2 } } refinings { key: 12 value { stage: 3 } } } } } }");
    ASSERT_TRUE(Shown(RefiningSuccessDialog::Ins));
    // Recipe 11 stays in use, so the late sound is due, and it is still waiting as the one pending
    // step when the dialog closes.
    ASSERT_EQ(SchedulesOf(RefiningSuccessDialog::Ins), 1);
    RefiningSuccessDialog::Ins->OnBgClick();
    // Reset comes after the close, so anything found later was played by a step that outlived the
    // dialog. The 3 s are twice the wait after which SecondRecipe hears the sound.
    Veltara::SoundManager::Instance().Reset();
    Seconds(3);
    EXPECT_FALSE(Played("sounds/sfx_ui_se_show_collection03.wav"));
    EXPECT_EQ(SchedulesOf(RefiningSuccessDialog::Ins), 0);
}

TEST_F(ResultDialogsTest, AFailedResearchShowsTheConsolationAtTheCauldronAndAnUnknownFormulaIsNoSuccess) {
    OpenAlchemy();
    // A refiningUID of 0 stands for a failed research; a value other than 0, like the 9 further
    // down, leads to the success dialog.
    Research("refiningFormulaID: 60002 refiningUID: 0");
    RefiningFailDialog* fail = RefiningFailDialog::Ins;
    ASSERT_TRUE(Shown(fail));
    EXPECT_EQ(fail->img_icon->sprite, "sprite/common/item/icon/10017.png");
    // The scene is still there, so the anchor has a value and may be dereferenced; once the scene
    // has gone it is nullopt.
    const Tavu::Vector3 anchor = *S().AnchorInUI();
    EXPECT_EQ(fail->rt_position->anchoredPosition, (Tavu::Vector2{anchor.x, anchor.y}));
    EXPECT_TRUE(Played("sounds/lianjin_lost.wav"));
    EXPECT_TRUE(S().metFailFX->activeSelf());
    EXPECT_EQ(S().anmt_lcm->played.back(), "monvlianjin2");
    fail->OnBgClick();
    Seconds(0.5);
    EXPECT_FALSE(S().metFailFX->activeSelf());
    EXPECT_TRUE(W().sceneObject->activeSelf());

    // A success for a formula the player lacks: the record, the prefab as laid out.
    log.Clear();
    // No changeData comes with this reply, so 60005 stays unknown to the player. The dialog still
    // opens, and the missing formula leaves exactly one record.
    Research("refiningFormulaID: 60005 refiningUID: 9");
    ASSERT_TRUE(Shown(RefiningSuccessDialog::Ins));
    EXPECT_EQ(Errors(), Lines{"not formula"});
}

}  // namespace
}  // namespace layer::metallurgytest
