// The refining panel of the alchemy window: material pages, the material
// list, six slots, the formula count and what the mix makes. The state is
// the controller's; the panel shows it, passes taps on and plays a research
// result. Its listeners stand from Awake to OnDestroy, also while hidden.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host/Tavu/Animator.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace layer {

class SelectedItem;
class ToggleGroup;

class MetallurgyModeRefining : public Object {
    LAYER_CLASS(MetallurgyModeRefining)
public:
    static constexpr std::string_view kFlightState = "feidaoguozili";
    static constexpr std::string_view kResetState = "reset_selected";
    static constexpr double kFlightLead = 0.1;

    ToggleGroup* script_page_togglegroup = nullptr;
    Tavu::Ref<Tavu::UI::UIText> text_have, text_total;
    Tavu::Ref<Tavu::Transform> group_selected;
    Tavu::Ref<Tavu::ScrollList> listview;
    Tavu::Ref<Tavu::GameObject> rt_invalid, rt_already, rt_new;
    Tavu::Ref<Tavu::UI::UIImage> img_invalid, img_icon;
    Tavu::Ref<Tavu::UI::UIText> text_name, text_new_rate, text_new_cost;
    Tavu::Ref<Tavu::Animator> anmt_selected;
    Tavu::Ref<Tavu::Transform> rt_position;
    std::string PathEmpty, PathNot;
    std::vector<Tavu::BoundRef<SelectedItem>> slots;
    double RefiningLength = 0;
    bool IsStart = false;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Switch(int page);
    void RefreshFormulaCount();
    void RefreshMaterial(int position);
    void RefreshSelected(int slot);
    void RefreshRefining();
    void Refresh();
    // The research reply as the controller hands it on (trigger 148).
    void AlchemyRefiningResult(std::int32_t formulaId, std::int64_t refiningUid, std::optional<std::int64_t> previousUid);

    // Results whose flight still runs, oldest first.
    struct Result {
        std::int32_t formulaId;
        std::int64_t refiningUid;
        std::optional<std::int64_t> previousUid;
    };
    [[nodiscard]] const std::deque<Result>& PendingResults() const { return pending_; }

private:
    void OnMaterialRefresh(const Values& args);
    void OnSelectedRefresh(const Values& args);
    void OnRefiningChange(const Values&);
    void OnResetRefining(const Values&);
    void OnRefiningResult(const Values& args);
    void FlightEnded();
    void Listen(bool add);
    std::deque<Result> pending_;
};

}  // namespace layer
