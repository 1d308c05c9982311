// The base of the elf picker's mode handlers. The opener hands the picker a
// handler; the picker forwards its hooks, background settings, card
// selections and button presses to it. Every hook does nothing by default,
// except that the dimmer, the close button and the confirm button close the
// picker. A mode fills the picker's ElfList in OnPreOpen, sizes and refreshes
// its grid, shows either the confirm or the consumption button, keeps its
// selection itself and refreshes the cells it changed.
#pragma once

#include <optional>

#include "prepare_require/Base/UIFrame/ViewArgs.h"

namespace layer {

class ElfSelMode {
public:
    virtual ~ElfSelMode() = default;

    // The mode value (ElfSelDialog::Mode), also the grid's list id; none in the base.
    std::optional<int> mode;

    // Each showing, after the grid was reset: the handler itself and the
    // opener's further arguments (none on a reopen by the chain).
    virtual void OnShowView(ElfSelMode& /*handler*/, const ViewArgs& /*extra*/) {}
    virtual void OnUpdateView(double /*dt*/) {}
    virtual void OnHideView(const ViewArgs& /*args*/) {}
    virtual void OnPreOpen() {}
    virtual void OnAftOpen() {}
    virtual void OnPreClose() {}
    virtual void OnAftClose() {}
    virtual void OnLoseFocus() {}
    virtual void OnRegainFocus() {}
    // Nothing: the picker counts itself on the camera-drag block count;
    // any answer leaves the count alone.
    virtual std::optional<bool> CameraMoveFlag(bool /*add*/) { return std::nullopt; }
    virtual void OnBgClick();
    // Nothing: the picker's own dimmer; any answer: no dimmer at all.
    virtual std::optional<bool> BgSettings(bool /*isOpen*/) { return std::nullopt; }
    // Entries of ElfList, counted from 1.
    virtual void OnElfSelect(int /*SelIdx*/) {}
    virtual void OnElfUnSelect(int /*unSelIdx*/) {}
    virtual void OnCloseBtn();
    virtual void OnConfirmBtn();

protected:
    // A close request for the picker through the UI manager.
    static void ClosePicker();
};

}  // namespace layer
