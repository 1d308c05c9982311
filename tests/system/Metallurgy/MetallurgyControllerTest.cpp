// The alchemy scene: entry and exit, modes, the refining slots and their
// classification, the cauldron's requests and sequences, and the replies,
// also once the scene has gone.
#include <gtest/gtest.h>

#include "client/alchemy.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/SceneUtil.h"
#include "system/ClientDataStruct/FormulaInfo.h"
#include "system/Metallurgy/Dialog/MetSuccessDialog.h"
#include "system/Metallurgy/Dialog/RefiningSuccessDialog.h"
#include "system/Metallurgy/MetallurgyFixture.h"

namespace layer::metallurgytest {
namespace {

using Ev = Enum::TriggerMgr;
using Type = MetallurgyController::Type;

// 60001 with two recipes: 11 normal and 12 perfect, both 10001 x3, 10005 x6.
std::string PerfectKnown() {
    // Both recipes ask for the same materials and differ in stage alone: 11, in use, is normal and
    // 12 is perfect. A mix can therefore match a stored perfect recipe that is not the one in use.
    return "formulas { formulasMap { key: 60001 value { useRefiningUID: 11"
           " refinings { key: 11 value { stage: 2 materials { key: 10001 value: 3 } materials { key: 10005 value: 6 } } }"
           " refinings { key: 12 value { stage: 4 materials { key: 10001 value: 3 } materials { key: 10005 value: 6 } } }"
           " } } }\n";
}

// Mix goes straight to the controller and so passes by the checks a tap has to meet, such as the
// assigned alchemist; tests of those checks tap cells and slots instead.
class MetallurgyTest : public MetallurgyFixture {
protected:
    // Puts amounts of items into the slots through the controller.
    static void Mix(const std::vector<std::pair<std::int32_t, int>>& amounts) {
        // Amounts rise one step at a time as with taps. Two steps are the maximum for a material;
        // a third would change nothing and log "Max".
        for (auto [id, n] : amounts)
            for (int i = 0; i < n; ++i) C().MaterialChange(C().MaterialOf(id), 1);
    }
    // Slots count from 1 to 6. An empty slot is given as 0 so that gaps stay visible in the
    // comparison.
    static std::vector<std::int32_t> SlotIds() {
        std::vector<std::int32_t> out;
        for (int i = 1; i <= 6; ++i) out.push_back(C().SlotMaterial(i) ? C().SlotMaterial(i)->itemCfg->id() : 0);
        return out;
    }
    // Looks at the object's own flag, not at its parents: a part can count as shown while the
    // window around it is hidden. A missing object counts as hidden.
    static bool Shown(const Tavu::Ref<Tavu::GameObject>& g) { return g && g->activeSelf(); }
};

TEST_F(MetallurgyTest, EntryWithoutFormulaStartsInRefiningWithTheColourChangeAndAllMaterials) {
    OpenAlchemy();
    EXPECT_EQ(C().IsAlchemy, false);
    EXPECT_TRUE(Shown(W().script_mode_refining));
    EXPECT_FALSE(Shown(W().script_mode_alchemy));
    EXPECT_EQ(W().rt_selected->position(), W().btn_refining->gameObject()->transform()->position()) << "placed, not tweened";
    EXPECT_FALSE(S().IsAlchemy);
    EXPECT_EQ(S().cauldronAni->played.back(), "guozibianse");
    EXPECT_EQ(S().cauldronAni->GetFloat("Speed"), 1);
    EXPECT_FALSE(S().metBtn->activeSelf()) << "nothing chosen";
    EXPECT_EQ(S().LastBtnEffect, "yanfazi1");
    EXPECT_TRUE(DefaultSceneObjectInfo::SwithMainCamScreenAdaptation);
    ASSERT_FALSE(Veltara::SoundManager::Instance().effects.empty());
    EXPECT_EQ(Veltara::SoundManager::Instance().effects.front().path, "sounds/maopao.wav");

    // Plants first, then materials, each by id; a material not for research is left out.
    ASSERT_TRUE(C().TotalMaterials);
    EXPECT_EQ(Ids(*C().TotalMaterials),
              (std::vector<std::int32_t>{20001, 20002, 10001, 10002, 10003, 10005, 10006, 10007, 10013}));
    // Sort 5 is the page without a filter, which is why the shown list equals the whole one below.
    EXPECT_EQ(C().LastMaterialsSort, 5);
    EXPECT_EQ(Ids(*C().Materials), Ids(*C().TotalMaterials));
    EXPECT_EQ(C().RefiningType, Type::TypeEmpty);
    EXPECT_EQ(P().text_have->text, "1");
    EXPECT_EQ(P().text_total->text, "/5");
    // Two plants and seven materials make nine cells, the same as the list above.
    EXPECT_EQ(P().listview->ItemCount(), 9);
}

TEST_F(MetallurgyTest, TheModeButtonsKeepTheCurrentModeAndRefuseAlchemyWithoutFormula) {
    OpenAlchemy();
    Mix({{10001, 1}});
    // Recording starts after the mix, so the events of filling the slot do not count against the
    // mode buttons.
    Watch();
    EXPECT_TRUE(W().btn_refining->Click());
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(SlotIds()[0], 10001) << "the slots are kept";
    // Asking for the mode already shown is turned down with false. Going through with it would
    // start the mode again and lose the mix.
    EXPECT_FALSE(C().ChangeMode(false));

    EXPECT_TRUE(W().btn_alchemy->Click());
    EXPECT_EQ(Tip(), "Choose a researched formula first.");
    EXPECT_EQ(C().IsAlchemy, false);
    EXPECT_TRUE(fired.empty());
}

TEST_F(MetallurgyTest, TapsFillTheLowestFreeSlotSmallThenLargeAndEmptiedSlotsStayInPlace) {
    OpenAlchemy();
    Frames(1);
    Watch();
    ASSERT_TRUE(TapMaterial(10001));
    // The order is part of the check: the list cell is told first, then the slot, then the events
    // that follow from the new mix.
    EXPECT_EQ(fired, (std::vector<int>{144, 143, 145, 142}));
    // The first event carries the place in the shown list, the second the slot. 10001 stands third
    // after the plants 20001 and 20002, and goes into slot 1.
    EXPECT_EQ(heard[0], (Values{3}));
    EXPECT_EQ(heard[1], (Values{1}));
    // One of two steps gives 0.5. The bar follows the steps, not the item count they stand for.
    EXPECT_EQ(Cell(3)->progress->value, 0.5);
    EXPECT_EQ(Slot(1)->Stage, 1);
    EXPECT_TRUE(Slot(1)->rt_middle->activeSelf());
    EXPECT_TRUE(Slot(1)->img_icon->gameObject()->activeSelf());

    ASSERT_TRUE(TapMaterial(10001));
    EXPECT_EQ(Cell(3)->progress->value, 1);
    EXPECT_EQ(Slot(1)->Stage, 2);
    EXPECT_TRUE(Slot(1)->rt_large->activeSelf());
    fired.clear();
    // The cell itself stops the third tap, so no error is logged. The direct call below gets past
    // the cell and meets the controller's own limit.
    ASSERT_TRUE(TapMaterial(10001));
    EXPECT_TRUE(fired.empty()) << "a full amount is not tapped further";
    EXPECT_TRUE(Errors().empty());
    C().MaterialChange(C().MaterialOf(10001), 1);
    EXPECT_EQ(Errors(), (Lines{"Max"}));
    EXPECT_EQ(C().MaterialOf(10001)->num, 2);

    Mix({{10002, 1}, {10003, 1}});
    // The slot held a single step, so one tap empties it. 10003 keeps slot 3 instead of moving up.
    ASSERT_TRUE(TapSlot(2));
    EXPECT_EQ(SlotIds(), (std::vector<std::int32_t>{10001, 0, 10003, 0, 0, 0}));
    EXPECT_EQ(Slot(2)->Stage, 0);
    EXPECT_FALSE(Slot(2)->img_icon->gameObject()->activeSelf());
    // 10005 takes the gap at slot 2 before the search goes on to slots 4, 5 and 6, which fills the
    // last free one.
    Mix({{10005, 1}, {10006, 1}, {10007, 1}, {10013, 1}});
    EXPECT_EQ(SlotIds(), (std::vector<std::int32_t>{10001, 10005, 10003, 10006, 10007, 10013}));

    // A seventh material finds no slot: nothing changes and nothing is told.
    fired.clear();
    log.Clear();
    ASSERT_TRUE(TapMaterial(20001));
    // The amount must stay 0 when no slot is free; otherwise the cell would show a chosen material
    // that is missing from the mix.
    EXPECT_EQ(C().MaterialOf(20001)->num, 0);
    EXPECT_TRUE(fired.empty());
    // Taking away what no slot holds is refused.
    C().MaterialChange(C().MaterialOf(20001), -1);
    EXPECT_EQ(Errors(), (Lines{"MetallurgyController.MaterialChange: item 20001 has no amount to take away"}));
    EXPECT_EQ(C().MaterialOf(20001)->num, 0);
    // Null is refused with a logged error and no crash.
    C().MaterialChange(nullptr, 1);
    EXPECT_EQ(Errors().back(), "MaterialChange");
}

TEST_F(MetallurgyTest, TheMixIsClassifiedAndShown) {
    OpenAlchemy(Books() + Elves() + PerfectKnown() + "alchemy { selectedElfKey: 1 }\n");
    // An empty formula means that no match is expected, so the controller's RefiningFormulaID has
    // to be unset as well.
    struct Case {
        const char* name;
        std::vector<std::pair<std::int32_t, int>> mix;
        int type;
        std::optional<std::int32_t> formula;
    };
    // A small amount of 10001 stands for 3 and a large one for 5; a large amount of 10005 stands
    // for 6. Thus small and large give 3 and 6, the stored recipe 12, while large and large give 5
    // and 6, which is stored nowhere. The new mix must stay last, as the checks after the loop
    // read its state.
    const Case cases[] = {
        {"no formula takes it", {{10002, 1}}, Type::TypeNoFormula, std::nullopt},
        {"the stored perfect recipe", {{10001, 1}, {10005, 2}}, Type::TypeKnown, 60001},
        {"a finer grade is new", {{10001, 2}, {10005, 2}}, Type::TypeNew, 60001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties slots and amounts; without it a case would add to the mix of the one before and
        // run into the maximum.
        C().ResetRefining();
        Mix(c.mix);
        EXPECT_EQ(C().RefiningType, c.type);
        EXPECT_EQ(C().RefiningFormulaID, c.formula);
        // The three areas exclude one another, and the cauldron button comes with the new recipe
        // alone, since the other two leave nothing to research.
        EXPECT_EQ(Shown(P().rt_invalid), c.type == Type::TypeNoFormula);
        EXPECT_EQ(Shown(P().rt_already), c.type == Type::TypeKnown);
        EXPECT_EQ(Shown(P().rt_new), c.type == Type::TypeNew);
        EXPECT_EQ(S().metBtn->activeSelf(), c.type == Type::TypeNew);
    }
    EXPECT_EQ(*C().FinalMaterials, (ItemCountMap{{10001, 5}, {10005, 6}}));
    // The rate depends on the alchemist too. It is held in hundredths of a percent and cut, not
    // rounded: 4567 would read 45%.
    const double rate = FormulaInfo::RefiningSuccessRate(60001, GameData::Player->AlchemyElf()->ElfRealProperty(3));
    EXPECT_EQ(P().text_new_rate->text, std::to_string(static_cast<int>(rate / 100)) + "%");
    EXPECT_EQ(P().text_new_cost->text, "10") << "one formula known";
    EXPECT_EQ(S().LastBtnEffect, "yanfazi2");

    C().ResetRefining();
    Mix({{10001, 1}, {10005, 2}});
    EXPECT_EQ(*C().FinalMaterials, (ItemCountMap{{10001, 3}, {10005, 6}})) << "the formula's own counts";
    EXPECT_EQ(P().img_icon->sprite, "sprite/common/formula/60001.png");
    EXPECT_EQ(P().text_name->text, "Healing Tonic");

    // Every slot emptied at once: nothing chosen, the last match kept.
    for (RefiningMaterial* m : *C().TotalMaterials) m->num = 0;
    // The amounts and the slots are separate records, so both are cleared by hand before
    // Refining() judges the mix again.
    C().SelectedMaterials->fill(nullptr);
    C().Refining();
    EXPECT_EQ(C().RefiningType, Type::TypeEmpty);
    // The formula of the last match stays behind after emptying, so RefiningFormulaID means
    // something only together with RefiningType.
    EXPECT_EQ(C().RefiningFormulaID, 60001);
    // An empty mix shares the area of the invalid one and differs by its picture.
    EXPECT_TRUE(Shown(P().rt_invalid));
    EXPECT_EQ(P().img_invalid->sprite, P().PathEmpty + ".png");
}

TEST_F(MetallurgyTest, ANewRecipeWithoutAlchemistShowsNoAreaAndTapsAskForOne) {
    // The enter text has no alchemy record, so no elf is assigned although a formula is known.
    OpenAlchemy(Books() + Elves() + KnownFormula());
    ASSERT_TRUE(TapMaterial(10001));
    EXPECT_EQ(Tip(), "Assign an elf first.");
    EXPECT_EQ(C().MaterialOf(10001)->num, 0);
    // Going through the controller is the way to reach a new recipe here, since the taps are
    // refused without an alchemist.
    Mix({{10001, 2}, {10005, 2}});
    EXPECT_EQ(C().RefiningType, Type::TypeNew);
    EXPECT_FALSE(Shown(P().rt_invalid));
    EXPECT_FALSE(Shown(P().rt_already));
    EXPECT_FALSE(Shown(P().rt_new));
    ASSERT_TRUE(TapSlot(1));
    EXPECT_EQ(C().MaterialOf(10001)->num, 2) << "a slot tap asks for an alchemist too";
    NewRequests();
    // The call reaches the button's object directly, so the missing request comes from the handler
    // and not from a hidden button.
    InputHelper::OnClick(S().metBtn.get());
    EXPECT_EQ(Sent(Enum::Opcode::C2G_AlchemyRefining), 0);
}

TEST_F(MetallurgyTest, PageTabsListTheirLandOnly) {
    OpenAlchemy();
    Frames(1);
    // The tab is looked up by its path below the window; renaming a node on the way makes this
    // null.
    auto* tab = Tavu::GameObject::FindByPath(W().sceneObject->Path() +
                                             "/script_mode_refining/script_page_togglegroup/tabs/tab2");
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->GetComponent<Veltara::CusUIToggle>()->Click());
    EXPECT_EQ(C().LastMaterialsSort, 2);
    // The page narrows Materials, while TotalMaterials keeps the full list from which slots can
    // still be filled.
    EXPECT_EQ(Ids(*C().Materials), (std::vector<std::int32_t>{10005, 10006, 10007}));
    EXPECT_EQ(P().listview->ItemCount(), 3);
    // A material off the page tells its slot only.
    Watch();
    Mix({{20001, 1}});
    // 144 is missing compared with a tap on a listed material: 20001 has no place in the filtered
    // list, so there is no cell to tell. The mix is judged all the same.
    EXPECT_EQ(fired, (std::vector<int>{143, 145, 142}));
}

// A second tap before the reply would research twice: it sends nothing.
TEST_F(MetallurgyTest, ResearchCostsGoldAndOneTapSendsUntilTheReply) {
    // Research costs 10 with one formula known, so 9 gold is one short and the later 10 is exactly
    // enough.
    OpenAlchemy(Books() + Elves() + KnownFormula() + "alchemy { selectedElfKey: 1 }\n" +
                "items { itemsMap { key: 500 value { cfgId: 500 num: 9 } } }\n");
    Mix({{10001, 2}, {10005, 2}});
    NewRequests();
    InputHelper::OnClick(S().metBtn.get());
    EXPECT_EQ(Tip(), "Not enough gold.");
    EXPECT_EQ(Sent(Enum::Opcode::C2G_AlchemyRefining), 0);

    Change("itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 10 } } }");
    InputHelper::OnClick(S().metBtn.get());
    // No reply has been delivered between these two taps, so the second must be swallowed.
    InputHelper::OnClick(S().metBtn.get());
    EXPECT_EQ(Sent(Enum::Opcode::C2G_AlchemyRefining), 1);
    auto request = LastRequest<Veltara::C2G_AlchemyRefining>();
    EXPECT_EQ(request.refiningformulaid(), 60001);
    // The request carries item counts and not steps: two steps of 10001 are sent as 5.
    EXPECT_EQ(request.materials().at(10001), 5);
    EXPECT_EQ(request.materials().at(10005), 6);

    // Elsewhere than the button, or with nothing new, a tap does nothing.
    InputHelper::OnClick(S().t_position->gameObject());
    // The reset leaves no new recipe, so the tap on the button itself has nothing to send either.
    C().ResetRefining();
    InputHelper::OnClick(S().metBtn.get());
    // The request counted above is not counted again, so 0 stands for the taps since then.
    EXPECT_EQ(Sent(Enum::Opcode::C2G_AlchemyRefining), 0);
    EXPECT_EQ(Errors(), (Lines{"OnMouseDown"}));
}

TEST_F(MetallurgyTest, AResearchReplyFliesTheOldMixInThenPlaysTheCauldronThenTheResult) {
    OpenAlchemy(Books() + Elves() + KnownFormula() + "alchemy { selectedElfKey: 1 }\n");
    Frames(1);
    Mix({{10001, 2}, {10005, 2}});
    Watch();
    // The reply adds recipe 13 but leaves 11 in use. Its change data is applied to the player
    // along with the reply, so the controller has to hand on the old recipe for the result to
    // compare with.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemyRefining>(
        "refiningFormulaID: 60001 refiningUID: 13 changeData { formulasChange { addUpdata { key: 60001 value {"
        " useRefiningUID: 11 refinings { key: 13 value { stage: 3 } } } } } }")));
    ASSERT_EQ(fired.back(), 148);
    EXPECT_EQ(TriggerArg(heard.back(), 1), Value(std::int64_t{11})) << "the recipe in use before the reply";
    EXPECT_EQ(C().RefiningType, Type::TypeEmpty);
    // From here to the result step the view lags behind on purpose: the controller is already
    // empty while the slots keep the old mix for the flight into the cauldron.
    EXPECT_EQ(Slot(1)->Material, 10001) << "the slots show the old mix until the result step";
    EXPECT_EQ(P().anmt_selected->played.back(), "feidaoguozili");
    // A tap on the old slot acts on the current record, which holds nothing.
    ASSERT_TRUE(TapSlot(1));
    EXPECT_EQ(C().MaterialOf(10001)->num, 0);

    // The steps are timed from the reply: the cauldron plays by 0.95 s, the success sound has come
    // by 2.2 s and the result by 3.0 s. A changed clip length shifts these waits.
    Seconds(0.95);
    EXPECT_EQ(S().cauldronAni->played.back(), "lianjin02");
    EXPECT_FALSE(W().sceneObject->activeSelf());
    EXPECT_FALSE(S().metBtn->activeSelf());
    Seconds(1.25);
    EXPECT_EQ(Veltara::SoundManager::Instance().effects.back().path, "sounds/lianjin_success.wav");
    // Cleared shortly before the last step, so the two events below are known to come from the
    // result and not from the reply.
    fired.clear();
    log.Clear();
    Seconds(0.8);
    EXPECT_EQ(fired, (std::vector<int>{146, 142}));
    EXPECT_EQ(Slot(1)->Material, std::nullopt);
    ASSERT_NE(RefiningSuccessDialog::Ins, nullptr);
    EXPECT_EQ(RefiningSuccessDialog::Ins->ViewState, BaseView::Show) << "the success dialog is asked for";
    EXPECT_EQ(S().PendingSteps(), 0u);
}

