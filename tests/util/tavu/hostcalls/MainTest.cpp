/*
 * Runs the start-up entry against an edited game table and checks what it leaves behind.
 * SetTunable swaps one row of the table, RunMain starts the entry again, and the tests read the
 * definitions, the camera and the sound manager. The sound manager outlives a single run of main,
 * so a test that counts its initialisations must compare with the count before.
 */
#include <gtest/gtest.h>

#include <string>

#include "cfg_msg/game.pb.h"
#include "config_tables/cfg.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Veltara/SoundManager.h"
#include "support/LayerFixture.h"
#include "system/ComController/ConditionController.h"
#include "system/Data/GameData.h"
#include "util/tavu/HangManager.h"
#include "util/tavu/hostcalls/hostcalls.h"

namespace layer {
namespace {

using Tavu::LogLevel;

class MainTest : public LayerFixture {
protected:
    // The sample game table with one tunable set (or removed, for an absent value).
    static void SetTunable(const std::string& name, std::optional<int> valueInt, const std::string& valueString = "") {
        cfg_gen::game_list list;
        list.CopyFrom(*_cfg.game.ListMessage());
        cfg_gen::game_list edited;
        for (const auto& row : list.datas()) {
            if (row.name() != name) {
                *edited.add_datas() = row;
            } else if (valueInt) {
                auto* r = edited.add_datas();
                *r = row;
                r->set_value_int(*valueInt);
                // The text is overwritten too, otherwise the sample row's text would remain beside
                // the new number.
                r->set_value_string(valueString);
            }
        }
        // The count has to follow the rows, as a removed tunable leaves one row fewer.
        edited.set_count(edited.datas_size());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(_cfg.game.LoadBytes(edited.SerializeAsString(), "test"));
    }
    static void RunMain() {
        // The entry runs under Engine::Call, which turns a thrown error into a log record, so a
        // failing main does not end the test.
        Tavu::Engine::Call("main", [] { hostcalls::main(); });
    }
};

TEST_F(MainTest, BuildsTheDefinitionsTheServicesTheCameraAndTheVolumes) {
    // No RunMain is needed here: the fixture has already run main, and initCount shows that it did
    // so once.
    ASSERT_NE(GameData::GameDefine, nullptr);
    EXPECT_EQ(GameData::GameDefine->Integer("volumeControl"), 8000);
    EXPECT_NE(ConditionController::Ins, nullptr);
    EXPECT_NE(HangManager::Ins, nullptr);
    EXPECT_EQ(DefaultSceneObjectInfo::MainCam->position(), (Tavu::Vector3{0, 0, -10}));
    const auto& sound = Veltara::SoundManager::Instance();
    EXPECT_EQ(sound.initCount, 1);
    EXPECT_DOUBLE_EQ(sound.musicVolume, 0.8);
    EXPECT_DOUBLE_EQ(sound.effectVolume, 1.0);
    EXPECT_EQ(sound.musicPitch, 1);
    EXPECT_EQ(sound.effectPitch, 1);
}

TEST_F(MainTest, VolumesAreTenThousandthsDividedAsReals) {
    struct Case {
        int valueInt;
        std::string valueString;
        double volume;
    };
    // The text counts when the number is 0: "2500.5" / 10000 = 0.25005. The value 1 must give
    // 0.0001, which a whole-number division would turn into 0.
    for (const Case& c : {Case{0, "0", 0.0}, Case{10000, "", 1.0}, Case{5000, "", 0.5}, Case{1, "", 0.0001},
                          Case{0, "2500.5", 0.25005}}) {
        SetTunable("volumeControl", c.valueInt, c.valueString);
        RunMain();
        EXPECT_DOUBLE_EQ(Veltara::SoundManager::Instance().musicVolume, c.volume) << c.valueInt << " " << c.valueString;
    }
}

TEST_F(MainTest, AVolumeThatIsNoNumberStopsMainBeforeTheSound) {
    const int before = Veltara::SoundManager::Instance().initCount;
    SetTunable("soundEffectControl", std::nullopt);
    // The camera is moved away first, so finding it back at its start position proves that main
    // got that far before it stopped.
    DefaultSceneObjectInfo::MainCam->SetPosition({1, 2, 3});
    log.Clear();
    RunMain();
    EXPECT_EQ(Veltara::SoundManager::Instance().initCount, before);
    // The steps before it ran.
    EXPECT_EQ(DefaultSceneObjectInfo::MainCam->position(), (Tavu::Vector3{0, 0, -10}));
    bool reported = false;
    // Only the start of each message is compared, since more text, such as a stack trace, may
    // follow it.
    for (const auto& m : log.Messages(LogLevel::Error))
        reported = reported || m.rfind("main: GameDefine.soundEffectControl is not a number", 0) == 0;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace layer
