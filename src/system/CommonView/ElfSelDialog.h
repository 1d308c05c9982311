// The shared elf picker: a grid of elf cards with a confirm button, a
// consumption button and a close button, always shown inside the wooden
// frame. What depends on the work at hand is done by the mode handler the
// opener passes; the picker forwards its hooks and presses to it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "system/CommonView/ElfSelMode.h"

namespace layer {

class ConsumptionButton;
class ElfInfo;

class ElfSelDialog : public ChainDialog, public FramedDialog {
    LAYER_CLASS(ElfSelDialog)
public:
    static inline ElfSelDialog* Ins = nullptr;

    // The work the elves are picked for; also the grid's list id.
    enum Mode { CultureCourt = 1, Gather = 2, Metallurgy = 3 };

    // UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>(),
    //     ViewArgs::Of(ElfSelDialog::Args{handler, extra}))
    struct Args {
        std::shared_ptr<ElfSelMode> handler;
        ViewArgs extra;  // the mode's own: the pot, the area, or none
    };

    Tavu::Ref<Tavu::Scrollbar> bar;
    Tavu::Ref<Tavu::ScrollList> loopGrid;
    Tavu::Ref<Tavu::UIEventListener> confirmBtn;
    Tavu::Ref<Tavu::GameObject> ConsumptionBtn;
    Tavu::Ref<Tavu::UIEventListener> closBtn;

    // Stays until an opening brings another.
    std::shared_ptr<ElfSelMode> ModeHandler;
    // The elves shown, by key, in display order (card i shows entry i, from
    // 1); emptied at every showing and filled by the mode.
    std::vector<std::uint32_t> ElfList;

    // The consumption button's layer object while the layout exists.
    [[nodiscard]] ConsumptionButton* ConsumptionBtnScriptObj() const;
    // Entry idx of ElfList (from 1); null past its end or once the elf has gone.
    [[nodiscard]] ElfInfo* ElfAt(int idx) const;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnUpdateView(double dt) override;
    void OnHideView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnAftOpen() override;
    void OnPreClose() override;
    void OnAftClose() override;
    void OnLoseFocus() override;
    void OnRegainFocus() override;
    void CameraMoveFlag(bool add) override;
    void OnBgClick() override;
    [[nodiscard]] BgSettingsInfo BgSettingsOwn(bool isOpen) override;
    void OnElfSelect(int SelIdx);
    void OnElfUnSelect(int unSelIdx);
    void OnCloseBtn();
    void OnConfirmBtn();

private:
    // Runs the hook on the current handler, held for the call: a hook that
    // brings another handler does not pull its own object away.
    template <typename Fn>
    void Forward(Fn&& fn) {
        std::shared_ptr<ElfSelMode> handler = ModeHandler;
        if (handler) fn(*handler);
    }
    void TieGridAndBar();
};

}  // namespace layer
