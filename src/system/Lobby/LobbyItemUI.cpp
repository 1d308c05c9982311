/*
 * Keeps a title plate and a bubble in step with one scene item. RefreshView decides from the
 * item's function id, its config row and its unlock state what is shown, and creates each object
 * the first time it is wanted. OnUpdateView then just moves the two objects to the item's anchors.
 * Both methods work on the same two held references, which Destroy clears. The constructor has to
 * bind the item before it refreshes, because RefreshView reads the item from that reference.
 */
#include "system/Lobby/LobbyItemUI.h"

#include "cfg_msg/func.pb.h"
#include "config_tables/cfg.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/TipDotWidget.h"
#include "system/Lobby/LobbySceneItem.h"
#include "system/Lobby/TitleItemUI.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

constexpr std::string_view kNoItem = "lobbySceneItem is nil";

// Elements are made on the label layer; without it open they go to the view layer.
Tavu::Transform* LayerTransform() {
    LobbyItemUIView* labels = LobbyItemUIView::Ins;
    if (labels && labels->transform) return labels->transform.get();
    return DefaultSceneObjectInfo::LayoutViewTrans;
}

// Converts the anchor's scene position into UI coordinates. Either side may still be missing, so
// this can run each frame before the element has been made.
void Follow(const Tavu::Ref<Tavu::GameObject>& element, const Tavu::Ref<Tavu::Transform>& anchor) {
    if (!element || !anchor) return;
    element->transform()->localPosition = Tavu::QZ::SwitchPosFromSceneToUI(anchor->position());
}

// Calls SetActive just on a real change, and accepts a null object so that RefreshView can hide
// something it never created.
void Show(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g && g->activeSelf() != shown) g->SetActive(shown);
}

}  // namespace

LobbyItemUI::LobbyItemUI(LobbySceneItem* item) {
    if (!item) {
        LogError(kNoItem);
        return;
    }
    lobbySceneItem = Tavu::BoundRef<LobbySceneItem>(item);
    RefreshView();
}

TitleItemUI* LobbyItemUI::Title() const { return Tavu::BoundOn<TitleItemUI>(titleUI.get()); }

TipDotWidget* LobbyItemUI::Bubble() const { return Tavu::BoundOn<TipDotWidget>(bubbleUI.get()); }

void LobbyItemUI::OnUpdateView(double) {
    LobbySceneItem* item = lobbySceneItem.get();
    if (!item) return;
    Follow(titleUI, item->Anchor_title);
    Follow(bubbleUI, item->Anchor_tip);
}

void LobbyItemUI::RefreshView() {
    LobbySceneItem* item = lobbySceneItem.get();
    if (!item) {
        LogError(kNoItem);
        return;
    }
    // An item without a function leaves here silently: nothing is created, and nothing already
    // made is hidden.
    if (!item->FuncId) return;
    const std::int32_t funcId = *item->FuncId;
    const cfg_gen::func_row* row = _cfg.get_func(funcId, false);
    if (!row) {
        LogError("the given funcId：" + IntegerText(funcId) + " is not find in cfg");
        return;
    }
    // The lock state has two effects: a locked function still gets its title, on the other plate,
    // but no bubble.
    const bool unlocked = VeltaraTool::IsFuncUnlock(funcId).unlocked;

    const bool showName = item->NeedShowName();
    Show(titleUI, showName);
    if (showName) {
        const std::string_view plate = unlocked ? kPlate : kPlateLocked;
        // An existing title is updated in place, so a function unlocked since the last refresh
        // changes its plate without a new object.
        if (TitleItemUI* title = Title()) {
            title->TitleImgSet(plate);
            title->TitleTxtSet(row->name());
        } else if (TitleItemUI* made = TitleItemUI::Create(LayerTransform(), plate, row->name())) {
            titleUI = made->sceneObject;
        }
    }

    const bool showTip = item->NeedShowTipBubble() && unlocked;
    Show(bubbleUI, showTip);
    if (showTip) {
        if (TipDotWidget* bubble = Bubble()) {
            bubble->ID = funcId;
            bubble->Refresh();
        } else {
            // The prefab depends on the function and is chosen at creation; later refreshes reuse
            // the object and renew its ID.
            const std::string_view path = funcId == Enum::FunctionType::FtMail ? kMailBubble : kBubble;
            if (TipDotWidget* made = TipDotWidget::Create(path, LayerTransform(), funcId)) bubbleUI = made->sceneObject;
        }
    }
    // Places new or newly shown objects now, so they need not wait for the next frame's update at
    // a stale position.
    OnUpdateView(0);
}

void LobbyItemUI::Destroy() {
    Tavu::QZ::Destroy(titleUI);
    Tavu::QZ::Destroy(bubbleUI);
    // With both references null, a later refresh would create the objects anew.
    titleUI = nullptr;
    bubbleUI = nullptr;
}

}  // namespace layer
