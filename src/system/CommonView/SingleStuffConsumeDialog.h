// A confirm box that spends one kind of item to enlarge a storage: capacity
// now and after, the cost item, and how many of it are held and needed.
#pragma once

#include <cstdint>
#include <functional>

#include "host/Tavu/UI/NumConWidget.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/DialogBase.h"

namespace cfg_gen {
class store_row;
}

namespace layer {

class ItemStoreInfo;

class SingleStuffConsumeDialog : public DialogBase<SingleStuffConsumeDialog> {
    LAYER_CLASS(SingleStuffConsumeDialog)
public:
    using Callback = std::function<void(Object* caller)>;
    // GetIns<SingleStuffConsumeDialog>()->OpenDialog(ViewArgs::Of(SingleStuffConsumeDialog::Args{...}))
    struct Args {
        const ItemStoreInfo* store = nullptr;  // read while opening only
        Callback confirm;
        Callback cancel;
        Object* caller = nullptr;
    };

    SingleStuffConsumeDialog();

    Tavu::Ref<Tavu::UI::UIText> preLabel;
    Tavu::Ref<Tavu::UI::UIText> nextLabel;
    Tavu::Ref<Tavu::UI::UIImage> icon;
    Tavu::Ref<Tavu::UIEventListener> confirmBtn;
    Tavu::Ref<Tavu::UIEventListener> cancelBtn;
    Tavu::Ref<Tavu::NumConWidget> numReq;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnOpenDialog(const ViewArgs& args) override;
    // A tap on the host stack's backdrop answers as the cancel button does,
    // so the caller always hears back.
    bool OnBackdropTap() override;

private:
    void OnConfirm();
    void OnCancel();
    [[nodiscard]] std::int64_t Held() const;

    // The storage row and capacity as they were at the opening; the goods
    // record is looked up by the cost item's id at each press.
    const cfg_gen::store_row* row_ = nullptr;
    std::int64_t maxVolume_ = 0;
    Callback confirm_, cancel_;
    Object* caller_ = nullptr;
};

}  // namespace layer
