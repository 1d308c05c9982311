// A pot's name plate, its detail and level-up with the result dialog, and
// the pot shop over an empty groove.
#include <gtest/gtest.h>

#include "host/Pyrell/LoginHelper.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "cfg_msg/pot.pb.h"
#include "system/ComWidget/GradeShow.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/CommonView/UIMessageChoose.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Potting/CultivatePotDetailDialog.h"
#include "system/Potting/PotLevelUpDialog.h"
#include "system/Potting/PotNameWidgetHandler.h"
#include "system/Potting/PotSellDialog.h"
#include "system/Potting/PotSellItem.h"
#include "system/Potting/PottingFixture.h"
#include "system/Town/ShopController.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"

namespace layer::pottingtest {
namespace {

using C = PottingController;

// The four pot families with their placed counts. With task 2 done at level 5
// the first allows 3 pots, the second and third 1, the fourth none (task 4).
std::string Families(int first, int second) {
    return " potPutMap { key: 30101 value { curPutNum: " + std::to_string(first) + " begainId: 30101 endId: 30103 } }"
           " potPutMap { key: 30201 value { curPutNum: " + std::to_string(second) + " begainId: 30201 endId: 30203 } }"
           " potPutMap { key: 30301 value { curPutNum: 0 begainId: 30301 endId: 30302 } }"
           " potPutMap { key: 30401 value { curPutNum: 0 begainId: 30401 endId: 30402 } }\n";
}

class PotDetailAndShop : public PottingFixture {
protected:
    // Page 1: a first-level pot at 1, a top-level one at 2, empty grooves 3 to 6.
    // 1200 gold and `herbs` of the first pot's material 10001.
    void Enter(int herbs = 0, int second = 1) {
        std::string cultures = Cultures(6, {{1, "cfgId: 30101"}, {2, "cfgId: 30103"}});
        cultures.insert(cultures.size() - 2, Families(2, second));
        EnterLobby(lobbytest::EnterText(
            cultures + "tasks { tasksMap { key: 2 value { state: 3 } } }\n" +
            "items { itemsMap { key: 500 value { cfgId: 500 num: 1200 } } itemsMap { key: 10001 value { cfgId: 10001 num: " +
            std::to_string(herbs) + " } } }\n"));
        ToScene("PottingController");
        Frames(30);
        log.Clear();
    }
    static bool Open(const BaseView* v) { return v && v->sceneObject && v->ViewState == BaseView::Show; }
    static CultivatePotDetailDialog* D() { return CultivatePotDetailDialog::Ins; }
    static PotLevelUpDialog* L() { return PotLevelUpDialog::Ins; }
    static PotSellDialog* S() { return PotSellDialog::Ins; }
    static void OpenDetail(int index) {
        UIManager::Ins->OpenDialog<CultivatePotDetailDialog>(ViewArgs::Of(Pot(1, index)));
        Seconds(0.5);
    }
    static std::string Tip() { return UITipsDialog::Ins && UITipsDialog::Ins->Text ? UITipsDialog::Ins->Text->text : ""; }
    static PotSellItem* Cell(int position) {
        return S() && S()->gridview ? dynamic_cast<PotSellItem*>(S()->gridview->ShownCell(position - 1)) : nullptr;
    }
    static void OpenShop(int index) {
        UIManager::Ins->OpenDialog<PotSellDialog>(ViewArgs::Of(GameData::Player->CultureGrooveTable[1][index].get()));
        Seconds(0.5);
    }
};

TEST_F(PotDetailAndShop, ThePlateNamesThePotHintsByItsMaterialAndOpensTheDetail) {
    Enter();
    PotNameWidgetHandler low(Pot(1, 1)), top(Pot(1, 2));
    EXPECT_TRUE(low.CanShow());
    EXPECT_EQ(low.NameLabel(), "Clay Pot");
    // The level-up button's test: 3 of the herb 10001, whatever the gold (1200).
    EXPECT_FALSE(low.CanLvUp()) << "no herbs";
    Change("itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 3 } } }");
    EXPECT_TRUE(low.CanLvUp());
    Change("itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 0 } } }");
    EXPECT_TRUE(low.CanLvUp()) << "the gold plays no part";
    EXPECT_FALSE(top.CanLvUp()) << "no next-level row";

    low.OnBtnClick();
    Seconds(0.5);
    ASSERT_TRUE(Open(D()));
    EXPECT_EQ(D()->CultivatePot.get(), Pot(1, 1));

    // A page switch destroys the pot: the plate reads it as gone and does nothing.
    UIManager::Ins->CloseDialog<CultivatePotDetailDialog>();
    Seconds(0.5);
    GameData::Player->LastUnlockIdx = 7;
    C::Ins->SwitchTab(2);
    Frames(2);
    log.Clear();
    EXPECT_FALSE(low.CanShow());
    low.OnBtnClick();
    EXPECT_EQ(low.NameLabel(), "");
    EXPECT_EQ(Errors(), (Lines{"PotNameWidgetHandler.CanShow: the pot is gone", "PotNameWidgetHandler.CanShow: the pot is gone",
                               "PotNameWidgetHandler.NameLabel: the pot is gone"}));
    EXPECT_FALSE(Open(D()));
}

TEST_F(PotDetailAndShop, TheDetailShowsThePotItsPlantsAndTheNextLevel) {
    Enter();
    OpenDetail(1);
    ASSERT_TRUE(Open(D()));
    EXPECT_EQ(D()->title->text, "Clay Pot");
    EXPECT_EQ(D()->decText->text, "A level 1 pot of the grassland.");
    EXPECT_EQ(D()->lvLabel->text, "1");
    EXPECT_EQ(D()->landIcon->sprite, "sprite/common/common/icon/mark/icon_grass.png");
    EXPECT_EQ(D()->decImg->sprite, "sprite/culture/pot/30101.png");
    ASSERT_EQ(D()->posWidgetArr.size(), 4u);
    EXPECT_EQ((std::vector<bool>{D()->posWidgetArr[0]->activeSelf(), D()->posWidgetArr[1]->activeSelf(),
                                 D()->posWidgetArr[2]->activeSelf(), D()->posWidgetArr[3]->activeSelf()}),
              (std::vector<bool>{true, true, false, false}));
    // Two plants, two cards; each shows its plant.
    ASSERT_EQ(D()->itemArr.size(), 4u);
    EXPECT_TRUE(D()->itemArr[1]->sceneObject->activeSelf());
    EXPECT_FALSE(D()->itemArr[2]->sceneObject->activeSelf());
    EXPECT_EQ(D()->itemArr[0]->icon->sprite, "sprite/common/item/icon/20001.png");
    EXPECT_EQ(D()->itemArr[1]->icon->sprite, "sprite/common/item/icon/20005.png");

    EXPECT_TRUE(D()->levelUpPannel->activeSelf());
    EXPECT_FALSE(D()->maxPannel->activeSelf());
    auto* line = D()->nextLvWidgetArr[0].get();
    EXPECT_EQ(line->title->text, "栏位增加：");
    EXPECT_EQ(line->text->text, "2 <quad name=sprite/common/common/tip/tip_LVup.png size=38 h=38 color=Ox8DF077FF /> 3");
    EXPECT_FALSE(D()->nextLvWidgetArr[1]->sceneObject->activeSelf()) << "only the first line is used";
    EXPECT_EQ(D()->lvupCostNum->text, "3");
    EXPECT_EQ(D()->lvupCostIcon->sprite, "sprite/common/item/icon/10001.png");
    EXPECT_EQ(Errors(), Lines{});

    // The top of the line, by its placement range: the mark, and 1019 from its button.
    UIManager::Ins->CloseDialog<CultivatePotDetailDialog>();
    Seconds(0.5);
    OpenDetail(2);
    EXPECT_EQ(D()->lvLabel->text, "3");
    EXPECT_FALSE(D()->levelUpPannel->activeSelf());
    EXPECT_TRUE(D()->maxPannel->activeSelf());
    ASSERT_TRUE(D()->maxLvBtn->Click());
    EXPECT_EQ(Tip(), "The top level is reached.");
}

// Covered by the choice box (allied with every dialog) it keeps its pot and
// fills itself again from the record when it regains the focus.
TEST_F(PotDetailAndShop, TheDetailRefillsWhenItRegainsTheFocus) {
    Enter();
    OpenDetail(1);
    UIManager::Ins->OpenDialog<UIMessageChoose>(ViewArgs::Of(UIMessageChoose::Args{"?", {}, {}}));
    Seconds(0.5);
    ASSERT_TRUE(Open(UIMessageChoose::Ins));
    Change("cultureChange { grooveChangeMap { key: 1 value { cfgId: 1 unlock: true pot { cfgId: 30102 } } } }");
    ASSERT_EQ(GameData::Player->CultureGrooveTable[1][1]->CulturePot->Cfg->pot_id(), 30102);
    ASSERT_TRUE(UIMessageChoose::Ins->cancelBtn->Click());
    Seconds(0.5);
    EXPECT_FALSE(Open(UIMessageChoose::Ins));
    ASSERT_TRUE(Open(D()));
    EXPECT_EQ(D()->CultivatePot.get(), Pot(1, 1));
    EXPECT_EQ(D()->lvLabel->text, "2");
    EXPECT_EQ(D()->nextLvWidgetArr[0]->text->text,
              "3 <quad name=sprite/common/common/tip/tip_LVup.png size=38 h=38 color=Ox8DF077FF /> 4");
    EXPECT_EQ(D()->lvupCostNum->text, "5");
    EXPECT_EQ(Errors(), Lines{});
}

// A pot outside every range counts as its line's top, with a record.
TEST_F(PotDetailAndShop, APotOutsideEveryPlacementRangeReadsAsTheTop) {
    Enter();
    GameData::Player->PotPutDic.clear();
    OpenDetail(1);
    EXPECT_TRUE(D()->maxPannel->activeSelf());
    EXPECT_FALSE(D()->levelUpPannel->activeSelf());
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors().back(), "CultivatePotDetailDialog.IsTopLevel: pot 30101 lies in no placement range; shown at its top");
}

TEST_F(PotDetailAndShop, TheLevelUpAsksForTheMaterialThenSendsTheGroove) {
    Enter(2);
    OpenDetail(1);
    const auto before = Pyrell::LoginHelper::SentMessages().size();
    ASSERT_TRUE(D()->lvUpBtn->Click());
    EXPECT_EQ(Tip(), "Not enough materials.") << "2 herbs against 3";
    EXPECT_EQ(Pyrell::LoginHelper::SentMessages().size(), before);

    Change("itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 3 } } }");
    // Asked while editing the pot; a second tap before the reply sends nothing.
    C::Ins->SetMode(C::GrooveEdit, {1, 1});
    ASSERT_TRUE(D()->lvUpBtn->Click());
    ASSERT_TRUE(D()->lvUpBtn->Click());
    auto req = LastRequest<Veltara::C2G_CultureLevelUpPot>();
    EXPECT_EQ(req.page(), 1);
    EXPECT_EQ(req.index(), 1);
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureLevelUpPot), 1u);

    // The reply: the detail gives way to the result, the mode back to normal.
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureLevelUpPot>(
        "page: 1 index: 1 grooveData { cfgId: 1 unlock: true pot { cfgId: 30102 } } "
        "changeData { itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 0 } } } }")));
    Seconds(0.5);
    EXPECT_FALSE(Open(D()));
    ASSERT_TRUE(Open(L()));
    EXPECT_EQ(C::Ins->Mode, C::Normal);
    EXPECT_EQ(GameData::Player->GetGoodsNum(10001), 0);
    EXPECT_EQ(L()->potImg->sprite, "sprite/culture/pot/30102.png");
    EXPECT_EQ(L()->ctl_before->curGrade->text, "Lv.1");
    EXPECT_FALSE(L()->ctl_before->nextGrade->enabled);
    EXPECT_EQ(L()->ctl_after->nextGrade->text, "Lv.2");
    EXPECT_FALSE(L()->ctl_after->curGrade->enabled);
    // 2 positions to 3: the two old ones in their colour, the newest one's marker.
    const Tavu::Color old = VeltaraTool::SwitchColor(146, 105, 113);
    EXPECT_TRUE(L()->posWidgetArr[0]->gameObject()->activeSelf());
    EXPECT_EQ(L()->posWidgetArr[1]->color, old);
    EXPECT_FALSE(L()->posWidgetArr[2]->gameObject()->activeSelf());
    EXPECT_TRUE(L()->posWidgetArr[3]->gameObject()->activeSelf());
    EXPECT_EQ(Effects().back(), "sounds/sfx_ui_se_chr_change01.wav");
    EXPECT_EQ(Errors(), Lines{});
}

