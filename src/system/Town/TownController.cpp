/*
 * Sets up the town when its controller wakes and takes it down when it is destroyed. Waking opens
 * the window, builds the scene object, registers the reply handlers and starts the music;
 * destruction undoes the first three. The prayer and study replies are handled here, by storing
 * their data in the player and then opening the dialog. The entrust and shop replies go to their
 * own controllers, registered here only while the town exists.
 */
#include "system/Town/TownController.h"

#include <utility>

#include "client/entrust.pb.h"
#include "client/shop.pb.h"
#include "client/town.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Town/EntrustController.h"
#include "system/Town/ShopController.h"
#include "system/Town/TownMainView.h"
#include "util/tavu/MessageMgr.h"

namespace layer {

// One table serves both directions, so a handler added to it is also removed on leaving. The
// prayer and study handlers are bound to this instance and have to be unregistered with the same
// target.
void TownController::Handlers(bool add) {
    using E = EntrustController;
    using S = ShopController;
    // The entrust and shop handlers are static: they register without a target.
    const std::pair<Enum::Opcode, MessageMgr::Callback> handlers[] = {
        {Enum::Opcode::G2C_EntrustAccomplish, MessageMgr::Handler<&E::EntrustAccomplishCB>()},
        {Enum::Opcode::G2C_EntrustRefuse, MessageMgr::Handler<&E::EntrustRefuseCB>()},
        {Enum::Opcode::G2C_EntrustGetData, MessageMgr::Handler<&E::EntrustGetDataCB>()},
        {Enum::Opcode::G2C_GetPrayData, MessageMgr::Handler<&TownController::GetPrayDataCB>(this)},
        {Enum::Opcode::G2C_GetStudy, MessageMgr::Handler<&TownController::GetStudyCB>(this)},
        {Enum::Opcode::G2C_ShopGetData, MessageMgr::Handler<&S::ShopGetDataCB>()},
        {Enum::Opcode::G2C_ShopBuy, MessageMgr::Handler<&S::ShopBuyCB>()},
        {Enum::Opcode::G2C_ShopRefreshGoods, MessageMgr::Handler<&S::ShopRefreshGoodsCB>()},
    };
    for (const auto& [opcode, callback] : handlers) {
        if (add)
            MessageMgr::Register(opcode, callback);
        else
            MessageMgr::Unregister(opcode, callback);
    }
}

void TownController::Awake() {
    // The instance is reused between visits, so a reference from the last one is cleared; it then
    // stays null if the prefab can't be created.
    sceneView = nullptr;
    if (UIManager::Ins)
        UIManager::Ins->OpenWindow<TownMainView>();
    else
        LogError("TownController.Awake: no UIManager to open the town window");
    if (Tavu::GameObject* scene =
            Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kScenePrefab, DefaultSceneObjectInfo::SceneRoot))
        sceneView = scene->SelfRef();
    // Registered even when the window or the scene object could not be made, so the replies are
    // still handled.
    Handlers(true);
    Veltara::SoundManager::Instance().SwitchBgMusic(std::string(kMusic));
}

void TownController::OnDestroy() {
    // Handlers go first, so no reply opens a dialog while the scene and the window are being taken
    // down.
    Handlers(false);
    Tavu::QZ::Destroy(sceneView);
    sceneView = nullptr;
    if (UIManager::Ins) UIManager::Ins->CloseWindow();
}

void TownController::GetPrayDataCB(const Veltara::G2C_GetPrayData& msg) {
    // The data is stored before the dialog opens, so the dialog can read the new state. A reply
    // without a prayer block changes nothing in the player but still opens it.
    if (GameData::Player && msg.has_pray()) GameData::Player->UpdatePrayData(&msg.pray());
    if (UIManager::Ins) UIManager::Ins->OpenDialog("PrayDialog");
}

void TownController::GetStudyCB(const Veltara::G2C_GetStudy& msg) {
    // Follows the same order as the prayer reply: study data into the player, then the dialog.
    if (GameData::Player && msg.has_study()) GameData::Player->UpdateStudyData(&msg.study());
    if (UIManager::Ins) UIManager::Ins->OpenDialog("StudyDialog");
}

LAYER_REGISTER_CLASS(TownController);
LAYER_REGISTER_CLASS(TownScene);

LAYER_MODULE("system/Town/TownController", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
