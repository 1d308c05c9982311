/*
 * Fills one cell of the task list with the card that fits the task's state. ScrollCellIndex hides
 * all cards, looks the task up by tab and position, shows and fills one card, then passes the
 * card's size on to the cell and the list.
 */
#include "system/Handaccount/HandaccountBranchItem.h"

#include "host/Tavu/Binders.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "system/Handaccount/HandaccountCards.h"
#include "system/Handaccount/HandaccountController.h"

namespace layer {

void HandaccountBranchItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Script("item_unaccepted", item_unaccepted);
    b.Script("item_ongoing", item_ongoing);
    b.Script("item_completed", item_completed);
}

HandaccountTaskCard* HandaccountBranchItem::ShownCard() const {
    // ScrollCellIndex leaves at most one card active, so the first active one is the answer.
    for (HandaccountTaskCard* card : {static_cast<HandaccountTaskCard*>(item_unaccepted),
                                      static_cast<HandaccountTaskCard*>(item_ongoing),
                                      static_cast<HandaccountTaskCard*>(item_completed)})
        if (card && card->sceneObject && card->sceneObject->activeSelf()) return card;
    return nullptr;
}

void HandaccountBranchItem::ScrollCellIndex(int index0, int listId) {
    // The list counts cells from 0, idx from 1: cell 0 holds task 1.
    idx = index0 + 1;
    id = listId;
    HandaccountTaskCard* cards[] = {item_unaccepted, item_ongoing, item_completed};
    // Hidden before any lookup, so each early return below leaves a blank cell instead of an
    // earlier task's card.
    for (HandaccountTaskCard* card : cards)
        if (card && card->sceneObject) card->sceneObject->SetActive(false);
    const auto* tasks = HandaccountController::BranchAt(listId);
    if (!tasks || idx > static_cast<int>(tasks->size())) {
        LogError("HandaccountBranchItem.ScrollCellIndex: no side task at", idx, "of tab", listId);
        return;
    }
    const std::int32_t taskId = (*tasks)[static_cast<std::size_t>(idx - 1)];
    const TaskInfo* task = HandaccountController::Find(taskId);
    if (!task) {
        LogError("HandaccountBranchItem.ScrollCellIndex: the player no longer holds task", taskId);
        return;
    }
    if (task->state < 1 || task->state > 3) return;  // no card for a task without a state
    // States 1 to 3 map to entries 0 to 2, so the array order must follow the state numbers.
    HandaccountTaskCard* card = cards[task->state - 1];
    if (!card || !card->sceneObject) return;
    card->sceneObject->SetActive(true);
    card->InitTask(taskId);
    // Read after InitTask, so a size set while filling the card is the one the cell takes.
    if (transform && card->transform) transform->sizeDelta = card->transform->sizeDelta;
    // The list is told last, once the cell has its new size, and by its own index from 0.
    if (Tavu::ScrollList* list = Tavu::ScrollList::Holding(sceneObject.get())) list->OnItemSizeChanged(index0);
}

LAYER_REGISTER_CLASS(HandaccountBranchItem);

LAYER_MODULE("system/Handaccount/HandaccountBranchItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
