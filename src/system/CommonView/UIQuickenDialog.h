// The speed-up dialog: one row per speed-up item with the player's stock and
// a count selector, the time left and what the chosen items take off. It
// refuses more items once the chosen time covers what is left and hands the
// chosen counts to the caller on confirm; the caller closes it on its reply.
// Opened through the UI manager; allied with no dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace layer {

class TimerWidget;
class VariableItem;

class UIQuickenDialog : public ChainDialog {
    LAYER_CLASS(UIQuickenDialog)
public:
    static inline UIQuickenDialog* Ins = nullptr;

    // One speed-up item: minutes one use takes off, and the count chosen.
    struct Quicken {
        std::int32_t ItemID = 0;
        double AddTime = 0;
        std::int64_t UseCount = 0;
    };
    // Every entry, those at 0 included.
    using ConfirmCallback = std::function<void(const std::vector<Quicken>&)>;

    // UIManager::Ins->OpenDialog<UIQuickenDialog>(ViewArgs::Of(UIQuickenDialog::Args{start, over, confirm}))
    // with the work's start and end in server seconds.
    struct Args {
        std::int64_t StartTime = 0;
        std::int64_t OverTime = 0;
        ConfirmCallback OnConfirm;
    };

    static constexpr double kRefreshSeconds = 0.5;

    Tavu::Ref<Tavu::UIEventListener> btn_back;
    Tavu::Ref<Tavu::UIEventListener> btn_confirm;
    Tavu::Ref<Tavu::Transform> group_items;
    Tavu::Ref<Tavu::GameObject> envoy_progress;

    // Kept across openings: a reopen by the chain shows the same work.
    std::int64_t StartTime = 0;
    std::int64_t OverTime = 0;
    ConfirmCallback OnConfirm;
    // Made afresh with each opening's instance.
    std::vector<Quicken> QuickenData;
    double ExtraTime = 0;  // seconds the chosen items take off

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnAftOpen() override;
    void OnPreClose() override;
    void OnDestroy() override;

    // The rows of the current instance, in child order.
    [[nodiscard]] std::size_t RowCount() const { return rows_.size(); }
    [[nodiscard]] VariableItem* Row(std::size_t i) const;
    [[nodiscard]] TimerWidget* Timer() const;

    // The chosen time, then the time display.
    void RefreshTime();
    void TimeShow();

private:
    void OnBack();
    void OnConfirmBtn();
    void OnRowChange(std::size_t i, std::int64_t value);
    [[nodiscard]] bool Refuse(std::int64_t step) const;
    std::vector<Tavu::Ref<Tavu::GameObject>> rows_;
};

}  // namespace layer