TEST_F(MetallurgyTest, AFailedResearchOfAnUnknownFormulaCarriesNoOldRecipeAndNoSuccessSound) {
    OpenAlchemy();
    Frames(1);
    Watch();
    // A refiningUID of 0 marks the failure. 60002 is not among the player's formulas, so there is
    // no recipe in use to pass on.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemyRefining>("refiningFormulaID: 60002 refiningUID: 0")));
    ASSERT_EQ(fired.back(), 148);
    EXPECT_FALSE(TriggerArg(heard.back(), 1).IsNumber());
    // Forgets the sounds of opening the scene. The three seconds then cover the whole sequence,
    // including the moment at which a success would sound.
    Veltara::SoundManager::Instance().Reset();
    Seconds(3);
    for (const auto& e : Veltara::SoundManager::Instance().effects) EXPECT_NE(e.path, "sounds/lianjin_success.wav");
    // The cauldron plays its clip for a failure too; what sets the two apart here is the sound.
    EXPECT_EQ(S().cauldronAni->played.back(), "lianjin02");
}

TEST_F(MetallurgyTest, AlchemyShowsWhileNothingLacksAndItsReplyPlaysTheSequence) {
    const std::string base = Books() + Elves() + KnownFormula() + "alchemy { selectedElfKey: 1 selectedFormulaID: 60001 }\n";
    // 10001 is held in full and does not show up as lacking. 10005 is held with 3 of 6, and the
    // map gives the 6.
    OpenAlchemy(base + "items { itemsMap { key: 10001 value { cfgId: 10001 num: 3 } }"
                       " itemsMap { key: 10005 value { cfgId: 10005 num: 3 } } }\n");
    EXPECT_EQ(C().IsAlchemy, true);
    EXPECT_EQ(C().GetLackMateril(), (ItemCountMap{{10005, 6}})) << "the required count, not the shortfall";
    EXPECT_FALSE(S().metBtn->activeSelf());
    EXPECT_EQ(S().LastBtnEffect, "lianjinzi1");
    Change("itemsChange { itemsMap { key: 10005 value { cfgId: 10005 num: 6 } } }");
    // The scene decides on the button when this event comes, so it is raised after the items have
    // changed.
    TriggerMgr::Trigger(Ev::RefreshMetallurgyScene);
    EXPECT_TRUE(S().metBtn->activeSelf());
    EXPECT_EQ(S().LastBtnEffect, "lianjinzi2");

    NewRequests();
    InputHelper::OnClick(S().metBtn.get());
    EXPECT_EQ(Sent(Enum::Opcode::C2G_AlchemyStart), 1);
    Watch();
    log.Clear();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemyStart>(
        "elfCfgID: 70102 products: [10001, 10002, 10003] changeData { handbooksChange { unlockItems: 70102 } }")));
    EXPECT_EQ(fired, (std::vector<int>{141})) << "at once, not after the sequence";
    EXPECT_FALSE(W().sceneObject->activeSelf());
    EXPECT_FALSE(S().metBtn->activeSelf());
    // Two steps are waiting: the cauldron's clip after the prelude, and the results near the end
    // of that clip.
    EXPECT_EQ(S().PendingSteps(), 2u);
    // The cauldron's clip follows the prelude's (1.5 s).
    Seconds(3.7);
    EXPECT_EQ(S().cauldronAni->played.back(), "lianjin01");
    EXPECT_EQ(S().PendingSteps(), 1u);
    // Brings the time to 3.9 s. The results come 1.5 s plus the clip's length less 0.7 s after the
    // reply, which for a clip of about 3 s is 3.8 s, between the two checks.
    Seconds(0.2);
    EXPECT_EQ(S().PendingSteps(), 0u) << "the results follow 0.7 s before the clip ends";
    // The product dialog is asked for through the sequence.
    Seconds(1);
    ASSERT_NE(MetSuccessDialog::Ins, nullptr);
    EXPECT_EQ(MetSuccessDialog::Ins->ViewState, BaseView::Show);
}

