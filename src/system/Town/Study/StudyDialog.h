// The study screen of the town's school: a short story plays on its story
// view while the offered questions are listed with the questions left. The
// player asks, buys one more question for crystals, and rerolls the offer
// once its waiting time is over (only while enough formulas are unmastered).
// Opened by the town controller on the study data; a plain dialog.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"

namespace Veltara {
class G2C_Study;
class G2C_StudyRefresh;
class G2C_StudyBuyCount;
}  // namespace Veltara

namespace layer {

class StoryBase;
class StudyItem;

class StudyDialog : public UIDialog {
    LAYER_CLASS(StudyDialog)
public:
    static inline StudyDialog* Ins = nullptr;
    static constexpr const char* kStorySign = "study";
    static constexpr const char* kTip = "剩余请教次数:";

    Tavu::BoundRef<StoryBase> story;
    Tavu::Ref<Tavu::UIEventListener> btn_back, btn_refresh, btn_add;
    Tavu::Ref<Tavu::GameObject> group_formulas, rt_refreshed;
    Tavu::Ref<Tavu::UI::UIText> text_refreshed, text_tip;
    // The question slots, in child order.
    std::vector<Tavu::BoundRef<StudyItem>> formulaItems;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnShowView(const ViewArgs& args) override;
    void Start() override;
    void OnAftOpen() override;
    void OnDestroy() override;

    // Once a second while the reroll waits.
    void OnUpdate(double dt);
    // Every frame: a story row's wait.
    void OnUpdateStory(double dt);

    void Refresh();
    void RefreshBtn();
    void RefreshTime();

    void StudyCB(const Veltara::G2C_Study& msg);
    void StudyRefreshCB(const Veltara::G2C_StudyRefresh& msg);
    void StudyBuyCountCB(const Veltara::G2C_StudyBuyCount& msg);

    // The change block and the study record of a reply the screen did not
    // take (it had closed): nothing of the screen, no popup.
    static void StudyLate(const Veltara::G2C_Study& msg);
    static void StudyRefreshLate(const Veltara::G2C_StudyRefresh& msg);
    static void StudyBuyCountLate(const Veltara::G2C_StudyBuyCount& msg);

private:
    void Handlers(bool add);
    void Countdown(bool on);
    void OnBack();
    void OnRefresh();
    void OnAdd();
    bool countdown_ = false;
};

}  // namespace layer
