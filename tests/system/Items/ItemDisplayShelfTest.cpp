// The reward shelf and its award tiles: what shows, the collection's steps,
// the sounds, and the end callback after the close clip.
#include "system/CommonView/AwardShowWidget.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"
#include "system/Items/ItemsFixture.h"

namespace layer::itemstest {
namespace {

// Opens the reward shelf with a list and counts the calls of its end callback. Tests move the
// clock by hand with Seconds, because one tap starts a timed chain of bounce, flight and close
// that then runs without further taps.
class RewardShelf : public ItemsFixture {
protected:
    void OpenShelf(std::vector<ItemIdNumStruct> list) {
        ui->OpenDialog<ItemDisplayShelfDialog>(
            ViewArgs::Of(ItemDisplayShelfDialog::Args{std::move(list), [this] { ++ends; }}));
        shelf = ItemDisplayShelfDialog::Ins;
        ASSERT_NE(shelf, nullptr);
        // The tile count is fixed at six whatever the length of the list, an empty one included.
        ASSERT_EQ(shelf->awardItemArr.size(), 6u);
    }
    [[nodiscard]] int TilesShown() const {
        int n = 0;
        for (int i = 0; i < shelf->content->childCount(); ++i) n += shelf->content->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    [[nodiscard]] static int Count(const std::vector<std::string>& v, std::string_view what) {
        return static_cast<int>(std::count(v.begin(), v.end(), what));
    }
    ItemDisplayShelfDialog* shelf = nullptr;
    int ends = 0;
};

// The steps run display, itemDuang, itemFly, flyOver, none. The waits are chosen to land inside a
// step, so a changed duration in the dialog needs changed waits here.
TEST_F(RewardShelf, CollectionBouncesFliesClosesThenCallsBackOnce) {
    OpenShelf({{40013, 2}, {60001, 1}, {70101, 3}});
    EXPECT_EQ(shelf->step, ItemDisplayShelfDialog::display);
    EXPECT_EQ(TilesShown(), 3);
    EXPECT_EQ(Effects(), Lines{"sounds/reward_1.mp3"});
    Seconds(0.3);  // the open clip has ended
    shelf->OnBgClick();
    EXPECT_EQ(shelf->step, ItemDisplayShelfDialog::itemDuang);
    EXPECT_EQ(shelf->awardItemArr[0]->ani_root->CurrentState(), "duangduang");
    const auto& gacha = Veltara::SoundManager::Instance().effects.back();
    EXPECT_EQ(gacha.path, "sounds/sfx_ui_se_gacha_open01.wav");
    EXPECT_TRUE(gacha.stopPre);
    EXPECT_FALSE(gacha.playIfQuiet);
    shelf->OnBgClick();  // ignored during the bounce
    EXPECT_EQ(shelf->step, ItemDisplayShelfDialog::itemDuang);
    // At 0.45 s the bounce is over and the flight has just begun. The next 0.55 s brings the time
    // since the tap to 1.0 s, past the 0.9 s that both take together.
    Seconds(0.45);  // the bounce lasts 0.4 s
    EXPECT_EQ(shelf->step, ItemDisplayShelfDialog::itemFly);
    EXPECT_EQ(TilesShown(), 0);  // the tiles went; their copies fly
    shelf->OnBgClick();
    EXPECT_EQ(shelf->step, ItemDisplayShelfDialog::itemFly);
    // No collect sound plays while the copies are in flight. After it there are three, one per
    // entry and not one per unit of count.
    EXPECT_EQ(Count(Effects(), "sounds/collect2.wav"), 0);
    Seconds(0.55);  // the flight lasts 0.5 s
    EXPECT_EQ(Count(Effects(), "sounds/collect2.wav"), 3);
    EXPECT_EQ(shelf->step, ItemDisplayShelfDialog::flyOver);
    EXPECT_EQ(ends, 0);  // only after the close clip
    Seconds(0.3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(shelf->step, ItemDisplayShelfDialog::none);
    // Further time must not bring a second callback.
    Seconds(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Errors(), Lines{});
}

// With no tile to bounce or fly, the tap goes straight to the close, so the opening sound stays
// the only one. The callback still waits for the clip.
TEST_F(RewardShelf, EmptyShelfClosesAtTheFirstTapAndCallsBackAfterTheClip) {
    OpenShelf({});
    EXPECT_EQ(TilesShown(), 0);
    EXPECT_EQ(Effects(), Lines{"sounds/reward_1.mp3"});
    Seconds(0.3);
    shelf->OnBgClick();
    EXPECT_EQ(Effects(), Lines{"sounds/reward_1.mp3"});  // no bounce
    EXPECT_EQ(ends, 0);
    Seconds(0.3);
    EXPECT_EQ(ends, 1);
}

// Eight entries meet six tiles. The two left over are neither shown nor collected, and they must
// not hold up the end callback.
TEST_F(RewardShelf, MoreEntriesThanTilesShowAndFlyOnlyAsManyAsTiles) {
    std::vector<ItemIdNumStruct> list;
    for (int i = 0; i < 8; ++i) list.push_back({40011, 1});
    OpenShelf(list);
    EXPECT_EQ(TilesShown(), 6);
    Seconds(0.3);
    shelf->OnBgClick();
    // Covers the 0.4 s bounce and the 0.5 s flight; the later 0.3 s is for the close clip.
    Seconds(1.2);
    EXPECT_EQ(Count(Effects(), "sounds/collect2.wav"), 6);
    Seconds(0.3);
    EXPECT_EQ(ends, 1);
}

// One tile is filled four times in a row, so each init must also undo the last one: the badge of
// 80001 has to vanish for 40013, which has none. A count of 1 shows no number, while 2 and 5 do.
TEST_F(RewardShelf, TilesShowPictureBadgeAndCountByKind) {
    struct Case {
        std::int32_t id;
        std::int64_t num;
        bool elf;
        std::string badge;  // empty: none
        std::string number;
    };
    OpenShelf({});
    AwardShowWidget* tile = shelf->awardItemArr[0];
    const std::string tip = "sprite/common/common/tip/";
    for (const Case& c : std::vector<Case>{{80001, 1, false, tip + "tip_decorate.png", ""},
                                           {40013, 2, false, "", "2"},
                                           {60001, 1, false, tip + "tip_formula.png", ""},
                                           {70101, 5, true, tip + "tip_elf.png", "5"}}) {
        tile->AwardShowWidgetInit(c.id, c.num, false);
        EXPECT_EQ(Shown(tile->elf_icon), c.elf) << c.id;
        EXPECT_EQ(Shown(tile->icon), !c.elf) << c.id;
        // The badge sits on the image that belongs to the picture in use. The other image must be
        // off, or a reused tile could show two badges.
        const auto& badge = c.elf ? tile->elfTip : tile->itemTip;
        const auto& other = c.elf ? tile->itemTip : tile->elfTip;
        EXPECT_EQ(badge->enabled, !c.badge.empty()) << c.id;
        if (!c.badge.empty()) {
            EXPECT_EQ(badge->sprite, c.badge) << c.id;
        }
        EXPECT_FALSE(other->enabled) << c.id;
        EXPECT_EQ(tile->number->text, c.number) << c.id;
        EXPECT_FALSE(tile->light->enabled);
    }
    // The light is separate from the init, which left it off in the cases above.
    tile->AwardShowWidgetLightOn(true);
    EXPECT_TRUE(tile->light->enabled);
}

// The chain is cleared in the middle of the bounce. The flight must not follow, hence no collect
// sound, yet the caller still gets its one callback.
TEST_F(RewardShelf, ClearedChainStillCallsBackOnceAndDropsThePendingSteps) {
    OpenShelf({{40013, 1}});
    Seconds(0.3);
    shelf->OnBgClick();
    ui->ClearAllLink();
    // Longer than bounce, flight and clip together, so a step left pending would have shown itself
    // by now.
    Seconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Count(Effects(), "sounds/collect2.wav"), 0);
}

}  // namespace
}  // namespace layer::itemstest
