// A side task of the journal: the card of its state (not yet accepted, in
// progress or finished), the cell taking that card's size.
#pragma once

#include "host/Tavu/ScrollList.h"
#include "prepare_require/class.h"

namespace layer {

class HandaccountTaskCard;
class HandaccountUnacceptedItem;
class HandaccountOngoingItem;
class HandaccountCompletedItem;

class HandaccountBranchItem : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(HandaccountBranchItem)
public:
    // In state order: unaccepted, ongoing, completed.
    HandaccountUnacceptedItem* item_unaccepted = nullptr;
    HandaccountOngoingItem* item_ongoing = nullptr;
    HandaccountCompletedItem* item_completed = nullptr;
    int idx = 0;
    int id = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void ScrollCellIndex(int index0, int listId) override;
    // The card shown, if any.
    [[nodiscard]] HandaccountTaskCard* ShownCard() const;
};

}  // namespace layer
