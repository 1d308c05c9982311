// One elf in full: portrait, stars, level, awakening, mood, lands and four
// attributes, with the nursery's growth actions (level up by one or several
// levels for gold, awaken, evolve with a material). Opened from the nursery's
// cards and, with a busy section in place of the actions, from the elf
// picker's long press; both set ElfDetailController first.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace layer {

class ElfInfo;

class ElfDetailDialog : public ChainDialog {
    LAYER_CLASS(ElfDetailDialog)
public:
    static inline ElfDetailDialog* Ins = nullptr;
    // ElfDetailController::Context = ...; ElfDetailController::ElfInfo = elf;
    // UIManager::Ins->OpenDialog<ElfDetailDialog>()

    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::UI::UIImage> img_elf;
    Tavu::Ref<Tavu::GameObject> group_star;
    Tavu::Ref<Tavu::UI::UIText> text_level, text_max_level;
    Tavu::Ref<Tavu::UI::UIText> text_awaken;
    Tavu::Ref<Tavu::UI::UIProgress> progress_awaken;
    Tavu::Ref<Tavu::UIEventListener> btn_awaken;
    Tavu::Ref<Tavu::GameObject> fx_awaken, tran_awakenTip;
    Tavu::Ref<Tavu::UI::UIText> text_intimacy_stage, text_intimacy_value;
    Tavu::Ref<Tavu::UI::UIProgress> progress_intimacy;
    Tavu::Ref<Tavu::UI::UIImage> img_effort;
    Tavu::Ref<Tavu::UIEventListener> btn_main, btn_secondary;
    Tavu::Ref<Tavu::UI::UIImage> img_main, img_secondary;
    Tavu::Ref<Tavu::GameObject> node_main, node_secondary;
    Tavu::Ref<Tavu::UI::UIText> text_metallurgy, text_cultivate, text_gather, text_lucky;
    Tavu::Ref<Tavu::UIEventListener> btn_help;
    Tavu::Ref<Tavu::GameObject> node_levelup;
    Tavu::Ref<Tavu::UIEventListener> btn_levelup_one, btn_levelup_ten;
    Tavu::Ref<Tavu::UI::UIText> text_levelup_one, text_levelup_one_cost, text_levelup_ten, text_levelup_ten_cost;
    Tavu::Ref<Tavu::GameObject> node_busy;
    Tavu::Ref<Tavu::UI::UIText> text_busy_what, text_busy_where;
    Tavu::Ref<Tavu::GameObject> node_evolution;
    Tavu::Ref<Tavu::UIEventListener> btn_evolution;
    Tavu::Ref<Tavu::UI::UIImage> img_evolution_cost;
    Tavu::Ref<Tavu::UI::UIText> text_evolution_cost;
    Tavu::Ref<Tavu::UIEventListener> btn_close;

    std::vector<Tavu::Ref<Tavu::GameObject>> starArr;
    // True while the attributes show the main land, false while the
    // secondary button is held.
    bool main = true;

    // The gold of one level step from level l of the elf: the step's
    // gold_cost entry by rarity times the cost factor, to its ceiling; none
    // (with an error record) without an exp row or an entry for it.
    [[nodiscard]] static std::optional<std::int64_t> LevelStepCost(const ElfInfo& elf, std::int64_t level);
    // The levels of the second button: min(10, maxLvl - Level).
    [[nodiscard]] static std::int64_t MultiLevels(const ElfInfo& elf);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnEnable() override;
    void Refresh();
    void RefreshLevel(const ElfInfo& elf);
    void RefreshAwaken(const ElfInfo& elf);
    void RefreshAttribute();
    void RefreshBtnTips(const ElfInfo& elf);
    void RefreshBusyTips(const ElfInfo& elf);
    void RefreshBtnEvolution(const ElfInfo& elf);
    void RefreshBtnLevelup(const ElfInfo& elf);

    void OnLevelUpOne();
    void OnLevelUpTen();
    void OnAwaken();
    void OnEvolution();
    void OnHelp();
    void OnClose();
    void OnSecondaryDown();
    void OnSecondaryUp();

private:
    // The record to act on; null (with an error record once it has gone).
    [[nodiscard]] ElfInfo* Current(const char* action) const;
    // The summed cost of levelling up that many levels; none when a step has no cost.
    [[nodiscard]] static std::optional<std::int64_t> LevelsCost(const ElfInfo& elf, std::int64_t levels);
    void LevelUp(std::int64_t levels);
};

}  // namespace layer