// A pot line paid in gold, in the crystal and in a herb (the first pot's row
// edited for the test): short of it, the button names that material and
// sends nothing, and the plate shows no hint; with enough, both agree and
// the request goes.
TEST_F(PotDetailAndShop, TheLevelUpShortageNoticeNamesItsMaterial) {
    Enter();
    auto* row = const_cast<cfg_gen::pot_row*>(GameData::Player->CultureGrooveTable[1][1]->CulturePot->Cfg);
    const cfg_gen::pot_row saved = *row;
    OpenDetail(1);
    ASSERT_TRUE(Open(D()));
    struct Case {
        std::int32_t material;
        const char* notice;
    };
    for (const Case& c : {Case{500, "Not enough gold."}, Case{501, "Not enough crystals."},
                          Case{10001, "Not enough materials."}}) {
        const std::string id = std::to_string(c.material);
        const auto hold = [&id](int num) {
            Change("itemsChange { itemsMap { key: " + id + " value { cfgId: " + id + " num: " + std::to_string(num) +
                   " } } }");
        };
        row->set_upgrade_material(c.material);
        row->set_material_num(1500);
        hold(1499);
        PotNameWidgetHandler plate(Pot(1, 1));
        const std::size_t sent = Sent(Enum::Opcode::C2G_CultureLevelUpPot);
        ASSERT_TRUE(D()->lvUpBtn->Click()) << c.material;
        EXPECT_EQ(Tip(), c.notice) << c.material;
        EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureLevelUpPot), sent) << c.material;
        EXPECT_FALSE(plate.CanLvUp()) << c.material;

        hold(1500);
        EXPECT_TRUE(plate.CanLvUp()) << c.material;
        ASSERT_TRUE(D()->lvUpBtn->Click()) << c.material;
        EXPECT_EQ(Sent(Enum::Opcode::C2G_CultureLevelUpPot), sent + 1) << c.material;
        // The server's refusal ends the wait, so the next line's request may go.
        ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureLevelUpPot>("error { code: 2 }"))) << c.material;
        hold(0);
    }
    *row = saved;
    EXPECT_EQ(Errors(), Lines{});
}

