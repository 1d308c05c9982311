// The formula widgets filled from the player's formulas: the card (number,
// icon, name, perfect mark, requirement mark), the card's click outside the
// selection dialog, and the band, bar and stars of the fuller display.
#include <gtest/gtest.h>

#include "cfg_msg/formula.pb.h"
#include "config_tables/cfg.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "system/ClientDataStruct/FormulaInfo.h"
#include "system/Metallurgy/Dialog/FormulaSelectDialog.h"
#include "system/Metallurgy/Item/FormulaDetail.h"
#include "system/Metallurgy/Item/FormulaItem.h"
#include "system/Metallurgy/Item/ProductItem.h"
#include "system/Metallurgy/MetallurgyFixture.h"

namespace layer::metallurgytest {
namespace {

// 60001 perfect (recipe 11: 10001 x3, 10005 x6) with proficiency 300 and best
// quality 2; 60002 normal (recipe 21: 10013 x2) and a worse recipe 22 (stage 1).
std::string TwoFormulas() {
    // 60002 gives neither proficiency nor highest, so both read as 0 and it lights no star. Recipe
    // 22 is not the one in use; it is there to be shown explicitly.
    return "formulas { formulasMap { key: 60001 value { proficiency: 300 highest: 2 useRefiningUID: 11"
           " refinings { key: 11 value { stage: 4 materials { key: 10001 value: 3 } materials { key: 10005 value: 6 } } } } }"
           " formulasMap { key: 60002 value { useRefiningUID: 21"
           " refinings { key: 21 value { stage: 2 materials { key: 10013 value: 2 } } }"
           " refinings { key: 22 value { stage: 1 materials { key: 10013 value: 1 } } } } } }\n";
}
// 10001 x3 and 10005 x5 (one short of 60001's six); 10013 x2.
std::string Held() {
    // 10001 is held in exactly the count recipe 11 asks for, so 10005 alone decides the
    // requirement mark of 60001.
    return "items { itemsMap { key: 500 value { cfgId: 500 num: 1200 } } itemsMap { key: 10001 value { cfgId: 10001 num: 3 } }"
           " itemsMap { key: 10005 value { cfgId: 10005 num: 5 } } itemsMap { key: 10013 value { cfgId: 10013 num: 2 } } }\n";
}

class FormulaWidgetsTest : public MetallurgyFixture {
protected:
    // The base SetUp comes first, then login and lobby, because the widgets read the player's
    // formulas and items. The tests stay in the lobby, so the widgets are tried without the
    // alchemy scene. The log is cleared last, which lets Errors() hold a test's own errors.
    void SetUp() override {
        MetallurgyFixture::SetUp();
        Login();
        EnterLobby(EnterText(Held() + TwoFormulas()));
        Frames(1);
        log.Clear();
    }
    // Creates the prefab under the dialog layer and returns its script, or null if either the
    // object or a script of type T is missing; callers assert on that.
    template <typename T>
    static T* Make(std::string_view prefab) {
        Tavu::GameObject* g =
            Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(prefab, DefaultSceneObjectInfo::LayoutDialogTrans);
        return g ? Tavu::BoundOn<T>(g) : nullptr;
    }
    // The pointer is borrowed from the player's dictionary, so it is fetched anew for each use. An
    // unknown id throws from at().
    static const FormulaInfo* Known(std::int32_t id) { return GameData::Player->FormulaDic.at(id).get(); }
    // n is the new total, so Hold(10005, 6) turns the five held into six, not eleven.
    static void Hold(std::int32_t item, std::int64_t n) {
        Change("itemsChange { itemsMap { key: " + std::to_string(item) + " value { cfgId: " + std::to_string(item) +
               " num: " + std::to_string(n) + " } } }");
    }
};

TEST_F(FormulaWidgetsTest, TheCardShowsNumberIconNamePerfectMarkAndWhetherTheRecipeInUseIsHeld) {
    FormulaItem* card = Make<FormulaItem>("prefabs/ui/lianjin/item/formula_item");
    ASSERT_NE(card, nullptr);
    // Switched on beforehand so the two later checks mean something: a fill with a formula must
    // leave it on, a fill with null must switch it off.
    card->chooseMask->SetActive(true);

    card->FormulaItemInit(Known(60001));
    EXPECT_EQ(card->IDLabel->text, "NO.1");
    EXPECT_EQ(card->itemIcon->sprite, "sprite/common/formula/60001.png");
    EXPECT_EQ(card->formulaName->text, _cfg.get_formula(60001)->name());
    EXPECT_TRUE(card->rt_mark->activeSelf()) << "stage 4 is perfect";
    EXPECT_EQ(card->meetReq->sprite, card->PathReqFail) << "10005: 5 held of 6";
    EXPECT_TRUE(card->chooseMask->activeSelf()) << "the highlight is left as it was";

    Hold(10005, 6);
    card->FormulaItemInit(Known(60001));
    EXPECT_EQ(card->meetReq->sprite, card->PathReqSuc) << "exactly the required counts";

    card->FormulaItemInit(Known(60002));
    EXPECT_EQ(card->IDLabel->text, "NO.2");
    EXPECT_FALSE(card->rt_mark->activeSelf()) << "stage 2";

    // Null is accepted input: the card logs one error and blanks itself. Labels and icon are
    // disabled as components, the marks are switched off as objects, which is why the checks below
    // differ.
    card->FormulaItemInit(nullptr);
    EXPECT_EQ(Errors(), Lines{"formulaInfo is nil"});
    EXPECT_FALSE(card->IDLabel->enabled);
    EXPECT_FALSE(card->itemIcon->enabled);
    EXPECT_FALSE(card->formulaName->enabled);
    EXPECT_FALSE(card->rt_mark->activeSelf());
    EXPECT_FALSE(card->chooseMask->activeSelf());
    EXPECT_FALSE(card->meetReq->gameObject()->activeSelf());
}

TEST_F(FormulaWidgetsTest, ACardTappedWithoutTheSelectionDialogDoesNothing) {
    FormulaItem* card = Make<FormulaItem>("prefabs/ui/lianjin/item/formula_item");
    ASSERT_NE(card, nullptr);
    card->FormulaItemInit(Known(60001));
    // A new card takes no taps at first; without this wait the test would pass merely because the
    // tap came too early.
    Seconds(0.5);
    ASSERT_TRUE(card->CanInteract());
    // Click() reports that the button took the tap, not that anything followed. The missing sound
    // shows the card stopped early, since a tap inside the dialog plays one.
    EXPECT_TRUE(card->frameBtn->Click());
    EXPECT_TRUE(Veltara::SoundManager::Instance().effects.empty());
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(FormulaWidgetsTest, TheFullerDisplayShowsTheBandAndLightsStarsUpToTheBestQualityWhateverRecipeIsShown) {
    auto* show = Make<FormulaShowWithProQua>("prefabs/ui/lianjin/item/formula_show");
    ASSERT_NE(show, nullptr);
    ASSERT_EQ(show->stars.size(), 5u);
    // Adds up the active flags, so it tells how many stars are lit but not which ones.
    const auto lit = [show] {
        int n = 0;
        for (const auto& star : show->stars) n += star->activeSelf();
        return n;
    };

    show->FormulaShowWithProQuaInit(Known(60001));
    EXPECT_EQ(show->proficiencyName->text, "上手") << "300 of 1000 lies in the band from 0.25";
    // The bar shows progress within the band, not overall: 300 / 1000 = 0.3 lies 0.05 above the
    // start at 0.25, and 0.05 / 0.25 = 0.2 for a band reaching to 0.5.
    EXPECT_NEAR(show->proficiencyProgress->value, 0.2, 1e-9);
    EXPECT_EQ(lit(), 2);

    const FormulaInfo* other = Known(60002);
    // The optional second argument picks the recipe to show in place of the one in use. The
    // perfect mark goes by that recipe, while the stars go by the formula's best quality.
    show->FormulaShowWithProQuaInit(other, &other->refinings->at(22));
    EXPECT_EQ(lit(), 0) << "60002 has no best quality yet";
    EXPECT_FALSE(show->rt_mark->activeSelf());

    // A perfect recipe shown for a formula with best quality 2: still two stars.
    show->FormulaShowWithProQuaInit(Known(60001), &Known(60001)->refinings->at(11));
    EXPECT_EQ(lit(), 2);
    EXPECT_TRUE(show->rt_mark->activeSelf());

    show->FormulaShowWithProQuaInit(nullptr);
    EXPECT_FALSE(show->proficiencyName->enabled);
    EXPECT_FALSE(show->proficiencyProgress->gameObject()->activeSelf());
    EXPECT_EQ(Errors(), Lines{"formulaInfo is nil"});
}

TEST_F(FormulaWidgetsTest, ADetailOfARecipeTheFormulaLacksAndAProductWithoutItemRowHideTheirParts) {
    auto* detail = Make<FormulaDetail>("prefabs/ui/lianjin/item/formula_detail");
    ASSERT_NE(detail, nullptr);
    detail->Refresh(Known(60002), 21);
    ASSERT_TRUE(detail->materialItems[0]->sceneObject->activeSelf());
    EXPECT_EQ(detail->materialItems[0]->num->text, "2/2");

    detail->Refresh(Known(60002), 99);
    // An unknown recipe is logged and hides the rows; the "2/2" of the previous refresh must not
    // stay on view for the wrong recipe.
    EXPECT_EQ(Errors(), Lines{"FormulaDetail.Refresh: formula 60002 has no recipe 99"});
    for (const auto& row : detail->materialItems) EXPECT_FALSE(row->sceneObject->activeSelf());

    // Without a formula the detail swaps to its unselected part instead of showing empty rows.
    detail->Refresh(nullptr);
    EXPECT_FALSE(detail->rt_select->activeSelf());
    EXPECT_TRUE(detail->rt_unselect->activeSelf());

    log.Clear();
    // No item row exists for this id. Create still returns the object, but hidden, so a caller
    // gets no null to react to.
    ProductItem* product = ProductItem::Create(DefaultSceneObjectInfo::LayoutDialogTrans, 424242);
    ASSERT_NE(product, nullptr);
    EXPECT_FALSE(product->sceneObject->activeSelf());
    // Just the number of errors is checked, because the text is the config store's own.
    EXPECT_EQ(Errors().size(), 1u) << "the store names the missing row";
}

}  // namespace
}  // namespace layer::metallurgytest
