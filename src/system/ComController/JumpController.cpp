/*
 * Turns a jump request into a scene change followed by an action. JumpToFunc and JumpToNpc look up
 * the target's scene in the config, store the target in pending_ and call GoTo, which either
 * starts the scene change or completes the jump on the spot. Both ways end in OnSceneLoadedEnd,
 * which takes the stored target and runs RunFunc or opens the NPC dialog. Two counters guard late
 * work: jumps_ ties a town reply to the jump that asked for it, and sceneLoads_ tells a kept
 * callback whether its scene has been left. Init has to run first, since the scene triggers drive
 * both.
 */
#include "system/ComController/JumpController.h"

#include "cfg_msg/building.pb.h"
#include "cfg_msg/func.pb.h"
#include "client/entrust.pb.h"
#include "client/shop.pb.h"
#include "client/town.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/SceneUtil.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ShopInfo.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

namespace Ft = Enum::FunctionType;
namespace St = Enum::ShopType;

// Without a UIManager the request is logged and dropped; the caller gets no sign of it, so nothing
// may depend on the dialog being there afterwards.
void OpenDialog(std::string_view dialogClass, ViewArgs args = {}) {
    if (!UIManager::Ins) {
        LogError("JumpController: no UIManager to open", std::string(dialogClass));
        return;
    }
    UIManager::Ins->OpenDialog(std::string(dialogClass), std::move(args));
}

// The scene name of a trigger argument; anything but a text names no scene.
std::string SceneArg(const Values& args, std::size_t index) {
    const Value& v = TriggerArg(args, index);
    return v.IsText() ? v.AsText() : std::string();
}

// Changes scene for a jump to sceneName, or completes it at once when that
// scene is current.
void GoTo(const std::string& sceneName) {
    // The target must already be in pending_ here, because the branch for the current scene
    // completes the jump before GoTo returns.
    if (sceneName != Tavu::SceneUtil::GetCurrentSceneName()) {
        JumpController::JumpToController(sceneName);
        return;
    }
    JumpController::OnSceneLoadedEnd(sceneName, sceneName);
}

}  // namespace

void JumpController::Init() {
    // The begin trigger invalidates callbacks made by WhileSceneStays; the end trigger completes
    // the waiting jump.
    TriggerMgr::AddTrigger(Enum::TriggerMgr::OnSceneLoadedBegin,
                           TriggerMgr::Callback::Bind<&JumpController::SceneLoadedBegin>());
    TriggerMgr::AddTrigger(Enum::TriggerMgr::OnSceneLoadedEnd, TriggerMgr::Callback::Bind<&JumpController::SceneLoadedEnd>());
}

// Argument 0 is the scene left and argument 1 the scene entered. An argument that is not a text
// becomes an empty name, and the call still uses up the pending jump.
void JumpController::SceneLoadedEnd(const Values& args) { OnSceneLoadedEnd(SceneArg(args, 0), SceneArg(args, 1)); }

// A count rather than a flag, so callbacks made in different scenes can each compare against their
// own starting value.
void JumpController::SceneLoadedBegin(const Values&) { ++sceneLoads_; }

std::function<void()> JumpController::WhileSceneStays(std::function<void()> callback) {
    // The count is copied when the callback is made. Made at count 3, it runs while the count is
    // 3; once the next load begins the count is 4 and it only logs. Loading the same scene again
    // counts too.
    return [callback = std::move(callback), loads = sceneLoads_] {
        if (sceneLoads_ != loads) {
            LogWarning("JumpController.WhileSceneStays: the scene it was made in was left; nothing done");
            return;
        }
        // Calling an empty std::function throws, so an empty callback is accepted and does
        // nothing.
        if (callback) callback();
    };
}

// If the town was asked for by jump 5 and an NPC jump has since raised jumps_ to 6, the reply to 5
// no longer matches and this gives false.
bool JumpController::TownJumpAnswered() { return MessageMgr::AnswersFrom(jumps_); }

