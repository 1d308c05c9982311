/*
 * Asks whether to spend an item on a larger storage and passes the answer to the caller's
 * callbacks. Opening copies the row, capacity and callbacks out of its arguments, and the buttons
 * work from those copies. Nothing here takes the item or enlarges the storage: that is left to the
 * confirm callback.
 */
#include "system/CommonView/SingleStuffConsumeDialog.h"

#include <string>

#include "cfg_msg/item.pb.h"
#include "cfg_msg/store.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/Base/Single.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ItemStoreInfo.h"
#include "system/ComController/MessageController.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Data/GameData.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

SingleStuffConsumeDialog::SingleStuffConsumeDialog() {
    prefabPath = "prefabs/ui/store/popup/UIexpand_Popup";
    isBlock = false;
}

void SingleStuffConsumeDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("preLabel", preLabel);
    b.Element("nextLabel", nextLabel);
    b.Element("icon", icon);
    b.Element("confirmBtn", confirmBtn);
    b.Element("cancelBtn", cancelBtn);
    b.Element("numReq", numReq);
}

void SingleStuffConsumeDialog::Awake() {
    DialogBaseCore::Awake();
    if (confirmBtn) confirmBtn->OnClick([this](Tavu::UIEventListener*) { OnConfirm(); });
    if (cancelBtn) cancelBtn->OnClick([this](Tavu::UIEventListener*) { OnCancel(); });
}

std::int64_t SingleStuffConsumeDialog::Held() const {
    // Without a row or a player the count is 0, so a row with a positive cost cannot be confirmed.
    return row_ && GameData::Player ? GameData::Player->GetGoodsNum(row_->item_cost()) : 0;
}

void SingleStuffConsumeDialog::OnOpenDialog(const ViewArgs& args) {
    const Args* a = args.As<Args>();
    if (!a || !a->store || !a->store->Cfg) {
        LogError("SingleStuffConsumeDialog.OnOpenDialog: no storage record");
        // A null row marks the box as having nothing to buy, and OnConfirm then returns at once.
        row_ = nullptr;
        return;
    }
    row_ = a->store->Cfg;
    maxVolume_ = a->store->MaxVolume;
    confirm_ = a->confirm;
    cancel_ = a->cancel;
    caller_ = a->caller;
    set_text(preLabel.get(), std::to_string(maxVolume_));
    // The row holds the increase, not the new size: capacity 50 with add_grid 10 shows 50 and 60.
    set_text(nextLabel.get(), std::to_string(maxVolume_ + row_->add_grid()));
    if (const cfg_gen::item_row* cost = _cfg.get_item(row_->item_cost())) set_image_add_png(icon.get(), cost->icon());
    const std::int64_t held = Held();
    if (numReq) {
        numReq->SetLabel(MessageController::FillText("%s/%s", {held, static_cast<std::int64_t>(row_->cost_num())}));
        // Holding exactly the cost is enough, the same test as in OnConfirm: 5 of 5 reaches, 4 of
        // 5 does not.
        numReq->SetReach(held >= row_->cost_num());
    }
}

void SingleStuffConsumeDialog::OnConfirm() {
    if (!row_) return;
    // Counted again because the goods may have changed since the opening. When short, the box
    // stays open and confirm is not called.
    if (Held() < row_->cost_num()) {
        GetIns<UITipsDialog>()->OpenDialog("数量不够");
        return;
    }
    // Local copies keep the running function alive even if the callback opens this box again and
    // overwrites the members.
    Callback confirm = confirm_;
    Object* caller = caller_;
    if (confirm) confirm(caller);
    CloseDialog();
}

void SingleStuffConsumeDialog::OnCancel() {
    // Copied before closing, since the callback runs after CloseDialog and must not depend on
    // members by then.
    Callback cancel = cancel_;
    Object* caller = caller_;
    CloseDialog();
    if (cancel) cancel(caller);
}

bool SingleStuffConsumeDialog::OnBackdropTap() {
    OnCancel();
    return true;
}

LAYER_REGISTER_CLASS(SingleStuffConsumeDialog);

LAYER_MODULE("system/CommonView/SingleStuffConsumeDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
