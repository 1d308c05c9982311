// The pot's name plate (planting dialog, the elf picker's focus, the focused
// pot in edit mode): the pot's item name, the level-up hint while a next
// level exists and the material held covers its cost, and a tap that opens
// the pot's detail. The pot is held through a safe handle: once a page
// switch or the scene's teardown destroys it, the handler reads it as none.
//   name->LeveledNameWidgetInit(std::make_shared<PotNameWidgetHandler>(pot))
#pragma once

#include <string>

#include "host/Tavu/Bindable.h"
#include "system/ComWidget/LeveledNameHandler.h"

namespace cfg_gen {
class pot_row;
}

namespace layer {

class CultivatePot;

class PotNameWidgetHandler : public LeveledNameHandler {
public:
    explicit PotNameWidgetHandler(layer::CultivatePot* pot = nullptr);

    using LeveledNameHandler::RefreshData;
    // Replaces the pot.
    void RefreshData(layer::CultivatePot* pot);

    // The pot is there and its groove holds a pot record.
    [[nodiscard]] bool CanShow() override;
    // A next-level row exists and the pot row's cost is at most the count
    // held of its material (the detail's level-up button's test).
    [[nodiscard]] bool CanLvUp() override;
    [[nodiscard]] std::string NameLabel() override;
    void OnBtnClick() override;

    // The pot, or null once it is gone (with an error record naming the caller).
    [[nodiscard]] layer::CultivatePot* Pot(const char* where) const;

    Tavu::BoundRef<layer::CultivatePot> CultivatePot;

private:
    // The pot row of the pot's groove record, or null.
    [[nodiscard]] const cfg_gen::pot_row* PotRow(const char* where) const;
    bool given_ = false;
};

}  // namespace layer
