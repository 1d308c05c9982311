// The area detail, level-up and extra-reward dialogs: what each shows for
// the area's rows, the next-level lines, the requests and messages of their
// buttons, the layout the level-up picks, and the extra reward's steps.
#include <gtest/gtest.h>

#include "cfg_msg/area.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/message.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/SceneRender.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/SequenceDialog.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ComWidget/GradeShow.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Gather/ExtraGetDialog.h"
#include "system/Gather/GatherAreaDetailDialog.h"
#include "system/Gather/GatherAreaLevelUpDialog.h"
#include "system/Gather/GatherViewsFixture.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/Opcode.h"

namespace layer::lobbytest {
namespace {

// Object path of the detail dialog's root under the canvas. D() and Line() build on it, so a
// renamed layout node needs changing here once.
constexpr std::string_view kDetail = "Canvas/LayoutDialog/map_detail_popup";

// Each test sets an area's level through its cfgId, opens a dialog by area type and reads the
// layout back by object path. The ids used here join area and level: 102 is area 1 at level 2, 603
// is area 6 at level 3.
class GatherAreaDialogsTest : public GatherViewsFixture {
protected:
    // Takes the area type, not a cfgId, so a test that wants another level must call SetArea
    // first. The half second lets the opening finish before the layout is read.
    static void OpenDetail(std::int32_t type) {
        UIManager::Ins->OpenDialog<GatherAreaDetailDialog>(ViewArgs::Of(GatherPrepareArgs{type}));
        Seconds(0.5);
    }
    static std::string D(std::string_view part) { return std::string(kDetail) + "/" + std::string(part); }
    // k counts from 1, as the layout's line1 to line3 do.
    static std::string Line(int k, std::string_view part) {
        return D("levelUpPannel/nextLvWidgetPa/line" + std::to_string(k) + "/" + std::string(part));
    }
    // Dereferences the looked-up row unchecked, so the id must exist in the item table.
    static const cfg_gen::item_row& Item(std::int32_t id) { return *_cfg.get_item(id); }
    // The rich text expected for an unlocked item: its icon inline, then its name. The icon name
    // goes in as the table has it, while the Sprite() comparisons append ".png".
    static std::string ItemQuad(std::int32_t id) {
        return "<quad name=" + Item(id).icon() + " size=70 h=70 color=OxFFFFFFFF /> " + Item(id).name();
    }
    static std::string Sprite(const std::string& path) {
        Tavu::GameObject* g = Find(path);
        auto* image = g ? g->GetComponent<Tavu::UI::UIImage>() : nullptr;
        return image ? image->sprite : "<none>";
    }
};

TEST_F(GatherAreaDialogsTest, TheDetailShowsTheAreaItsDropsAndWhatTheNextLevelBrings) {
    OpenDetail(1);
    const cfg_gen::area_row& row = *Area(1).Cfg;
    EXPECT_EQ(TextAt(D("title")), row.name());
    EXPECT_EQ(TextAt(D("decText")), row.desc());
    EXPECT_EQ(TextAt(D("lvLabel")), "1");
    EXPECT_TRUE(Active(D("landIcon")));
    EXPECT_FALSE(Active(D("noLandLabel")));
    // ItemPlaceIcon gives a pointer-like result that is dereferenced here, so type 1 must have a
    // place icon.
    EXPECT_EQ(Sprite(D("landIcon")), *VeltaraTool::ItemPlaceIcon(1));
    // Two places at level 1; two extra drops (10003, 10004) on three cards.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Active(D("posPa/pos" + std::to_string(i))), i <= 2) << i;
    EXPECT_EQ(Sprite(D("itemPa/item1/icon")), Item(10003).icon() + ".png");
    EXPECT_EQ(Sprite(D("itemPa/item2/icon")), Item(10004).icon() + ".png");
    EXPECT_FALSE(Active(D("itemPa/item3")));
    // Level 2 adds item 10003 and a third place.
    EXPECT_EQ(TextAt(Line(1, "title")), "解锁物品: ");
    EXPECT_EQ(TextAt(Line(1, "text")), ItemQuad(10003));
    // The two shown lines differ in offset: the item line's text sits at y 35, the place line's at
    // 0.
    EXPECT_EQ(Find(Line(1, "text"))->transform()->anchoredPosition, (Tavu::Vector2{0, 35}));
    EXPECT_EQ(TextAt(Line(2, "title")), "栏位增加: ");
    // Current count, arrow image, next count: level 1 has 2 places and level 2 has 3.
    EXPECT_EQ(TextAt(Line(2, "text")),
              "2 <quad name=sprite/common/common/tip/tip_LVup.png size=38 h=38 color=Ox8DF077FF /> 3");
    EXPECT_EQ(Find(Line(2, "text"))->transform()->anchoredPosition, (Tavu::Vector2{0, 0}));
    EXPECT_FALSE(Active(D("levelUpPannel/nextLvWidgetPa/line3")));
    EXPECT_TRUE(Active(D("levelUpPannel")));
    EXPECT_FALSE(Active(D("maxPannel")));
    EXPECT_EQ(TextAt(D("levelUpPannel/lvupCostNum")), "500");
    EXPECT_EQ(Sprite(D("levelUpPannel/lvupCostIcon")), Item(500).icon() + ".png");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GatherAreaDialogsTest, NextLevelLinesFollowWhatTheLevelAdds) {
    // The row a case sets is the current level, and the lines describe the step after it. 601
    // leads to 602, which adds nothing, so no line shows; 602 leads to 603, which adds two items
    // and two places, so all three do.
    struct Case {
        std::int32_t cfgId;
        std::vector<std::string> texts;  // the shown lines, in order
    };
    const std::string slots = "2 <quad name=sprite/common/common/tip/tip_LVup.png size=38 h=38 color=Ox8DF077FF /> 4";
    for (const Case& c : {Case{601, {}}, Case{602, {ItemQuad(10002), ItemQuad(10003), slots}}}) {
        SetArea(6, c.cfgId);
        OpenDetail(6);
        for (int k = 1; k <= 3; ++k) {
            const bool shown = k <= static_cast<int>(c.texts.size());
            EXPECT_EQ(Active(D("levelUpPannel/nextLvWidgetPa/line" + std::to_string(k))), shown) << c.cfgId << " line " << k;
            if (shown) { EXPECT_EQ(TextAt(Line(k, "text")), c.texts[k - 1]) << c.cfgId << " line " << k; }
        }
        // Closed between cases so that the next opening fills the lines from the newly set row.
        UIManager::Ins->CloseDialog<GatherAreaDetailDialog>();
        Seconds(0.5);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GatherAreaDialogsTest, TheLevelUpAsksWithoutAGoldCheckAndTheTopLevelOnlyTells) {
    // The step costs 500, so with no gold a check on the client would stop the request expected
    // below.
    Change("itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 0 } } }");
    OpenDetail(1);
    (void)NewRequests();
    ASSERT_TRUE(Click(D("levelUpPannel/lvUpBtn")));
    // NewRequests hands over what was sent since its previous call. The discarded call above drops
    // earlier traffic, and this one leaves the list empty for the top-level check further down.
    EXPECT_EQ(NewRequests(), (std::vector<std::uint16_t>{Enum::OpcodeNumber(Enum::Opcode::C2G_GatherAreaLvUp)}));
    EXPECT_EQ(LastRequest<Veltara::C2G_GatherAreaLvUp>().type(), 1);
    UIManager::Ins->CloseDialog<GatherAreaDetailDialog>();
    Seconds(0.5);
    // The top level: the max panel, whose button shows message 1019 and sends nothing.
    SetArea(1, 103);
    OpenDetail(1);
    EXPECT_TRUE(Active(D("maxPannel")));
    EXPECT_FALSE(Active(D("levelUpPannel")));
    EXPECT_FALSE(Active(D("levelUpPannel/nextLvWidgetPa/line1")));
    ASSERT_TRUE(Click(D("maxPannel/maxLvBtn")));
    // The message dialog needs a frame to come up before its instance is read.
    Frames(1);
    ASSERT_NE(UITipsDialog::Ins, nullptr);
    EXPECT_EQ(UITipsDialog::Ins->Text->text, _cfg.get_message(1019)->desc());
    EXPECT_TRUE(NewRequests().empty());
    // An area without land shows the label instead of the icon.
    SetArea(5, 501);
    UIManager::Ins->CloseDialog<GatherAreaDetailDialog>();
    Seconds(0.5);
    OpenDetail(5);
    EXPECT_TRUE(Active(D("noLandLabel")));
    EXPECT_FALSE(Active(D("landIcon")));
}

// The level comes from the reply, not from the press: the delivered record moves area 1 from 101
// to 102, and both dialogs react to that.
TEST_F(GatherAreaDialogsTest, TheLevelUpReplyClosesTheDetailAndShowsTheNewLevel) {
    OpenDetail(1);
    auto& sound = Veltara::SoundManager::Instance();
    sound.Reset();
    ASSERT_TRUE(Deliver(Parse<Veltara::G2C_GatherAreaLvUp>("type: 1 area { type: 1 cfgId: 102 }")));
    Seconds(1);
    // The instance outlives its closing, so the state is compared rather than the pointer.
    EXPECT_NE(GatherAreaDetailDialog::Ins->ViewState, BaseView::Show);
    const std::string view = "Canvas/LayoutDialog/Map_LevelUp_View";
    ASSERT_TRUE(Active(view));
    auto* grades = Tavu::BoundOn<OstrelLvUpDialog::GradeShow>(Find(view + "/ctl_before"));
    ASSERT_NE(grades, nullptr);
    EXPECT_EQ(TextAt(view + "/ctl_before/curGrade"), "Lv.1");
    EXPECT_EQ(TextAt(view + "/ctl_after/nextGrade"), "Lv.2");
    // Area(1) is read after the reply, so this is the icon of row 102.
    EXPECT_EQ(Find(view + "/areaImg")->GetComponent<Tavu::UI::UIRawImage>()->texturePath, Area(1).Cfg->icon());
    // Two places to three: both regular markers in the old colour, the last one for the new place.
    const Tavu::Color old = VeltaraTool::SwitchColor(146, 105, 113, 255);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_TRUE(Active(view + "/posPa/pos" + std::to_string(i))) << i;
        EXPECT_EQ(Find(view + "/posPa/pos" + std::to_string(i))->GetComponent<Tavu::UI::UIImage>()->color, old) << i;
    }
    // The third place is drawn by posNew, so pos3 stays hidden: two regular markers plus one new
    // make three.
    EXPECT_FALSE(Active(view + "/posPa/pos3"));
    EXPECT_TRUE(Active(view + "/posPa/posNew"));
    // One new item: the layout's card, named, and the sound.
    EXPECT_TRUE(Active(view + "/rt_item"));
    EXPECT_EQ(GatherAreaLevelUpDialog::Ins->unlockItemIdArr, (std::vector<std::int32_t>{10003}));
    EXPECT_EQ(TextAt(view + "/rt_item/unlockContent/itemUnlock/nameLabel"), Item(10003).name());
    // The Reset before the delivery matters here, because back() needs a sound played since then.
    EXPECT_EQ(sound.effects.back().path, "sounds/sfx_ui_se_chr_change01.wav");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GatherAreaDialogsTest, TheLevelUpPicksItsLayoutByTheItemsTheLevelAdds) {
    const std::string plain = "Canvas/LayoutDialog/Map_LevelUp_View";
    auto& sound = Veltara::SoundManager::Instance();
    // 601 to 602 adds nothing: the layout without the list, no sound, the old places only.
    SetArea(6, 602);
    sound.Reset();
    // The arguments carry no old level. The dialog compares the current row with the one before
    // it, so the area must already stand at the level reached.
    UIManager::Ins->OpenDialog<GatherAreaLevelUpDialog>(ViewArgs::Of(GatherPrepareArgs{6}));
    Seconds(0.5);
    ASSERT_EQ(GatherAreaLevelUpDialog::Ins->ViewState, BaseView::Show);
    EXPECT_FALSE(Active(plain + "/rt_item"));
    // A hidden list would pass the check above as well; the absent card script is what tells the
    // two layouts apart.
    EXPECT_EQ(Tavu::BoundOn<StuffSketchItem>(Find(plain + "/rt_item/unlockContent/itemUnlock")), nullptr)
        << "the layout without the unlock list";
    EXPECT_TRUE(sound.effects.empty());
    EXPECT_TRUE(Active(plain + "/posPa/pos2"));
    EXPECT_FALSE(Active(plain + "/posPa/pos3"));
    EXPECT_FALSE(Active(plain + "/posPa/posNew"));
    UIManager::Ins->CloseDialog<GatherAreaLevelUpDialog>();
    Seconds(0.5);
    // 602 to 603 adds two items and two places: the card and one copy; one new regular marker.
    SetArea(6, 603);
    UIManager::Ins->OpenDialog<GatherAreaLevelUpDialog>(ViewArgs::Of(GatherPrepareArgs{6}));
    Seconds(0.5);
    ASSERT_TRUE(Active(plain + "/rt_item"));
    EXPECT_EQ(GatherAreaLevelUpDialog::Ins->unlockItemIdArr, (std::vector<std::int32_t>{10002, 10003}));
    Tavu::GameObject* content = Find(plain + "/rt_item/unlockContent");
    // Asserted before the names, since the paths below need both cards.
    ASSERT_EQ(content->children().size(), 2u);
    // The bracketed number picks among siblings of the same name, counting from 1.
    EXPECT_EQ(TextAt(plain + "/rt_item/unlockContent/itemUnlock[1]/nameLabel"), Item(10002).name());
    EXPECT_EQ(TextAt(plain + "/rt_item/unlockContent/itemUnlock[2]/nameLabel"), Item(10003).name());
    // From 2 places to 4, pos3 takes the colour for a gained place and posNew stands for the
    // fourth, which is why pos4 is hidden.
    EXPECT_EQ(Find(plain + "/posPa/pos3")->GetComponent<Tavu::UI::UIImage>()->color, VeltaraTool::SwitchColor(84, 167, 86, 255));
    EXPECT_TRUE(Active(plain + "/posPa/pos3"));
    EXPECT_FALSE(Active(plain + "/posPa/pos4"));
    EXPECT_TRUE(Active(plain + "/posPa/posNew"));
    EXPECT_TRUE(Errors().empty());
}

// The first tap starts the reveal. After 1.2 seconds it is over and the second tap closes; after
// 0.3 it is still running, so the second tap does not close and a third is needed.
TEST_F(GatherAreaDialogsTest, TheExtraRewardRevealsByTapsAndRunsItsCloseActionOnce) {
    const std::string view = "Canvas/LayoutDialog/UIPSGetPopup";
    struct Case {
        double pause;  // seconds between the first and the second tap
        int tapsToClose;
    };
    for (const Case& c : {Case{1.2, 2}, Case{0.3, 3}}) {
        int closed = 0;
        UIManager::Ins->OpenDialog<ExtraGetDialog>(
            ViewArgs::Of(GatherExtraGetArgs{ItemIdNumStruct{10003, 2}, std::nullopt, [&closed] { ++closed; }}));
        Seconds(0.5);
        ExtraGetDialog* d = ExtraGetDialog::Ins;
        ASSERT_EQ(d->ViewState, BaseView::Show);
        EXPECT_EQ(TextAt(view + "/title"), "额外收获") << "no title given: the layout's stays";
        EXPECT_EQ(TextAt(view + "/numLabel"), "2");
        EXPECT_EQ(Sprite(view + "/icon"), Item(10003).icon() + ".png");
        Tavu::Animation* ani = d->ani.get();
        ASSERT_NE(ani, nullptr);
        // Opening plays the clip at speed 0, which holds it at its start until the first tap.
        EXPECT_EQ(ani->played.back().clip, "extra_reveal");
        EXPECT_EQ(ani->played.back().speed, std::optional<double>(0.0));
        EXPECT_FALSE(ani->isPlaying());
        d->OnBgClick();
        EXPECT_EQ(d->step, ExtraGetDialog::playAni);
        EXPECT_TRUE(ani->isPlaying());
        Seconds(c.pause);
        int taps = 1;
        // The tap above counts as the first. The limit of 5 ends the loop if the dialog never
        // closes, so the test fails on the count instead of hanging.
        while (d->ViewState == BaseView::Show && taps < 5) {
            d->OnBgClick();
            ++taps;
            Seconds(0.05);
        }
        EXPECT_EQ(taps, c.tapsToClose) << c.pause;
        Seconds(0.5);
        EXPECT_EQ(closed, 1) << c.pause;
        d->OnBgClick();  // a closed dialog takes no step further
        Seconds(2);
        EXPECT_EQ(closed, 1) << c.pause;
    }
}

TEST_F(GatherAreaDialogsTest, AnExtraRewardClosedDuringItsRevealIsNotDrivenLater) {
    UIManager::Ins->OpenDialog<ExtraGetDialog>(ViewArgs::Of(GatherExtraGetArgs{ItemIdNumStruct{10003, 1}, std::string("奖励"), {}}));
    Seconds(0.5);
    EXPECT_EQ(TextAt("Canvas/LayoutDialog/UIPSGetPopup/title"), "奖励");
    // No time passes between this tap and the close, so the reveal is still pending when the
    // dialog goes.
    ExtraGetDialog::Ins->OnBgClick();
    UIManager::Ins->CloseDialog<ExtraGetDialog>();
    Seconds(0.5);
    // The reveal's one-shot went with the instance; a new opening starts at none.
    UIManager::Ins->OpenDialog<ExtraGetDialog>(ViewArgs::Of(GatherExtraGetArgs{ItemIdNumStruct{10003, 1}, std::nullopt, {}}));
    // Longer than the reveal takes, so a leftover timer from the closed showing would have moved
    // the step by now.
    Seconds(2);
    EXPECT_EQ(ExtraGetDialog::Ins->step, ExtraGetDialog::none);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace layer::lobbytest