TEST_F(MetallurgyTest, TheCauldronColourRunsForwardsIntoRefiningAndBackwardsIntoAlchemyByItsSpeedParameter) {
    OpenAlchemy(Books() + Elves() + KnownFormula() + "alchemy { selectedElfKey: 1 selectedFormulaID: 60001 }\n");
    EXPECT_TRUE(S().IsAlchemy);
    // Alchemy is the cauldron's resting colour, so entering in this mode plays nothing, unlike
    // entering in refining mode.
    EXPECT_TRUE(S().cauldronAni->played.empty()) << "the cauldron wakes in the alchemy colour";
    ASSERT_TRUE(W().btn_refining->Click());
    EXPECT_EQ(S().cauldronAni->GetFloat("Speed"), 1);
    EXPECT_DOUBLE_EQ(S().cauldronAni->NormalizedTime(), 0);
    Seconds(0.25);
    // The clip lasts 0.5 s, so 0.25 s brings it to the middle.
    EXPECT_NEAR(S().cauldronAni->NormalizedTime(), 0.5, 0.02);
    ASSERT_TRUE(W().btn_alchemy->Click());
    EXPECT_EQ(S().cauldronAni->GetFloat("Speed"), -1);
    // With speed -1 the clip has to start from 1; started at 0 it would have nowhere to run. After
    // 0.25 s it stands at 1 - 0.25 / 0.5 = 0.5.
    EXPECT_DOUBLE_EQ(S().cauldronAni->NormalizedTime(), 1) << "from its end";
    Seconds(0.25);
    EXPECT_NEAR(S().cauldronAni->NormalizedTime(), 0.5, 0.02) << "backwards, at the state's own parameter";
    // The same clip is played both ways; the Speed parameter alone tells the directions apart.
    EXPECT_EQ(S().cauldronAni->played, (std::vector<std::string>{"guozibianse", "guozibianse"}));
}