// Markers i <= shown - 1, green from last + 1; the last marker for the newest position.
TEST_F(PotDetailAndShop, TheResultMarkersFollowThePositionsGained) {
    Enter();
    UIManager::Ins->OpenDialog<PotLevelUpDialog>(ViewArgs::Of(Pot(1, 1)));
    Seconds(0.5);
    ASSERT_TRUE(Open(L()));
    const Tavu::Color green = VeltaraTool::SwitchColor(84, 167, 86), old = VeltaraTool::SwitchColor(146, 105, 113);
    struct Case {
        int last, shown;
        std::vector<bool> on;
        std::vector<Tavu::Color> colours;  // of the shown markers before the last one
    };
    for (const Case& c : std::vector<Case>{{2, 3, {true, true, false, true}, {old, old}},
                                           {1, 3, {true, true, false, true}, {old, green}},
                                           {1, 1, {false, false, false, false}, {}},
                                           {3, 4, {true, true, true, true}, {old, old, old}}}) {
        L()->ShowMarkers(c.last, c.shown);
        std::vector<bool> on;
        std::vector<Tavu::Color> colours;
        for (std::size_t i = 0; i < L()->posWidgetArr.size(); ++i) {
            on.push_back(L()->posWidgetArr[i]->gameObject()->activeSelf());
            if (i + 1 < L()->posWidgetArr.size() && on.back()) colours.push_back(L()->posWidgetArr[i]->color);
        }
        EXPECT_EQ(on, c.on) << c.last << " to " << c.shown;
        EXPECT_EQ(colours, c.colours) << c.last << " to " << c.shown;
    }
}