void JumpController::JumpToController(std::string_view sceneName) {
    LogWarning("JumpToController:", std::string(sceneName));
    // Coming through GoTo, this is the second count for the same jump, which does no harm because
    // the town request carries this later number. pending_ must stay untouched here, as GoTo's
    // callers have just filled it.
    const std::int64_t jump = NewJump();
    namespace C = Enum::Jump::Controller;
    if (sceneName == C::Town) {
        // The town is pushed by the reply to its data request.
        MessageMgr::Send(Enum::Opcode::C2G_GetTownData, Veltara::C2G_GetTownData(), {nullptr, 0, jump});
        return;
    }
    // Only these scene names are pushed directly; another name changes nothing apart from the jump
    // count.
    if (sceneName == C::Gather || sceneName == C::Metallurgy || sceneName == C::Draw || sceneName == C::Potting ||
        sceneName == C::Lobby)
        Tavu::SceneUtil::PushScene(sceneName);
}

void JumpController::JumpToFunc(std::int64_t funcID) {
    LogWarning("JumpToFunc:", funcID);
    // Counted before the checks below, so even a jump that fails on a missing row or a lock makes
    // an outstanding town reply stale.
    NewJump();
    const cfg_gen::func_row* row = _cfg.get_func(funcID);
    if (!row) return;
    if (!VeltaraTool::IsFuncUnlock(funcID).unlocked) {
        LogError("func is lock. task:", row->task(), "level:", row->level());
        return;
    }
    // Stored before GoTo, which may read it back at once when the scene is already current.
    pending_ = PendingJump{row->scene(), Enum::Jump::Type::Func, funcID};
    GoTo(row->scene());
}

void JumpController::JumpToNpc(std::int64_t npcID) {
    LogWarning("JumpToNpc:", npcID);
    NewJump();
    if (!_cfg.exist_npc(npcID)) {
        LogError("no npc cfg:", npcID);
        return;
    }
    // The building that lists the NPC; without one the lookup logs its miss.
    CfgId buildingId;
    if (GameData::GameDefine) {
        const auto& buildings = GameData::GameDefine->NpcBuildingID;
        // The cast to 32 bits can wrap a large id onto a valid key: 4294967301 becomes 5.
        // Comparing the found key with the full id rejects such a match.
        if (auto it = buildings.find(static_cast<std::int32_t>(npcID)); it != buildings.end() && it->first == npcID)
            buildingId = it->second;
    }
    const cfg_gen::building_row* building = _cfg.get_building(buildingId);
    if (!building) return;
    pending_ = PendingJump{building->scene(), Enum::Jump::Type::Npc, npcID};
    GoTo(building->scene());
}

void JumpController::OnSceneLoadedEnd(std::string_view, std::string_view toSceneName) {
    // Taken on every load end, matching or not.
    std::optional<PendingJump> jump = std::move(pending_);
    // A moved-from optional still holds a value, so it is cleared explicitly. This happens before
    // the action runs, so a jump started by that action keeps its own target.
    pending_.reset();
    // A load that ends in another scene therefore cancels the jump: a target waiting for the town
    // is gone once the lobby has loaded, and entering the town later runs nothing.
    if (!jump || jump->SceneName != toSceneName) return;
    if (jump->Type == Enum::Jump::Type::Npc) {
        // The narrowing loses nothing, because JumpToNpc stores only ids that equalled their
        // 32-bit form in the building lookup.
        OpenDialog("NpcDialog", ViewArgs::Of(static_cast<std::int32_t>(jump->ID)));
        return;
    }
    RunFunc(jump->ID);
}

// Runs with the function's scene already current. Some cases open a dialog directly, while others
// only send a data request and open nothing here themselves.
void JumpController::RunFunc(std::int64_t funcID) {
    switch (funcID) {
        case Ft::FtStudy:
            MessageMgr::Send(Enum::Opcode::C2G_GetStudy, Veltara::C2G_GetStudy());
            return;
        case Ft::FtEntrust:
        case Ft::FtDelegate:
            MessageMgr::Send(Enum::Opcode::C2G_EntrustGetData, Veltara::C2G_EntrustGetData());
            return;
        case Ft::FtShop:
            ToFuncShop(St::StSundryShop);
            return;
        case Ft::FtPayShop:
            ToFuncShop(St::StPayShop);
            return;
        case Ft::FtMysteryShop:
            ToFuncShop(St::StMysteryShop);
            return;
        case Ft::FtFurnitureShop:
            ToFuncShop(St::StFurnitureShop);
            return;
        case Ft::FtPray:
            MessageMgr::Send(Enum::Opcode::C2G_GetPrayData, Veltara::C2G_GetPrayData());
            return;
        case Ft::FtGather:
        case Ft::FtCulture:
        case Ft::FtSummon:
        case Ft::FtAlchemy:
        case Ft::FtTown:
            return;  // the scene is the function
        case Ft::FtStore:
            OpenDialog("WarehouseDialog");
            return;
        case Ft::FtNursery:
            OpenDialog("NurseryDialog");
            return;
        case Ft::FtHandaccount:
            OpenDialog("HandaccountDialog");
            return;
        case Ft::FtHandbook:
            OpenDialog("HandbookDialog");
            return;
        case Ft::FtDecorate:
            // The decoration dialog's declared class name.
            OpenDialog("WorkshopDecorate");
            return;
        case Ft::FtCheckin:
            OpenDialog("CheckinDialog");
            return;
        case Ft::FtMail:
            OpenDialog("MailDialog");
            return;
        default:
            LogError(funcID);
            return;
    }
}