TEST_F(MetallurgyTest, AFormulaWithoutItsRecipeInUseLacksNothing) {
    // The recipe in use points to 99, but the formula has no recipes at all.
    OpenAlchemy(Books() + Elves() + "formulas { formulasMap { key: 60001 value { useRefiningUID: 99 } } }\n" +
                "alchemy { selectedElfKey: 1 selectedFormulaID: 60001 }\n");
    // Opening the scene already asks for the lacking materials, so its errors are dropped to leave
    // those of the single call below.
    log.Clear();
    EXPECT_TRUE(C().GetLackMateril().empty());
    EXPECT_EQ(Errors(), (Lines{"MetallurgyController.GetLackMateril: formula 60001 has no recipe in use 99"}));
}

TEST_F(MetallurgyTest, LeavingClearsTheFieldsKeepsTheInstancesAndLateRepliesStillChangeThePlayer) {
    OpenAlchemy();
    // Kept from before leaving, to show later that the same two objects are still there and are
    // used again on return.
    MetallurgyController* ctrl = MetallurgyController::Ins;
    MetallurgyScene* scene = MetallurgyScene::Ins;
    ASSERT_TRUE(W().backBtn->Click());
    Frames(2);
    ASSERT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), "LobbyController");
    EXPECT_EQ(GetIns<MetallurgyController>(), ctrl);
    // One check for the whole state: a single field left set would carry over into the next visit.
    EXPECT_FALSE(ctrl->IsAlchemy || ctrl->Formulas || ctrl->TotalMaterials || ctrl->SelectedMaterials ||
                 ctrl->RefiningType || ctrl->sceneView);
    EXPECT_FALSE(DefaultSceneObjectInfo::SwithMainCamScreenAdaptation);
    EXPECT_EQ(MetallurgyScene::Ins, scene);
    log.Clear();
    // Ins still points to the scene script although its objects have gone, so code that may run
    // late asks Live(), which answers null and logs it.
    EXPECT_EQ(MetallurgyScene::Live(), nullptr);
    EXPECT_EQ(Errors(), (Lines{"MetallurgyScene: the cauldron scene has gone"}));

    // Replies can arrive after the window was left. The handlers must then update the player's
    // data and leave the view alone.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemySelectElf>("changeData { alchemyChange { alchemy { selectedElfKey: 2 } } }")));
    EXPECT_EQ(GameData::Player->AlchemyElfKey, 2u);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_AlchemyRefining>(
        "refiningFormulaID: 60002 refiningUID: 5 changeData { formulasChange { addUpdata { key: 60002 value {} } } }")));
    EXPECT_TRUE(GameData::Player->FormulaDic.contains(60002));

    // Coming back starts afresh on the same instances.
    ToScene("MetallurgyController");
    EXPECT_EQ(MetallurgyController::Ins, ctrl);
    // The list is built again from the player on entry, so it includes 60002, which came with the
    // late reply while no scene was there.
    EXPECT_EQ(C().Formulas, (std::vector<std::int32_t>{60001, 60002}));
    EXPECT_EQ(MetallurgyScene::Live(), scene);
}

}  // namespace
}  // namespace layer::metallurgytest