// The detail closed before the reply: the groove is updated, no dialog opens.
TEST_F(PotDetailAndShop, ALevelUpReplyAfterTheDetailClosedOpensNothing) {
    Enter(3);
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CultureLevelUpPot>("page: 1 index: 1 grooveData { cfgId: 1 unlock: true pot { cfgId: 30102 } }")));
    Seconds(0.5);
    EXPECT_EQ(GameData::Player->CultureGrooveTable[1][1]->CulturePot->Cfg->pot_id(), 30102);
    EXPECT_FALSE(Open(L()));
}

TEST_F(PotDetailAndShop, TheShopListsFirstLevelPotsByFamilyAndBuysTheChosenOne) {
    Enter();
    OpenShop(3);
    ASSERT_TRUE(Open(S()));
    EXPECT_EQ(ShopController::ShopGoods, (std::vector<std::int32_t>{30101, 30201, 30301, 30401}));
    EXPECT_EQ(S()->gridview->ItemCount(), 4);
    EXPECT_EQ(PottingScene::Ins->TabTrans[1]->localPosition, GameDefineData::NO_MAN_LAND) << "the page is parked";
    EXPECT_EQ(S()->coinNum->text, "0");
    EXPECT_FALSE(S()->confirm->touchEnabled);
    EXPECT_FALSE(S()->buildingInfoScriptObj->content->activeSelf());

    // Room in the family, at its limit, none allowed yet.
    EXPECT_EQ(Cell(1)->conditionLabel->label, "2/3");
    EXPECT_TRUE(Cell(1)->conditionLabel->reach);
    EXPECT_FALSE(Cell(1)->mask->activeSelf());
    EXPECT_EQ(Cell(1)->potName->text, "Clay Pot");
    EXPECT_EQ(Cell(1)->coinNum->text, "100");
    EXPECT_EQ(Cell(2)->conditionLabel->label, "1/1");
    EXPECT_FALSE(Cell(2)->conditionLabel->reach);
    EXPECT_TRUE(Cell(2)->mask->activeSelf());
    EXPECT_FALSE(Cell(2)->frame->touchEnabled);
    EXPECT_FALSE(Cell(4)->sceneObject->activeSelf());

    ASSERT_TRUE(Cell(3)->frame->Click());
    EXPECT_EQ(S()->selIdx, 3);
    ASSERT_TRUE(Cell(1)->frame->Click());
    EXPECT_EQ(S()->selIdx, 1);
    EXPECT_TRUE(Cell(1)->choose->activeSelf());
    EXPECT_FALSE(Cell(3)->choose->activeSelf()) << "the mark moved";
    EXPECT_EQ(S()->coinNum->text, "100");
    EXPECT_TRUE(S()->confirm->touchEnabled);
    auto* panel = S()->buildingInfoScriptObj.get();
    EXPECT_TRUE(panel->content->activeSelf());
    EXPECT_EQ(panel->potName->text, "Clay Pot");
    EXPECT_EQ(panel->atrIcon->sprite, "sprite/common/common/icon/mark/icon_grass.png");
    EXPECT_EQ((std::vector<bool>{panel->plantIconArr[0]->enabled, panel->plantIconArr[1]->enabled, panel->plantIconArr[2]->enabled}),
              (std::vector<bool>{true, true, false}));
    EXPECT_EQ(panel->plantIconArr[1]->sprite, "sprite/common/item/icon/20005.png");

    // Two taps, one request: the second would buy a second pot.
    ASSERT_TRUE(S()->confirm->Click());
    ASSERT_TRUE(S()->confirm->Click());
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CulturePutPot), 1u);
    auto req = LastRequest<Veltara::C2G_CulturePutPot>();
    EXPECT_EQ(req.page(), 1);
    EXPECT_EQ(req.index(), 3);
    EXPECT_EQ(req.potcfgid(), 30101);

    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_CulturePutPot>(
        "page: 1 index: 3 grooveData { cfgId: 3 unlock: true pot { cfgId: 30101 } } "
        "potPutData { curPutNum: 3 begainId: 30101 endId: 30103 }")));
    Seconds(0.5);
    EXPECT_FALSE(Open(S()));
    EXPECT_FALSE(S() && S()->selIdx);
    EXPECT_NE(PottingScene::Ins->TabTrans[1]->localPosition, GameDefineData::NO_MAN_LAND) << "the page is back";
    const auto* list = TriggerMgr::ListOf(static_cast<int>(Enum::TriggerMgr::BuildPot));
    EXPECT_TRUE(!list || list->size() == 0) << "the shop no longer listens";
    EXPECT_EQ(Errors(), Lines{});
}

