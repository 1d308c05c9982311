// The lucky-draw window: one chest per draw activity with its price panel,
// arrows between chests, and the reveal of a draw's results one tap at a
// time, ending in the settlement dialog.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "host/Tavu/UI/CanvasGroup.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIWindow.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace Veltara {
class G2C_LuckDraw;
}

namespace layer {

class DrawActivityView;
class DrawBox;
class DrawCallShowItem;

class DrawMainView : public UIWindow {
    LAYER_CLASS(DrawMainView)
public:
    static inline DrawMainView* Ins = nullptr;
    enum class state { None = 0, Normal = 1, Call = 2 };
    enum class aniDir { None = 0, Left = 1, Right = 2 };
    static constexpr double kBoxLeaveWait = 0.5;  // until the new chest comes
    static constexpr double kBoxComeWait = 0.7;   // until its panel shows
    static constexpr double kArrowSoundDelay = 0.25;
    static constexpr std::string_view kArrowSound = "sounds/sfx_ui_se_hide_nomal01.wav";

    Tavu::Ref<Tavu::UIEventListener> backBtn, bgClicker, btn_preBox, btn_nextBox;
    Tavu::Ref<Tavu::GameObject> coinCom, tran_goldenKeyWidget;
    Tavu::Ref<Tavu::UI::CanvasGroup> activityViews;
    Tavu::Ref<Tavu::Transform> tran_boxPa;
    double callAppearTimeOffeset = 0.5;

    Tavu::Ref<Tavu::GameObject> box;  // the chest in front
    std::map<std::int32_t, Tavu::Ref<Tavu::GameObject>> activityViewDic;
    std::vector<std::int32_t> activityIdArr;
    int curActivityIndex = 0;
    state mode = state::None;
    std::int32_t luckDrawType = 0;
    std::vector<std::int32_t> unlockItemsData;
    std::vector<std::int32_t> unlockItems;
    std::vector<ItemIdNumStruct> itemsArr;
    int curItemShowIdx = 0;
    Tavu::Ref<Tavu::GameObject> effectObj;
    Tavu::Ref<Tavu::GameObject> drawCallItem;  // the result card on screen

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnPreOpen() override;
    void OnAftClose() override;
    void OnDestroy() override;

    void SetActivityIdx(int position, aniDir dir);
    void SetMode(state next);
    void OnLuckDrawCallback(const Veltara::G2C_LuckDraw& msg);
    void CallItemShow();
    void OnBgClick();

    [[nodiscard]] DrawBox* Box() const;
    [[nodiscard]] DrawActivityView* Panel(std::int32_t activityId) const;
    [[nodiscard]] DrawCallShowItem* Card() const;
    [[nodiscard]] std::int32_t CurActivityId() const;

private:
    void OnPreBox();
    void OnNextBox();
    void OnBack();
    void PlayArrowSound();
    void DestroyLeavingBox();
    void BringComingBox();
    void ShowPanel();
    void ShowArrows();
    void PanelTouch(bool shown);
    // Removes the card on screen and hides its effect.
    void DropCard();

    std::vector<Tavu::Ref<Tavu::GameObject>> leaving_;
    aniDir coming_ = aniDir::None;
    bool panelPending_ = false;  // the panel's show waits for the reveal's end
};

}  // namespace layer
