// A chapter of the journal's main line: a header that expands the chapter
// in place, growing the cell by its cards' heights and the layout's padding
// and spacing over 0.2 s. One chapter is expanded at most.
#pragma once

#include <optional>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/LayoutGroup.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace layer {

class HandaccountMainItem : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(HandaccountMainItem)
public:
    static constexpr double kSeconds = 0.2;
    static constexpr Tavu::Color kExpandedColor{1, 0.9529412, 0.8627451, 1};
    static constexpr Tavu::Color kCollapsedColor{0.572549, 0.4117647, 0.4431373, 1};

    Tavu::Ref<Tavu::UIEventListener> btn_show;
    Tavu::Ref<Tavu::UI::UIText> text_title;
    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::Transform> rt_base;  // the cell itself
    Tavu::Ref<Tavu::Transform> rt_content;
    Tavu::Ref<Tavu::UI::VerticalLayoutGroup> lot_content;
    // The height added while expanded.
    std::optional<double> ToHeight;
    int idx = 0;
    int id = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ScrollCellIndex(int index0, int listId) override;

    // Collapses unless this is the chapter being expanded.
    void CloseDetail(const Values& args);
    void ShowDetail(bool show, double duration = kSeconds);
    [[nodiscard]] bool Expanded() const { return selected_; }
    [[nodiscard]] int CardCount() const;

private:
    void OnClickHeader();
    void SetHeight(double height);
    void DestroyCards();
    [[nodiscard]] Tavu::ScrollList* List() const;

    bool selected_ = false;
    std::optional<double> restHeight_;
    int shownChapter_ = 0;
    Tavu::Tween::Ptr resize_;
};

}  // namespace layer
