// The picker in gathering mode: who is listed and in which order, the area's
// team preselected, the selection up to the team size, the gold cost, the
// start request, and what a card shows and takes.
#include <gtest/gtest.h>

#include "client/gather.pb.h"
#include "client_common/player.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComWidget/ConsumptionButton.h"
#include "system/ElfPicker/PickerFixture.h"
#include "system/Gather/GatherElfSelHandler.h"
#include "system/Gather/GatherViewLinks.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::pickertest {
namespace {

std::optional<bool> Working(const ElfInfo&) { return true; }

// The prepare dialog, as the picker reports to it.
class PrepareProbe : public GatherPrepareLink {
public:
    PrepareProbe() { Ins = this; }
    ~PrepareProbe() override { Ins = nullptr; }
    Lines reports;
    std::optional<std::int32_t> OpenAreaType() const override { return 2; }
    bool CanViewClose() const override { return true; }
    void SetMode(int) override {}
    void CloseNow() override {}
    void RefreshView() override {}
    void OnSelElf() override { reports.push_back("sel"); }
    void OnUnSelElf() override { reports.push_back("unsel"); }
};

bool UIMessageChooseOpen() {
    Tavu::GameObject* box = Tavu::GameObject::FindByPath("Canvas/LayoutDialog/UITipPopup");
    return box && box->activeInHierarchy();
}

class GatherPicker : public PickerFixture {
protected:
    void SetUp() override {
        PickerFixture::SetUp();
        // The launch made the real prepare dialog, which took the link first.
        GatherPrepareLink::Ins = &prepare;
        // Land 2 (area 2), with the first awakening's 1.1: 70401 and 70402 on
        // their main land (22 and 33), 70201 and 70202 on their vice land
        // (11 and 16.5 times 0.7: 8 and 12); 70101 has no land 2. Elves 4
        // and 6 are assigned to pots, elf 2 to the area.
        Own(1, 70401);
        Own(2, 70402, Enum::ElfHolderType::EhtGather);
        Own(3, 70201);
        Own(4, 70202, Enum::ElfHolderType::EhtCultivate);
        Own(5, 70101);
        Own(6, 70401, Enum::ElfHolderType::EhtCultivate);
        GameData::Player->DayElement = 3;
        SetArea(2, 201, {2});
        log.Clear();
    }
    static void SetArea(std::int32_t type, std::int32_t cfgId, std::vector<std::uint32_t> team) {
        Veltara::GatherAreaData data;
        data.set_type(type);
        data.set_cfgid(cfgId);
        for (auto key : team) data.add_elfskey(key);
        GameData::Player->UpdateGatherArea(data);
    }
    std::shared_ptr<GatherElfSelHandler> OpenArea(std::int32_t type) {
        auto mode = std::make_shared<GatherElfSelHandler>();
        OpenPicker(mode, ViewArgs::Of(GatherPrepareArgs{type}));
        Seconds(0.3);
        return mode;
    }
    static std::vector<std::uint32_t> Listed() { return D()->ElfList; }
    static ConsumptionButton* Consume() { return D()->ConsumptionBtnScriptObj(); }
    static bool Tap(int idx) { return Card(idx) && Card(idx)->listener_clicker->Click(); }
    PrepareProbe prepare;
    static int Sent() {
        int n = 0;
        for (const auto& m : Pyrell::LoginHelper::SentMessages())
            n += m.opcode == Enum::OpcodeNumber(Enum::Opcode::C2G_GatherStart);
        return n;
    }
};

TEST_F(GatherPicker, IdleBeforeBusyEachByTheShownValueTiesByKey) {
    // Elf 6 works in its pot: it goes after every idle one.
    GameData::Player->ElfDic.at(6)->RegisterElfInWorkCall(ElfInWorkTest::Bind<&Working>(), this);
    OpenArea(2);
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{2, 1, 4, 3, 6}));
    EXPECT_EQ(Card(3)->text_atrText->text, "12");
    EXPECT_DOUBLE_EQ(Card(4)->img_singleLandIcon->gameObject()->transform()->localScale.x, 0.7);
    EXPECT_DOUBLE_EQ(Card(1)->img_singleLandIcon->gameObject()->transform()->localScale.x, 1.0);
    // The busy one shows its tip and takes no tap; the area's own member
    // (not idle, but of this team) never shows it.
    EXPECT_TRUE(Shown(Card(5)->tran_busyTip));
    EXPECT_FALSE(Shown(Card(1)->tran_busyTip));
    // Ties: two elves of the same value stand by key.
    UIManager::Ins->CloseDialog<ElfSelDialog>();
    Seconds(0.3);
    GameData::Player->ElfDic.at(6)->UnRegisterElfInWorkCall(this);
    OpenArea(2);
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{2, 1, 6, 4, 3}));
}

TEST_F(GatherPicker, AnAreaWithoutLandListsEveryElfOnItsOwnMainLand) {
    SetArea(5, 501, {});
    OpenArea(5);
    EXPECT_EQ(Listed().size(), 6u);
    // 70201's main land is 4: its full value (11), at full size.
    for (int i = 1; i <= 6; ++i)
        EXPECT_DOUBLE_EQ(Card(i)->img_singleLandIcon->gameObject()->transform()->localScale.x, 1.0) << i;
    EXPECT_EQ(Listed().back(), 3u);  // 70201: 10, the lowest
}

