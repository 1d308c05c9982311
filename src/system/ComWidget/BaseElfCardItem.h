// A card of the elf picker's grid. It owns the card's parts and forwards a
// click or a long touch to its handler, which it makes anew at every binding
// for its entry of the picker's list, of the class its list id (the picker's
// mode) names: each mode's feature registers its handler class.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIItem.h"
#include "system/ComWidget/BaseElfCardHandler.h"

namespace layer {

class BaseElfCardItem : public UIItem {
    LAYER_CLASS(BaseElfCardItem)
public:
    // Makes the handler of a list id's cards for the card and its record.
    using HandlerClass = std::shared_ptr<BaseElfCardHandler> (*)(BaseElfCardItem* card, const ElfInfo* elf);
    // Set by the feature of list ids 1 to 3; none puts the base card back.
    static void SetHandlerClass(int listId, HandlerClass make);

    Tavu::Ref<Tavu::UIEventListener> listener_clicker;
    Tavu::Ref<Tavu::UI::UIImage> img_elfPortrait;
    Tavu::Ref<Tavu::Transform> tran_curSelFrame;
    Tavu::Ref<Tavu::Transform> tran_teamSelFrame;
    Tavu::Ref<Tavu::Transform> tran_StarParent;
    Tavu::Ref<Tavu::Transform> tran_atrWidget;
    Tavu::Ref<Tavu::UI::UIImage> img_atrIcon;
    Tavu::Ref<Tavu::UI::UIText> text_atrText;
    Tavu::Ref<Tavu::Transform> tran_landAll;
    Tavu::Ref<Tavu::UI::UIImage> img_mainLandIcon;
    Tavu::Ref<Tavu::UI::UIImage> img_viceLandIcon;
    Tavu::Ref<Tavu::Transform> tran_landSingle;
    Tavu::Ref<Tavu::UI::UIImage> img_singleLandIcon;
    Tavu::Ref<Tavu::Transform> tran_busyTip;
    Tavu::Ref<Tavu::Transform> tran_tipFont;
    Tavu::Ref<Tavu::Transform> tran_upFlag;

    std::vector<Tavu::Ref<Tavu::GameObject>> obj_starArr;
    std::vector<Tavu::Ref<Tavu::UI::UIImage>> img_busyTipArr;
    // Shared so that a click keeps it while the mode rebinds this card.
    std::shared_ptr<BaseElfCardHandler> handler;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnScrollCellIndex() override;
    void OnElfCardClick();
    // True when an action ran; none without a handler or an action.
    std::optional<bool> OnElfCardLongPress();

private:
    HandlerClass madeBy_ = nullptr;  // what made the handler held
};

}  // namespace layer
