// Presentation helpers: icons and names, colours, frames, help rows, star
// rows, world and canvas positions, the random tilt and digit groups; and the
// three text helpers of the general table.
#include <gtest/gtest.h>

#include <cmath>

#include "cfg_msg/help.pb.h"
#include "cfg_msg/property.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "prepare_require/class.h"
#include "system/PlayerTestSupport.h"
#include "util/tavu/Random.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/string_builder.h"

namespace layer::playertest {
namespace {

using Tavu::LogLevel;
namespace VT = VeltaraTool;

// The three view classes differ only in the class name they carry, and the name is all the help
// lookup needs from a view: one name has a help row, one has none, one is empty.
class GatherMainView : public Object {
    LAYER_CLASS(GatherMainView)
};
class UnlistedView : public Object {
    LAYER_CLASS(UnlistedView)
};
// The empty name is deliberate: the lookup reports it as a missing name and does not search the
// table for it.
class NamelessView : public Object {
    LAYER_CLASS_NAMED(NamelessView, "")
};

class VeltaraToolPresentation : public PlayerFixture {};

TEST_F(VeltaraToolPresentation, TerrainAttributeStateAndTaskPictures) {
    EXPECT_EQ(VT::ItemPlaceIcon(2), "sprite/common/common/icon/mark/icon_hill.png");
    EXPECT_EQ(VT::ElementName(3), "水");
    EXPECT_EQ(VT::LandName(4), "火山");
    // The three functions share one signature, so a loop over their pointers can check that id 0
    // gives no value in each.
    for (auto f : {&VT::ItemPlaceIcon, &VT::ElementName, &VT::LandName}) EXPECT_EQ(f(0), std::nullopt);
    EXPECT_EQ(VT::ElfStateShow(2)->dot, "sprite/common/common/tip/tip_font_producing_dot.png");
    EXPECT_FALSE(VT::ElfStateShow(0));
    EXPECT_EQ(VT::TaskIcon(3), "sprite/common/common/icon/mark/icon_lianjin.png");
    EXPECT_FALSE(VT::TaskIcon(4));
    // The flag wins over the type: type 2 shows the completion picture when it is true and its own
    // picture when it is false.
    EXPECT_EQ(VT::TaskTipIcon(2, true), "sprite/common/common/tip_mission/icon_complete.png");
    EXPECT_EQ(VT::TaskTipIcon(2, false), "sprite/common/common/tip_mission/icon_sth.png");
    EXPECT_EQ(VT::TaskTipIcon(1, false), "sprite/common/common/tip_mission/icon_mainline.png");
    // The log is cleared first because the next check compares the whole list of error messages,
    // here just the refused type "0".
    log.Clear();
    EXPECT_FALSE(VT::TaskTipIcon(0, true));
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"0"}));

    EXPECT_EQ(VT::GameAtrIcon(3), "sprite/common/common/icon/mark/icon_3.png");
    // The expected name is read from the property table, so a changed text in the table does not
    // break the test.
    EXPECT_EQ(VT::GameAtrStr(1), _cfg.get_property(1)->name());
    EXPECT_EQ(VT::GameAtrColor(4), LVector3(252, 236, 207));
    EXPECT_EQ(VT::GameAtrColor(7), LVector3(236, 161, 103));
    EXPECT_FALSE(VT::GameAtrColor(8));
    // Effort thresholds 0, 100, 300, 600: the last band from the next-to-last bound.
    EXPECT_EQ(VT::EffortIntervalIcon(0), "sprite/common/common/tip/tip_mood_1.png");
    // 300 lies on a bound and belongs to the band that starts there, the third. 9000 is past 600
    // but stays in that band, since four bounds enclose only three bands.
    EXPECT_EQ(VT::EffortIntervalIcon(300), "sprite/common/common/tip/tip_mood_3.png");
    EXPECT_EQ(VT::EffortIntervalIcon(9000), "sprite/common/common/tip/tip_mood_3.png");
}

