// The cultivation mode of the elf picker: the elf that tends one pot. It
// lists the elves of the pot's land (idle before busy, each by its unrounded
// cultivation value there, larger first), starts with the pot's own elf
// chosen, shows the choice in the focused pot and asks the server to put the
// chosen elf in, swap it or take the elf out. The scene stays focused on the
// pot while the picker is open. CultureCourtElfCardHandler draws its cards
// (list id 1).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"
#include "system/ComWidget/BaseElfCardHandler.h"
#include "system/CommonView/ElfSelMode.h"

namespace layer {

class CultivatePot;
class ElfInfo;

class CultivateElfSelHandler : public Object, public ElfSelMode {
    LAYER_CLASS(CultivateElfSelHandler)
public:
    CultivateElfSelHandler();
    ~CultivateElfSelHandler() override;
    CultivateElfSelHandler(const CultivateElfSelHandler&) = delete;
    CultivateElfSelHandler& operator=(const CultivateElfSelHandler&) = delete;

    // The shown picker's handler when it runs in this mode; else null.
    [[nodiscard]] static CultivateElfSelHandler* Current();

    // The pot whose elf is chosen; null once its scene object has gone.
    [[nodiscard]] CultivatePot* Pot() const;
    // The land the pot grows on (its row's sort); none without a pot row.
    [[nodiscard]] std::optional<std::int64_t> PotLand() const;
    // Whether an elf is the one now in the pot.
    [[nodiscard]] bool IsPotElf(const ElfInfo* elf) const;

    // Entries of the picker's ElfList, from 1.
    std::optional<int> curElfIdxInPot;
    std::optional<int> selectedElfIdx;

    void OnShowView(ElfSelMode& handler, const ViewArgs& extra) override;
    void OnPreOpen() override;
    void OnAftOpen() override;
    void OnPreClose() override;
    void OnAftClose() override;
    std::optional<bool> BgSettings(bool isOpen) override;
    void OnElfSelect(int SelIdx) override;
    void OnElfUnSelect(int unSelIdx) override;
    void OnConfirmBtn() override;
    void RefreshElfFocusShow(std::optional<int> elfIdx);
    void OnElfSelectOk(const Values& args);

private:
    void SetConfirm(bool enabled);
    void Listen(bool on);
    Tavu::Ref<Tavu::GameObject> pot_;
    // The groove, kept apart from the pot so the scene can still leave its
    // focus when the pot has gone.
    std::optional<std::int32_t> page_, index_;
    bool listening_ = false;
};

class CultureCourtElfCardHandler : public BaseElfCardHandler {
public:
    using BaseElfCardHandler::BaseElfCardHandler;
    static std::shared_ptr<BaseElfCardHandler> Make(BaseElfCardItem* card, const layer::ElfInfo* elf);

    void OnScrollCellIndex() override;
    // Not idle, and not the pot's own elf.
    bool ElfWorkInOtherPlace() override;
};

}  // namespace layer
