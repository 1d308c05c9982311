// The achievements page of the handbook: the visible achievements as built
// by the controller, the completed count over every achievement row. Each
// enable and each claim answer returns the list to its top.
#pragma once

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace layer {

class HandbookAchievementPanel : public Object {
    LAYER_CLASS(HandbookAchievementPanel)
public:
    Tavu::Ref<Tavu::ScrollList> scrollview;
    Tavu::Ref<Tavu::Scrollbar> scrollbar;
    Tavu::Ref<Tavu::UI::UIText> text_curCol;
    Tavu::Ref<Tavu::UI::UIText> text_totalCol;
    int TotalCount = 0;
    int Count = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    void OnAchievementRefresh(const Values& args);
};

}  // namespace layer
