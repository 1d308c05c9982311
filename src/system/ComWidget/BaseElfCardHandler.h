// Draws an elf picker card and decides what a click and a long touch on it
// do. Each mode of the picker has a subclass; the card makes a new handler
// at every binding, and the constructor blanks the card, so a rebound card
// carries nothing over from its previous entry. Display operations return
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
    void SetTouch(bool on);
};

}  // namespace layer
