/*
 * Ties a scene object to a game function. Binding reads the function id and the anchors, Awake
 * enters the item in the scene's map, Start gives the label layer an element for it, and OnDestroy
 * undoes both in reverse order. FuncId must therefore stay the same from Awake to OnDestroy, or
 * the map entry is not found again. The label element asks NeedShowName and NeedShowTipBubble at
 * each refresh, while taps arrive from the scene through GetClick.
 */
#include "system/Lobby/LobbySceneItem.h"

#include <memory>

#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/JumpController.h"
#include "system/Lobby/LobbyItemUI.h"
#include "system/Lobby/LobbyItemUIView.h"
#include "system/Lobby/LobbyScene.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {
// The tuning value "FuncId"; absent when not given or no whole number.
std::optional<std::int32_t> ReadFuncId(Tavu::OutletBinder& b) {
    // Read as text so that a value not given can be told apart from the id 0.
    std::string text;
    b.Value("FuncId", text);
    if (text.empty()) return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        // The limit is tested before the next digit is added. The largest v that passes is
        // 100000000, which can grow to 1000000009 at most and so still fits the int32 cast below.
        // A sign or a space is refused like any other character that is no digit.
        if (c < '0' || c > '9' || v > 100000000) {
            LogError("LobbySceneItem: FuncId is no function id:", text);
            return std::nullopt;
        }
        v = v * 10 + (c - '0');
    }
    return static_cast<std::int32_t>(v);
}
}  // namespace

void LobbySceneItem::DeclareOutlets(Tavu::OutletBinder& b) {
    FuncId = ReadFuncId(b);
    b.Node("Anchor_title", Anchor_title);
    b.Node("Anchor_tip", Anchor_tip);
    // The twinkle's player is optional: only a prefab that has one binds it.
    if (Tavu::GameObject* root = b.root()) {
        // The root's own player is preferred over one on the child "ani"; with neither, ani stays
        // empty and PlayTwinkleAni does nothing.
        Tavu::GameObject* holder = root->GetComponent<Tavu::Animation>() ? root : root->FindChild("ani");
        if (auto* a = holder ? holder->GetComponent<Tavu::Animation>() : nullptr) ani = holder->RefOf(a);
    }
}

void LobbySceneItem::Awake() {
    if (LobbyScene::Ins) LobbyScene::Ins->RegisterSceneItem(FuncId, this);
}

void LobbySceneItem::Start() {
    // The element refreshes in its constructor, so FuncId and the anchors must be bound by now.
    // The layer owns it, under this item as the key.
    if (LobbyItemUIView::Ins) LobbyItemUIView::Ins->AddLobbyItemUI(this, std::make_unique<LobbyItemUI>(this));
}

void LobbySceneItem::OnDestroy() {
    // Either singleton may be gone before the item when the lobby closes, so each is tested on its
    // own.
    if (LobbyItemUIView::Ins) LobbyItemUIView::Ins->RemoveLobbyItemUI(this);
    if (LobbyScene::Ins) LobbyScene::Ins->UnregisterSceneItem(FuncId, this);
}

void LobbySceneItem::LobbySceneItemInit(std::int32_t workShopId) { WorkShopId = workShopId; }

void LobbySceneItem::PlayTwinkleAni(bool close) {
    if (!ani) return;
    const LobbyScene* scene = LobbyScene::Ins;
    const std::string clip = scene ? scene->twinkleAniName : std::string();
    if (close) {
        // From its end, with the clip's own speed and wrap: the loop stops.
        Tavu::QZ::PlayAnimation(ani.get(), clip, 1);
        return;
    }
    Tavu::QZ::PlayAnimation(ani.get(), clip, 0, scene ? scene->twinkleAniSpeed : 1, Tavu::WrapMode::Loop);
}

void LobbySceneItem::GetClick() {
    if (!FuncId) return;
    // The second argument asks for the lock message, wanted just for a tap; the label refresh and
    // IsUnLock leave it out.
    if (!VeltaraTool::IsFuncUnlock(*FuncId, true).unlocked) return;
    JumpController::JumpToFunc(*FuncId);
}

bool LobbySceneItem::NeedShowName() const { return FuncId && *FuncId != Enum::FunctionType::FtTown; }

// Says just that the function is of a kind that has a bubble; LobbyItemUI also requires it to be
// unlocked.
bool LobbySceneItem::NeedShowTipBubble() const {
    if (!FuncId) return false;
    return *FuncId == Enum::FunctionType::FtGather || *FuncId == Enum::FunctionType::FtCulture ||
           *FuncId == Enum::FunctionType::FtMail;
}

void LobbySceneStoveItem::DeclareOutlets(Tavu::OutletBinder& b) {
    LobbySceneItem::DeclareOutlets(b);
    b.Element("ani_stove", ani_stove);
}

void LobbySceneTownItem::DeclareOutlets(Tavu::OutletBinder& b) {
    LobbySceneItem::DeclareOutlets(b);
    b.Node("tran_lockTip", tran_lockTip);
}

void LobbySceneTownItem::LobbySceneItemInit(std::int32_t workShopId) {
    // The base version is not called, so the workshop id has to be stored here as well.
    WorkShopId = workShopId;
    // Shown while the town is unlocked; set once, here.
    if (tran_lockTip) tran_lockTip->SetActive(IsUnLock());
}

bool LobbySceneTownItem::IsUnLock() const { return FuncId && VeltaraTool::IsFuncUnlock(*FuncId).unlocked; }

LAYER_REGISTER_CLASS(LobbySceneItem);
LAYER_REGISTER_CLASS(LobbySceneStoveItem);
LAYER_REGISTER_CLASS(LobbySceneTownItem);

// Pre-loaded with the other feature modules whose classes later ones build on.
LAYER_MODULE("system/Home/Item/LobbySceneItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
