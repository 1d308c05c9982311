// The town's monthly prayer: the month's stages as reward slots on a lower
// half circle, the prayer days as a filled arc with a riding star, and the
// pray button with its price until today's prayer. The town controller opens
// it when the prayer data arrives; not a chain dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/Tavu/Animator.h"
#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "config_tables/cfg.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"

namespace Veltara {
class G2C_Pray;
}

namespace layer {

class PrayItem;

class PrayDialog : public UIDialog {
    LAYER_CLASS(PrayDialog)
public:
    static inline PrayDialog* Ins = nullptr;
    static constexpr std::string_view kLightState = "qidao1";
    static constexpr double kFillSeconds = 0.2;

    Tavu::Ref<Tavu::UIEventListener> btn_back;
    Tavu::Ref<Tavu::UIEventListener> btn_pray;
    Tavu::Ref<Tavu::UIEventListener> btn_help;
    Tavu::Ref<Tavu::GameObject> node_pray;
    Tavu::Ref<Tavu::UI::UIText> text_cost;
    Tavu::Ref<Tavu::Transform> group_items;
    Tavu::Ref<Tavu::UI::UIImage> img_progress;
    Tavu::Ref<Tavu::UI::UIText> text_progress;
    Tavu::Ref<Tavu::UI::UIImage> img_star;
    Tavu::Ref<Tavu::Animator> ani_light;
    double ItemRadius = 0;
    double StarRadius = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Refresh();
    void PrayCB(const Veltara::G2C_Pray& msg);
    // A prayer reply after the dialog has gone: the change block and the record.
    static void PrayLate(const Veltara::G2C_Pray& msg);

    // The fill of the month's arc: (stage + days into it / its length) / rows,
    // the stage searched among the first `slots` rows; 0 for a month without
    // rows (never a division by zero) or days outside every stage.
    [[nodiscard]] static double FillOf(const std::vector<const cfg_gen::pray_row*>& rows, std::int64_t days,
                                       std::size_t slots);
    // Puts the star on the arc for fill f and tints it.
    void SetStar(double f);

private:
    void OnPray();
    std::vector<PrayItem*> items_;
    std::vector<Tavu::Ref<Tavu::GameObject>> itemObjects_;
    Tavu::Tween::Ptr fillTween_;
};

}  // namespace layer
