#include "util/tavu/hostcalls/hostcalls.h"

#include "host/DefaultSceneObjectInfo.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/LayerError.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/class.h"
#include "prepare_require/vardump.h"
#include "system/ComController/JumpController.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "util/tavu/HangManager.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/qz_formula.h"

namespace layer::hostcalls {

namespace {

// A volume setting of the game definitions, stored in ten-thousandths.
double Volume(std::string_view name) {
    const std::optional<double> value = GameData::GameDefine->Number(name);
    if (!value) throw LayerError("GameDefine." + std::string(name) + " is not a number");
    return *value / 10000;
}

}  // namespace

void main() {
    CallFrame frame;
    // The game definitions; every table has loaded by now.
    GameData::Init();
    // Navigation waits for the end of scene loads; the game-entry replies stay registered.
    JumpController::Init();
    MessageController::Init();
    // The condition service, created by its class name.
    CreateByClass("ConditionController");
    // The hang manager; it keeps itself as HangManager::Ins.
    New<HangManager>();
    if (!DefaultSceneObjectInfo::MainCam) throw LayerError("DefaultSceneObjectInfo.MainCam is nil");
    DefaultSceneObjectInfo::MainCam->SetPosition(GameDefineData::CamDefaultPos.ToVector3());
    const double music = Volume("volumeControl");
    const double effect = Volume("soundEffectControl");
    Veltara::SoundManager::Instance().InitSound(music, 1, effect, 1);
}

void update(double dt, std::int64_t clockMs) {
    CallFrame frame;
    TimeUtil::SetNowMilliSecond(clockMs);
    ScheduleUtil::Default()->Update(dt);
    // main made the hang manager; without it this call is the one that fails.
    if (!HangManager::Ins) throw LayerError("HangManager.Ins is nil");
    HangManager::Ins->HangUpdate();
}

void late_update(double dt, std::int64_t) {
    CallFrame frame;
    ScheduleUtil::LateUpdate()->Update(dt);
}

void call_trigger(int id, const Values& args) {
    CallFrame frame;
    TriggerMgr::Trigger(id, args);
}

double formula_calculation(std::string_view formula, std::span<const double> numbers) {
    CallFrame frame;
    return qz::FormulaCalculation(formula, numbers);
}

void receive_message(std::uint16_t opcode, const std::string* bytes) {
    CallFrame frame;
    MessageMgr::Receive(opcode, bytes ? std::optional<std::string_view>(*bytes) : std::nullopt);
}

std::string stackdump(const std::string& message) { return layer::stackdump(message); }

Tavu::LayerEntries Entries() {
    Tavu::LayerEntries e;
    e.update = &hostcalls::update;
    e.late_update = &hostcalls::late_update;
    e.call_trigger = [](int id, const std::vector<std::string>& args) {
        Values v(args.begin(), args.end());
        hostcalls::call_trigger(id, v);
    };
    e.formula_calculation = [](std::string_view f, const std::vector<double>& n) {
        return hostcalls::formula_calculation(f, n);
    };
    e.receive_message = &hostcalls::receive_message;
    e.stackdump = &hostcalls::stackdump;
    e.safe_point = [] { InsOwner::Collect(); };
    return e;
}

}  // namespace layer::hostcalls
