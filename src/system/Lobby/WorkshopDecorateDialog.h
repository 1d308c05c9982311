// The area list of workshop decoration (function FtDecorate): one cell per
// area of the player's workshop, ordered by the area's place; a tap opens
// the choice dialog for that area. Leaving reports the new marks the player
// has seen this visit and closes on the server's answer.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "system/Lobby/DecorateStruct.h"

namespace Veltara {
class G2C_HandbookDelNew;
}

namespace layer {

class WorkshopDecorateDialog : public ChainDialog {
    LAYER_CLASS_NAMED(WorkshopDecorateDialog, "WorkshopDecorate")
public:
    static inline WorkshopDecorateDialog* Ins = nullptr;

    Tavu::Ref<Tavu::UIEventListener> exitBtn;
    Tavu::Ref<Tavu::ScrollList> workshopScroll;

    std::vector<DecorateStruct> WorkshopDecoArr;
    // 1-based position of the area last opened; 0 before any.
    int curWorkshopIdx = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void OnPreOpen() override;
    void OnAftClose() override;
    void OnBgClick() override {}

    // Remembers the area and opens its choice dialog.
    void OnSelectWorkshop(int position);
    void OnExitBtn();
    // Reports the seen marks when there are any, else closes.
    void HandbookDelNew();
    void HandbookDelNewCB(const Veltara::G2C_HandbookDelNew& reply);
    // The standing decorations changed: the list is built again while shown.
    void StandingChanged();
    // The seen-marks reply after the list closed: the player state only.
    static void HandbookDelNewLate(const Veltara::G2C_HandbookDelNew& reply);

private:
    void BuildList();
};

}  // namespace layer
