// The item list pop-up on the host dialog stack: a fixed row of item cards
// in ascending id order, with an optional title. The handbook shows a
// reward preview in it. The host stack closes it (a tap on its backdrop).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/DialogBase.h"

namespace layer {

class StuffSketchItem;

class ItemsDisplayDialog : public DialogBase<ItemsDisplayDialog> {
    LAYER_CLASS(ItemsDisplayDialog)
public:
    struct Args {
        std::map<std::int32_t, std::int64_t> ItemDic;
        std::function<void()> closeAction;
        std::optional<std::string> title;
    };

    ItemsDisplayDialog();

    Tavu::Ref<Tavu::GameObject> node_title;
    Tavu::Ref<Tavu::UI::UIText> text_title;
    Tavu::Ref<Tavu::Transform> group;

    std::vector<Tavu::Ref<Tavu::GameObject>> cards;
    std::map<std::int32_t, std::int64_t> ItemDic;
    std::vector<std::int32_t> keyArr;

    // GetIns<ItemsDisplayDialog>()->OpenDialogInItemCfg(map, closeAction, title)
    void OpenDialogInItemCfg(std::map<std::int32_t, std::int64_t> items, std::function<void()> closeAction,
                             std::optional<std::string> title);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnOpenDialog(const ViewArgs& args) override;
};

}  // namespace layer