TEST_F(VeltaraToolPresentation, FramesByTheFirstTableHoldingTheId) {
    struct Case {
        std::optional<std::int64_t> id;
        std::optional<std::string> path;
    };
    log.Clear();
    // An id of no known frame, such as 424242, still gives a path, with nothing after "frame_".
    // Only 0 and an absent id give no path at all, so a caller must be ready for both results.
    for (const Case& c : {Case{20001, "sprite/common/item/frame/frame_plant.png"}, Case{10001, "sprite/common/item/frame/frame_0.png"},
                          Case{500, "sprite/common/item/frame/frame_0.png"}, Case{40011, "sprite/common/item/frame/frame_paper.png"},
                          Case{60001, "sprite/common/item/frame/frame_paper.png"}, Case{70101, "sprite/common/item/frame/frame_elf.png"},
                          Case{95001, "sprite/common/item/frame/frame_.png"}, Case{424242, "sprite/common/item/frame/frame_.png"},
                          Case{0, std::nullopt}, Case{std::nullopt, std::nullopt}})
        EXPECT_EQ(VT::FramePath(c.id), c.path) << c.id.value_or(-1);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());  // the lookups are silent
}

TEST_F(VeltaraToolPresentation, HelpRowOfAViewClass) {
    GatherMainView gather;
    UnlistedView unlisted;
    NamelessView nameless;
    EXPECT_EQ(VT::GetHelpCfgWithViewName(&gather)->id(), 2);
    log.Clear();
    // The checks run in the order view, name, row, and each failing call stops at its first
    // failure. That is why three calls leave exactly three messages, in call order.
    EXPECT_EQ(VT::GetHelpCfgWithViewName(nullptr), nullptr);
    EXPECT_EQ(VT::GetHelpCfgWithViewName(&nameless), nullptr);
    EXPECT_EQ(VT::GetHelpCfgWithViewName(&unlisted), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"viewClass is nil", "viewName is nil",
                                        "helpCfg is not find, please check excel is having viewClassName: UnlistedView"}));
}

TEST_F(VeltaraToolPresentation, Colours) {
    // Channels go from 0..255 to 0..1, so 255 becomes 1. The alpha left out here counts as 255,
    // while the explicit 0 in the next check must stay 0.
    EXPECT_EQ(VT::SwitchColor(255, 255, 255), (Tavu::Color{1, 1, 1, 1}));
    EXPECT_EQ(VT::SwitchColor(0, 0, 0, 0), (Tavu::Color{0, 0, 0, 0}));
    // The expected colour goes through SwitchColor as well, so both sides carry the same rounding
    // of 72/255 and the exact comparison holds.
    EXPECT_EQ(VT::GatherTeamColorInNo(2), VT::SwitchColor(72, 164, 251));
    EXPECT_FALSE(VT::GatherTeamColorInNo(5));
}

TEST_F(VeltaraToolPresentation, StarRows) {
    auto row = Tavu::GameObject::Create("stars");
    for (int i = 1; i <= 3; ++i) {
        auto star = Tavu::GameObject::Create("star" + std::to_string(i), row.get());
        auto bg = Tavu::GameObject::Create("bg", star.get());
        // Star 2 gets its background but no icon, so the path bg/icon breaks off at its last step
        // for that star alone.
        if (i != 2) Tavu::GameObject::Create("icon", bg.get());
    }
    const auto stars = VT::GetStarArr(row.get());
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars[0], row->FindPath("star1/bg/icon"));
    EXPECT_EQ(stars[1], nullptr);  // a star without its lit object keeps its place
    // Level n lights the first n places. The null at place 2 has to be skipped, both here and when
    // level 9 runs over the whole row.
    VT::SetStarLv(stars, 1);
    EXPECT_TRUE(stars[0]->activeSelf());
    EXPECT_FALSE(stars[2]->activeSelf());
    // A level above the number of stars lights all that exist and must not index past the third.
    VT::SetStarLv(stars, 9);
    EXPECT_TRUE(stars[2]->activeSelf());
    VT::SetStarLv(stars, 0);
    EXPECT_FALSE(stars[0]->activeSelf());
    EXPECT_TRUE(VT::GetStarArr(nullptr).empty());
    row->Destroy();
}

