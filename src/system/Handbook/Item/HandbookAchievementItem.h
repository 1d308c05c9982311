// A cell of the achievements page: the achievement's faces (doing or done),
// icon, title, condition, explanation, progress, and the bonus button that
// claims a reached goal or previews the reward of one not reached yet.
#pragma once

#include <string>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class AchievementInfo;

class HandbookAchievementItem : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(HandbookAchievementItem)
public:
    static constexpr std::string_view kPreviewTitle = "奖励预览";

    Tavu::Ref<Tavu::GameObject> node_doing, doing, node_done, done;
    Tavu::Ref<Tavu::UI::UIImage> image, img_fx;
    Tavu::Ref<Tavu::UI::UIText> text_title, text_condition, text_explain, text_progress;
    Tavu::Ref<Tavu::UI::UIProgress> progress;
    Tavu::Ref<Tavu::UIEventListener> btn_bonus;
    Tavu::Ref<Tavu::UI::UIImage> img_bonus;
    Tavu::Ref<Tavu::GameObject> t_fix, canget;
    std::string nomralBonus;  // prefab pictures, spelled as the prefab binds them
    std::string awardBonus;
    int idx = 0;
    int id = 0;
    bool isAward = false;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void ScrollCellIndex(int index0, int listId) override;

    void OnBtnBonus();
    void Award();
    void ShowAward();

private:
    // The achievement id shown, kept so a tap looks its record up again.
    std::int32_t achievementId_ = 0;
};

}  // namespace layer
