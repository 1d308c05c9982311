// The item card: one thing of the game (an item, a formula or a fairy) shown
// by its configuration id as a picture in a frame of its kind, and, as the
// caller asks, its name, count, stars, awakening gain and received mark.
// A scroll list's id is the card's context and decides where the card takes
// its entry from; a fixed layout drives the card's handler directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/Tavu/Animator.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIItem.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace cfg_gen {
class item_row;
class formula_row;
class fairy_row;
}  // namespace cfg_gen

namespace layer {

class StuffSketchItem;

// Does the card's display work; every operation returns the handler so that
// calls chain.
class StuffItemHandler {
public:
    using Action = std::function<void()>;

    StuffItemHandler(StuffSketchItem* item, std::optional<std::int32_t> id = std::nullopt);
    virtual ~StuffItemHandler() = default;

    StuffItemHandler& AddCliker(Action action);
    StuffItemHandler& ItemCfgRefresh(std::optional<std::int32_t> id);
    StuffItemHandler& IconShow();
    StuffItemHandler& NameShow();
    StuffItemHandler& CountShow(std::int64_t n, bool force = false);
    StuffItemHandler& StarShow();
    StuffItemHandler& StarHide();
    StuffItemHandler& FrameShow();
    StuffItemHandler& PlayAnimation(std::int64_t n);
    StuffItemHandler& ShowReceived();
    StuffItemHandler& HideReceived();

    StuffSketchItem* StuffItem;
    const cfg_gen::item_row* ItemCfg = nullptr;
    const cfg_gen::formula_row* FormulaCfg = nullptr;
    const cfg_gen::fairy_row* ElfCfg = nullptr;
    Action ClikAction;

private:
    // Looks the id up silently in the three tables; false when no id is given.
    bool Resolve(std::optional<std::int32_t> id);
};

class StuffSketchItem : public UIItem {
    LAYER_CLASS(StuffSketchItem)
public:
    // The context ids: the list ids the owning screens give their lists.
    enum Context {
        CultivatePotDetailDialog = 1,
        WarehouseDialog = 2,
        ItemsDisplayDialog = 3,
        GatherAreaDetailDialog = 4,
        GatherAreaUpDialog = 5,
        MoreItemsDialog = 6,
    };
    // Where a context's entries come from: the idx-th (from 1) entry of the
    // owner's list (an id, and its count where the owner keeps one), or none
    // past its end. Each owner sets its own once its screen exists.
    using Source = std::function<std::optional<ItemIdNumStruct>(int idx)>;
    static void SetSource(int context, Source source);

    Tavu::Ref<Tavu::UI::UIImage> icon;
    Tavu::Ref<Tavu::UI::UIImage> elf_icon;
    Tavu::Ref<Tavu::UI::UIText> count;
    Tavu::Ref<Tavu::UI::UIText> nameLabel;
    Tavu::Ref<Tavu::UI::UIImage> land;
    Tavu::Ref<Tavu::GameObject> upFlag;
    Tavu::Ref<Tavu::UIEventListener> itemBtn;
    Tavu::Ref<Tavu::UI::UIImage> frame;
    Tavu::Ref<Tavu::Transform> starPa1;  // none when the layout has no such row
    Tavu::Ref<Tavu::Transform> starPa2;
    Tavu::Ref<Tavu::Animator> ani_elf;
    Tavu::Ref<Tavu::UI::UIText> text_elf_awake;
    Tavu::Ref<Tavu::UI::UIText> text_received;  // none when the layout has no mark
    std::string ColorDimIcon = "808080FF";

    std::unique_ptr<StuffItemHandler> handler;
    std::vector<Tavu::Ref<Tavu::GameObject>> StarObjArr1;
    std::vector<Tavu::Ref<Tavu::GameObject>> StarObjArr2;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnScrollCellIndex() override;
    virtual void OnItemBtn();
    virtual std::unique_ptr<StuffItemHandler> CreateHandler();

private:
    void WarehouseAction(std::int32_t itemId);
};

}  // namespace layer