// A completed task opens a locked family at once.
TEST_F(PotDetailAndShop, ProgressWhileTheShopIsOpenUnlocksAFamily) {
    Enter();
    OpenShop(3);
    ASSERT_NE(Cell(4), nullptr);
    ASSERT_FALSE(Cell(4)->sceneObject->activeSelf());
    Change("tasksChange { addUpdata { key: 4 value { state: 3 } } }");
    Frames(2);
    EXPECT_TRUE(Cell(4)->sceneObject->activeSelf());
    EXPECT_EQ(Cell(4)->conditionLabel->label, "0/1");
    EXPECT_TRUE(Cell(4)->frame->touchEnabled);

    // The back button closes the shop; the page comes back.
    ASSERT_TRUE(S()->btn_back->Click());
    Seconds(0.5);
    EXPECT_FALSE(Open(S()));
    EXPECT_NE(PottingScene::Ins->TabTrans[1]->localPosition, GameDefineData::NO_MAN_LAND);

    // Opened again without a groove, it never buys into the last one's.
    log.Clear();
    UIManager::Ins->OpenDialog<PotSellDialog>();
    Seconds(0.5);
    ASSERT_TRUE(Cell(1)->frame->Click());
    const auto before = Sent(Enum::Opcode::C2G_CulturePutPot);
    ASSERT_TRUE(S()->confirm->Click());
    EXPECT_EQ(Sent(Enum::Opcode::C2G_CulturePutPot), before);
    EXPECT_EQ(Errors(), (Lines{"PotSellDialog.OnShowView: opened without a groove; nothing can be bought",
                               "PotSellDialog.OnConfirm: no pot chosen or no groove; nothing is sent"}));
}

}  // namespace
}  // namespace layer::pottingtest