TEST_F(GatherPicker, TheTeamIsPreselectedTheSelectionStopsAtTheTeamSize) {
    auto mode = OpenArea(2);
    EXPECT_EQ(mode->selectedElfIdxArr, (std::vector<int>{1}));
    EXPECT_FALSE(mode->selectIdx);
    EXPECT_TRUE(Shown(Card(1)->tran_teamSelFrame));
    EXPECT_FALSE(Shown(Card(1)->tran_curSelFrame));
    EXPECT_EQ(prepare.reports, (Lines{"sel"}));
    ASSERT_TRUE(Tap(2));
    EXPECT_EQ(mode->selectedElfIdxArr, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Shown(Card(2)->tran_curSelFrame));
    // Full (two places at level 1): a tap on another card does nothing, silently.
    const std::size_t sounds = Effects().size();
    Tap(5);
    EXPECT_EQ(mode->selectedElfIdxArr, (std::vector<int>{1, 2}));
    EXPECT_EQ(Effects().size(), sounds);
    EXPECT_FALSE(UIMessageChooseOpen());
    // Unselecting the current one leaves no current frame.
    ASSERT_TRUE(Tap(2));
    EXPECT_EQ(mode->selectedElfIdxArr, (std::vector<int>{1}));
    EXPECT_FALSE(mode->selectIdx);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(Shown(Card(i)->tran_curSelFrame)) << i;
    EXPECT_EQ(prepare.reports, (Lines{"sel", "sel", "unsel"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GatherPicker, ALargerLastTeamIsPreselectedWhole) {
    SetArea(2, 201, {2, 1, 6});
    auto mode = OpenArea(2);
    EXPECT_EQ(mode->selectedElfIdxArr, (std::vector<int>{1, 2, 3}));
    Tap(4);
    EXPECT_EQ(mode->selectedElfIdxArr.size(), 3u);
}

TEST_F(GatherPicker, TheCostFollowsTheSelectionAndTheTeamSizeIsReadLive) {
    auto mode = OpenArea(2);
    // Elf 2 alone: real 33 reaches tier 1: 100 + 1 x 10 + 20.
    EXPECT_EQ(Consume()->number->text, "130");
    EXPECT_TRUE(Consume()->btn->touchEnabled);
    EXPECT_EQ(Consume()->btnName->text, "探索");
    Tap(2);  // + elf 1 (22): total 55, still tier 1: 100 + 2 x 10 + 20
    EXPECT_EQ(Consume()->number->text, "140");
    // A level-up meanwhile: three places at once, the cost waits for a change.
    SetArea(2, 202, {2});
    EXPECT_EQ(Consume()->number->text, "140");
    Tap(5);
    EXPECT_EQ(mode->selectedElfIdxArr.size(), 3u);
    Tap(1);
    Tap(2);
    Tap(5);
    EXPECT_TRUE(mode->selectedElfIdxArr.empty());
    EXPECT_EQ(Consume()->number->text, "0");
    EXPECT_FALSE(Consume()->btn->touchEnabled);
}

TEST_F(GatherPicker, CostTermsThatHaveNoEntryAddZero) {
    auto mode = OpenArea(2);
    Tap(1);
    // Elf 4 alone: 12 is below the first tier: 100 + 1 x 10, no tier term, no record.
    mode->selectedElfIdxArr = {4};
    EXPECT_EQ(mode->GatherConsum(), 110);
    EXPECT_TRUE(Errors().empty());
    // Five elves against a factor list of four entries.
    GatherAreaInfo* area = mode->AreaInfo();
    area->ElfNumFactor.resize(1);
    mode->selectedElfIdxArr = {1, 2};
    EXPECT_EQ(mode->GatherConsum(), 120);
    EXPECT_EQ(Errors(), (Lines{"GatherElfSelHandler.GatherConsum: no ElfNumFactor entry 2 ; it adds 0"}));
}

TEST_F(GatherPicker, ConfirmSendsTheKeysInSelectionOrderAndClosesNothing) {
    SetArea(2, 202, {});
    OpenArea(2);
    Tap(5);
    Tap(2);
    ClickOn(Consume()->btn);
    ASSERT_EQ(Sent(), 1);
    const auto& sent = Pyrell::LoginHelper::SentMessages().back();
    Veltara::C2G_GatherStart request;
    ASSERT_TRUE(request.ParseFromString(sent.bytes));
    EXPECT_EQ(request.type(), 2);
    EXPECT_EQ(std::vector<std::uint32_t>(request.elfskey().begin(), request.elfskey().end()),
              (std::vector<std::uint32_t>{3, 1}));
    Seconds(0.3);
    EXPECT_TRUE(PickerOpen());
}

TEST_F(GatherPicker, AnElfAssignedElsewhereAsksFirstAndNoDimmerIsShown) {
    auto mode = OpenArea(2);
    EXPECT_FALSE(D()->BgSettingsOwn(true).needBg.value_or(false));
    ASSERT_TRUE(Tap(3));  // elf 6: in a pot, not working there
    Seconds(0.5);  // the picker's lose-focus clip, then the box's open clip
    ASSERT_TRUE(UIMessageChooseOpen());
    EXPECT_TRUE(mode->selectedElfIdxArr == (std::vector<int>{1}));
    ASSERT_TRUE(Click("Canvas/LayoutDialog/UITipPopup/confirmBtn"));
    Seconds(0.5);
    EXPECT_EQ(mode->selectedElfIdxArr, (std::vector<int>{1, 3}));
}

TEST_F(GatherPicker, WithoutTheAreaRecordNothingIsListed) {
    OpenArea(7);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Errors(), (Lines{"areaInfo is nil", "GatherElfSelHandler.OnPreOpen: the player has no area of type 7"}));
}

TEST_F(GatherPicker, ClosingClearsTheSelection) {
    auto mode = OpenArea(2);
    Tap(2);
    UIManager::Ins->CloseDialog<ElfSelDialog>();
    Seconds(0.3);
    EXPECT_TRUE(mode->selectedElfIdxArr.empty());
    EXPECT_FALSE(mode->selectIdx);
}

}  // namespace
}  // namespace layer::pickertest
