// The reward shelf: what the player has just received, as award tiles with a
// reward sound. A tap on the dimmer collects them: the tiles bounce, copies
// fly into the bag, the shelf closes and the caller's end callback runs.
#pragma once

#include <functional>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace layer {

class AwardShowWidget;

class ItemDisplayShelfDialog : public ChainDialog {
    LAYER_CLASS(ItemDisplayShelfDialog)
public:
    static inline ItemDisplayShelfDialog* Ins = nullptr;
    // The tile prefab of the layout; a flying copy is a fresh one of it.
    static constexpr std::string_view kTilePrefab = "prefabs/ui/common/item/AwardShowItem";

    // The shelf's steps (the entrust delivery uses the same values).
    enum Step { none = 0, display = 1, itemDuang = 2, itemFly = 3, flyOver = 4 };

    // UIManager::Ins->OpenDialog<ItemDisplayShelfDialog>(ViewArgs::Of(ItemDisplayShelfDialog::Args{list, end}))
    struct Args {
        std::vector<ItemIdNumStruct> itemList;
        std::function<void()> EndFunc;
    };

    Tavu::Ref<Tavu::Transform> content;
    Tavu::Ref<Tavu::Transform> packageTran;
    double HARVEST_FLY_TIME = 0.6;

    Step step = none;
    std::vector<AwardShowWidget*> awardItemArr;
    std::vector<ItemIdNumStruct> itemList;
    std::function<void()> EndFunc;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnBgClick() override;
    void OnAftClose() override;
    void OnDestroy() override;
    void SetStep(Step next);

protected:
    void OnInstanceGone(bool wasShown) override;

private:
    // Tiles that show an entry: as many as both the list and the layout have.
    [[nodiscard]] std::size_t Shown() const;
    void ToFly() { SetStep(itemFly); }
    void ToFlyOver() { SetStep(flyOver); }
    void Close();
    void RunEnd();
    std::vector<Tavu::Ref<Tavu::GameObject>> tileObjects_;
};

}  // namespace layer
