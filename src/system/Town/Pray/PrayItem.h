// One reward slot of the prayer dialog: a stage of the month, its first day,
// its reward and whether it is passed, current (today's prayer counts toward
// it) or still ahead.
#pragma once

#include <cstdint>

#include "config_tables/cfg.h"
#include "host/Tavu/Animator.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class PrayItem : public Object {
    LAYER_CLASS(PrayItem)
public:
    static constexpr std::string_view kFlashState = "dianliang";

    Tavu::Ref<Tavu::UI::UIImage> img_bg;
    Tavu::Ref<Tavu::UI::UIImage> img_light;
    Tavu::Ref<Tavu::UI::UIText> text_day;
    Tavu::Ref<Tavu::UI::UIImage> img_item;
    Tavu::Ref<Tavu::UI::UIText> text_num;
    Tavu::Ref<Tavu::Animator> ani_flash;
    Tavu::Ref<Tavu::UIEventListener> btn_item;

    int idx = 0;  // from 1, among the month's prayer rows
    const cfg_gen::item_row* itemCfg = nullptr;
    std::int64_t num = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Init(int index);
    void Refresh();

private:
    void OnItemClick();
};

}  // namespace layer
