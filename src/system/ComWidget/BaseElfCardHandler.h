// Draws an elf picker card and decides what a click and a long touch on it
// do. Each mode of the picker has a subclass; at every binding the card
// takes a handler for its entry, new or its last one rebound, and either
// blanks the card, so a rebound card carries nothing over from its previous
// entry. Display operations return
// the handler so that a subclass draws its card as one chain of calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "system/Nursery/ElfDetailController.h"

namespace layer {

class BaseElfCardItem;
class ElfInfo;

class BaseElfCardHandler {
public:
    using Action = std::function<void(BaseElfCardHandler&)>;

    BaseElfCardHandler(BaseElfCardItem* card, const layer::ElfInfo* elf);
    virtual ~BaseElfCardHandler() = default;
    // The same handler for another entry of its card, as a new one would be:
    // no actions, the card blanked. A subclass holds no state of its own.
    void Rebind(const layer::ElfInfo* elf);

    BaseElfCardItem* CardItem;
    // Held by key: reads as none once the player state has freed the elf.
    ElfRef ElfInfo;
    Action ClickAction;
    Action LongTouchAction;

    // Overridable operations.
    virtual void OnScrollCellIndex();
    // True when the record and its fairy row exist; else false with a record.
    virtual bool CanElfShow();
    virtual bool CanCardClick();
    virtual bool ElfWorkInOtherPlace();
    virtual void PlayCardChooseAudio();
    virtual void DefaultClick();
    virtual void DefaultLongTouch();

    // Display operations.
    BaseElfCardHandler& AddClickAction(Action clickAction = nullptr);
    BaseElfCardHandler& AddLongTouchAction(Action longTouchAction = nullptr);
    BaseElfCardHandler& ElfPortraitShow();
    BaseElfCardHandler& SelectFrameShow(bool show);
    BaseElfCardHandler& TeamSelectFrameShow(bool show);
    BaseElfCardHandler& StarLvShow(std::optional<std::int64_t> starLv = std::nullopt);
    BaseElfCardHandler& AttributeShow(std::optional<std::int64_t> elfAtr, std::optional<std::int64_t> land = std::nullopt);
    BaseElfCardHandler& ElfLandSingleShow(std::optional<std::int64_t> land);
    BaseElfCardHandler& BusyTipShow();
    BaseElfCardHandler& UpFlagShow(std::optional<std::int64_t> usedLand);

private:
    void Blank();
    void SetTouch(bool on);
};

}  // namespace layer