TEST_F(VeltaraToolPresentation, WorldAndCanvasPositions) {
    const double k = *GameDefineData::CANVAS_PIXEL_PER_UNIT;
    DefaultSceneObjectInfo::MainCam->localPosition = {3, 4, -10};
    // The camera's own position maps to the canvas origin, and its depth of -10 has no part in the
    // result.
    EXPECT_EQ(VT::World2CanvsPos(3, 4), LVector3(0, 0, 0));
    // The offset from the camera is scaled to pixels: x is (4 - 3) * k and y is (2 - 4) * k.
    EXPECT_EQ(VT::World2CanvsPos(4, 2), LVector3(k, -2 * k, 0));

    Tavu::Transform* canvas = DefaultSceneObjectInfo::CanvasUITrans;
    // The scale differs on each axis, so using one axis's scale for another would change the
    // result.
    canvas->localScale = {0.5, 0.25, 2};
    const Tavu::Vector3 p = canvas->position();
    // Each coordinate is scaled and then moved by the canvas position: 4 * 0.5 = 2 and 8 * 0.25 =
    // 2. Without a z argument the depth is the canvas's own.
    EXPECT_EQ(VT::Canvas2WorldPos(4, 8, std::nullopt), LVector3(2 + p.x, 2 + p.y, p.z));
}

TEST_F(VeltaraToolPresentation, RandomTiltByCellIndex) {
    struct Band {
        double lo, hi;
    };
    // The cell index modulo 5 picks the band, so index 7 uses the third, -1 to -0.7071. The limits
    // are rounded to four places, which is why the checks allow 1e-4 on either side.
    const Band bands[] = {{0.7071, 1}, {-0.309, 0.309}, {-1, -0.7071}, {0.309, 0.7071}, {-0.7071, -0.309}};
    // The two ends and the middle of the random range are tried; 1 itself is left out and a value
    // just below it stands for the upper end.
    for (double r : {0.0, 0.5, 0.999999}) {
        Random::SetSource([r] { return r; });
        for (std::int64_t idx = 0; idx < 10; ++idx) {
            const double tilt = VT::RandomRotation(idx);
            const Band& b = bands[idx % 5];
            EXPECT_GE(tilt, b.lo - 1e-4) << idx << " " << r;
            EXPECT_LE(tilt, b.hi + 1e-4) << idx << " " << r;
        }
    }
}

TEST_F(VeltaraToolPresentation, DigitGroups) {
    // The sign is not a digit to be grouped, so -999 gets no comma. INT64_MIN is included because
    // its magnitude does not fit in the type, and negating it would overflow.
    for (auto [n, text] : {std::pair{0LL, "0"}, std::pair{999LL, "999"}, std::pair{1000LL, "1,000"}, std::pair{1001LL, "1,001"},
                           std::pair{1234567LL, "1,234,567"}, std::pair{-1234LL, "-1,234"}, std::pair{-999LL, "-999"},
                           std::pair{(long long)INT64_MIN, "-9,223,372,036,854,775,808"}})
        EXPECT_EQ(VT::ThousandsFormat(n), text);
    std::vector<std::string> groups;
    // The groups come lowest first, and those below the top one keep their zeros: 1002003 gives
    // 003, 002, 1. Joining them into a number's text needs the reverse order.
    VT::ThousandsFormatInner(1002003, groups);
    EXPECT_EQ(groups, (std::vector<std::string>{"003", "002", "1"}));
}

TEST_F(VeltaraToolPresentation, TextHelpers) {
    EXPECT_EQ(qz::get_rarity_text(4), "紫色品质");
    EXPECT_EQ(qz::get_rarity_text(1), "白色品质");
    log.Clear();
    // An unknown rarity gives an empty text and an error record, so the caller still has a string
    // to show.
    EXPECT_EQ(qz::get_rarity_text(5), "");
    EXPECT_TRUE(log.Has(LogLevel::Error, "rarity error: 5"));

    StringBuilder builder;
    qz::AddColorTextToStrBuilder(3, "gold", builder);
    // A value of 0 adds nothing, not even the leading blank; the builder ends up with the text of
    // the first call only.
    qz::AddColorTextToStrBuilder(0, "none", builder);
    EXPECT_EQ(builder.toString(), " <color=#18bc37>+gold</color>");

    // The number between the ## marks is a zero-based index into the values: ##1## takes 3.5. The
    // doubled bar encloses an empty part that keeps its own entry, and "spd" names no value, so
    // its second field is empty.
    qz::EquipConfig equip{"atk~##0##|def~##1##||spd", {Value(12), Value(3.5)}};
    EXPECT_EQ(qz::GetEquipDescList(equip),
              (std::vector<qz::EquipDesc>{{"atk", "12"}, {"def", "3.5"}, {"", ""}, {"spd", ""}}));
}

}  // namespace
}  // namespace layer::playertest