void JumpController::ToFuncShop(std::int32_t type) {
    const ShopInfo* shop = nullptr;
    if (GameData::Player) {
        const auto& shops = GameData::Player->Shops;
        // A null entry in the map ends up like a missing one: shop stays null and the data is
        // requested.
        if (auto it = shops.find(type); it != shops.end()) shop = it->second.get();
    }
    if (!shop || shop->IsInNextTime()) {
        // The shop-data reply stores the shop and opens it.
        Veltara::C2G_ShopGetData request;
        request.set_type(type);
        MessageMgr::Send(Enum::Opcode::C2G_ShopGetData, request);
        return;
    }
    OpenShop(type);
}

void JumpController::OpenShop(std::int32_t type) {
    // Sorting comes before the dialog opens, so the dialog starts from sorted goods. A missing
    // sorter is logged but does not stop the opening.
    if (sorter_)
        sorter_(type);
    else
        LogError("JumpController.OpenShop: the shop service is not in this build; goods not sorted for shop", type);
    switch (type) {
        case St::StSundryShop:
            OpenDialog("SundryShopDialog");
            return;
        case St::StPayShop:
            OpenDialog("PayShopDialog");
            return;
        case St::StFurnitureShop:
            OpenDialog("FurnitureShopDialog");
            return;
        // Leaves the switch for the opening-time check below; the other known shops have no such
        // check.
        case St::StMysteryShop:
            break;
        default:
            LogError(type);
            return;
    }
    const ShopInfo* shop = nullptr;
    if (GameData::Player) {
        const auto& shops = GameData::Player->Shops;
        if (auto it = shops.find(type); it != shops.end()) shop = it->second.get();
    }
    if (!shop) {
        LogError("JumpController.OpenShop: the player has no shop of type", type);
        return;
    }
    // A missing GameDefine and a value that is not a number both give an empty result, so the one
    // check below covers both.
    const std::optional<double> hours =
        GameData::GameDefine ? GameData::GameDefine->Number("mysteriousRemainTime") : std::nullopt;
    if (!hours) {
        LogError("JumpController.OpenShop: GameDefine.mysteriousRemainTime is not a number");
        return;
    }
    const double now = static_cast<double>(TimeUtil::GetServerSecond());
    const double open = static_cast<double>(shop->OpenTime);
    // Hours become seconds, kept as a double so that fractions count. With OpenTime 1000 and 2
    // hours, the shop is open from second 1000 through 8199 and closed from 8200.
    const double remain = *hours * 3600;
    if (open > now) {
        LogWarning("MysteryShop Not Open");
        MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::notOpen));
        return;
    }
    // The player sees the same message before opening and after closing; only the log tells the
    // two apart.
    if (open + remain <= now) {
        LogWarning("MysteryShop Close");
        MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::notOpen));
        return;
    }
    OpenDialog("MysteryShopDialog");
}

void JumpController::SetShopGoodsSorter(ShopGoodsSorter sorter) { sorter_ = sorter; }

void JumpController::Load() {}

// Returns the static state to its starting values and drops the sorter pointer, so a function of
// the town's shop service is not called after this module is unloaded.
void JumpController::Unload() {
    pending_.reset();
    jumps_ = 0;
    sceneLoads_ = 0;
    sorter_ = nullptr;
}

}  // namespace layer

LAYER_MODULE("system/ComController/JumpController", &layer::JumpController::Load, &layer::JumpController::Unload);
