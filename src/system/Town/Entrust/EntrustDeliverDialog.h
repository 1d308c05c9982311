// The delivery dialog of one entrust card: the requested item with its stars,
// the NPC's request, the held and needed counts, the reward tiles, and refuse,
// item sources and deliver. After the accomplish reply the tiles light up;
// taps on the dimmer then bounce them, fly them to the bag and close.
// The card opens it with its slot number (from 1), which it keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/Tavu/UI/NumConWidget2.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "prepare_require/Value.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"

namespace layer {

namespace Enum::EntrustDeliverDialog {
// Before delivery, and after the accomplish reply.
enum ViewState { normal = 1, awardShow = 2 };
}  // namespace Enum::EntrustDeliverDialog

class AwardShowWidget;

class EntrustDeliverDialog : public ChainDialog {
    LAYER_CLASS(EntrustDeliverDialog)
public:
    static inline EntrustDeliverDialog* Ins = nullptr;
    // UIManager::Ins->OpenDialog<EntrustDeliverDialog>(ViewArgs::Of(EntrustDeliverDialog::Args{slot}))
    using Args = std::int32_t;
    static constexpr std::string_view kBonusClip = "task_bonus";
    static constexpr std::string_view kEntryClip = "task_entry";
    static constexpr std::string_view kGlowPrefab = "fx1/prefab1/wuping_glow";

    using DeliverState = Enum::EntrustDeliverDialog::ViewState;
    using Step = ItemDisplayShelfDialog::Step;

    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::UI::UIText> taskName;
    Tavu::Ref<Tavu::UI::UIText> NpcName;
    Tavu::Ref<Tavu::UI::UIText> taskIntroduce;
    Tavu::Ref<Tavu::UI::UIText> text_tip;
    Tavu::Ref<Tavu::UI::UIImage> taskIcon;
    Tavu::Ref<Tavu::UI::UIImage> npcPic;
    Tavu::Ref<Tavu::UI::UIText> starflag;
    Tavu::Ref<Tavu::NumConWidget2> taskCon;
    Tavu::Ref<Tavu::UIEventListener> RefuseBtn;
    Tavu::Ref<Tavu::UIEventListener> GetwayBtn;
    Tavu::Ref<Tavu::UIEventListener> deliveryBtn;
    Tavu::Ref<Tavu::Transform> awardPa;
    Tavu::Ref<Tavu::Transform> packageTran;
    double HARVEST_FLY_TIME = 0.6;

    DeliverState viewState = Enum::EntrustDeliverDialog::normal;
    Step step = Step::none;
    // The slot shown, from 1; kept when a reopen passes none.
    std::int32_t idx = 0;
    // The reward tiles of this opening, in child order (held as objects: the
    // tile's widget is read from its live object at each use).
    std::vector<Tavu::Ref<Tavu::GameObject>> awardWidgetArr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void OnAftClose() override;
    void PlayViewAni(bool isOpen, std::string_view clip = {}, Tavu::ClipArg arg = nullptr) override;
    void OnBgClick() override;
    void SetStep(Step next);
    void OnRefuseBtn();
    void OnDeliveryBtn();
    // OnEntrustAccomplish: its argument opens the experience display, if any.
    void OnEntrustAccomplish(const Values& args);

private:
    void ToFly() { SetStep(Step::itemFly); }
    void ToFlyOver() { SetStep(Step::flyOver); }
    void DropSchedules();
    void Close();
    [[nodiscard]] AwardShowWidget* Tile(std::size_t i) const;
    // The tiles filled at this opening: the first filled_ of awardWidgetArr.
    std::size_t filled_ = 0;
    // The entrust the player is shown: deliver and refuse act only while the
    // slot still holds it and no reward is showing.
    struct Shown {
        std::int32_t cfgId = 0;
        std::int32_t npcIndex = 0;
        std::int64_t refreshTime = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::optional<Shown> shown_;
    [[nodiscard]] static std::optional<Shown> InSlot(std::int32_t slot, std::string_view who);
    [[nodiscard]] bool ShowsSlot(std::string_view who) const;
};

}  // namespace layer
