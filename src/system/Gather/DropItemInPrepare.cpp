/*
 * Draws one drop marker and answers presses on it. GatherDropItemShow stores the item row,
 * threshold, lock and panel kind; SetReach and the press handlers work from those fields, so it
 * has to come first. In the prepare panel a press creates a bubble held in touchInfo and the
 * release destroys it, while in the explore panel the press opens a dialog and leaves touchInfo
 * alone.
 */
#include "system/Gather/DropItemInPrepare.h"

#include <string>

#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/TouchInfoWidget.h"
#include "system/CommonView/StuffInfoDialog.h"
#include "system/Data/GameData.h"
#include "system/Gather/GatherPrepareExploreView.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void DropItemInPrepare::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("icon", icon);
    b.Element("reachNumLabel", reachNumLabel);
    b.Node("unreach", unreach);
    b.Node("lock", lock);
    b.Element("clicker_item", clicker_item);
}

// Press and release are handled separately, rather than as one click, because the bubble lives
// exactly between the two.
void DropItemInPrepare::Awake() {
    if (!clicker_item) return;
    clicker_item->OnPress([this](Tavu::UIEventListener*) { MouseDownCreator(); });
    clicker_item->OnRelease([this](Tavu::UIEventListener*) { MouseUpCreator(); });
}

void DropItemInPrepare::OnDestroy() { touchInfo = {}; }

void DropItemInPrepare::GatherDropItemShow(std::int32_t itemId, std::int64_t threshold, bool locked,
                                           std::optional<std::int64_t> unlockLevel, bool exploring) {
    ItemCfg = _cfg.get_item(itemId, false);
    reachNum = threshold;
    isLocked = locked;
    isExploring = exploring;
    if (icon) {
        // ItemCfg is also null after a failed lookup, and that makes MouseDownCreator ignore
        // presses on this marker.
        if (ItemCfg) {
            icon->gameObject()->SetActive(true);
            set_image_add_png(icon.get(), ItemCfg->icon());
        } else {
            LogError("DropItemInPrepare.GatherDropItemShow: no item row for", itemId);
            icon->gameObject()->SetActive(false);
        }
    }
    if (lock) lock->SetActive(locked);
    if (reachNumLabel) {
        // The one label serves both cases: a locked drop with unlockLevel 12 reads 12级解锁, an open
        // one with threshold 300 reads 300. The colour below follows the same choice.
        const std::string text = locked ? MessageController::FillText(kLockFormat, {unlockLevel ? Value(*unlockLevel) : Value()})
                                        : std::to_string(threshold);
        set_text(reachNumLabel.get(), text);
        set_text_color(reachNumLabel.get(), locked ? kLockColor : kReachColor);
    }
}

void DropItemInPrepare::SetReach(std::int64_t total) {
    // Reaching the threshold exactly counts. With reachNum 100, a total of 99 keeps the number
    // visible and shades an unlocked drop, while 100 hides both. A locked drop is never shaded, as
    // it has its lock instead.
    const bool reached = total >= reachNum;
    if (reachNumLabel) reachNumLabel->gameObject()->SetActive(!reached);
    if (unreach) unreach->SetActive(!isLocked && !reached);
}

void DropItemInPrepare::MouseDownCreator() {
    if (!ItemCfg) return;
    if (isExploring) {
        if (!UIManager::Ins) return;
        StuffInfoDialog::Args args;
        args.PanelType = StuffInfoArgs::DescPanel;
        args.itemId = ItemCfg->id();
        // The count is what the player holds now, or 0 without player state; it has nothing to do
        // with the threshold.
        args.count = GameData::Player ? GameData::Player->GetGoodsNum(ItemCfg->id()) : 0;
        UIManager::Ins->OpenDialog<StuffInfoDialog>(ViewArgs::Of(std::move(args)));
        return;
    }
    // One bubble at a time: a second press before the release replaces it.
    MouseUpCreator();
    // The bubble is parented to the whole view but placed at this marker's position, so without
    // the view there is nowhere to put it and the press does nothing.
    Tavu::Transform* parent = GatherPrepareExploreView::Ins ? GatherPrepareExploreView::Ins->transform.get() : nullptr;
    if (!parent || !sceneObject) return;
    TouchInfoWidget* bubble = TouchInfoWidget::Create(parent, sceneObject->transform()->position());
    if (!bubble || !bubble->sceneObject) return;
    // Stored before the content is filled in, so that the release or the next press can find the
    // bubble and destroy it.
    touchInfo = bubble->sceneObject;
    // The values fill the format in order: icon path, size, height, then the threshold. The one
    // size constant is passed twice because the icon is square.
    const std::string normal = MessageController::FillText(
        kReachFormat, {Value(std::string(kReachIcon)), Value(kReachIconSize), Value(kReachIconSize), Value(reachNum)});
    bubble->TouchWidgetShow(Enum::TouchInfoWidget::Content,
                            TouchInfoWidget::ShowArgs::OfContent(ItemCfg->name(), std::nullopt, normal));
}

void DropItemInPrepare::MouseUpCreator() {
    // Also runs when no bubble exists, as after a press in the explore panel or at the start of a
    // new press; the empty reference makes it a no-op.
    if (touchInfo) Tavu::QZ::Destroy(touchInfo);
    touchInfo = {};
}

LAYER_REGISTER_CLASS(DropItemInPrepare);

LAYER_MODULE("system/Gather/DropItemInPrepare", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
