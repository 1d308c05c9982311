// A cell of a handbook list page: the unlocked face (number, name, picture,
// new mark, frame button that opens the detail) or the locked face (number,
// picture, lock button that shakes), tilted by its position.
#pragma once

#include "host/Tavu/Animator.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class HandbookItem : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(HandbookItem)
public:
    static constexpr std::string_view kLockState = "lock_huangdong";

    Tavu::Ref<Tavu::GameObject> node_normal;
    Tavu::Ref<Tavu::UI::UIText> text_id_n;
    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::UI::UIImage> image_item_n;
    Tavu::Ref<Tavu::GameObject> newMark;  // outlet "new"
    Tavu::Ref<Tavu::UIEventListener> btn_frame;
    Tavu::Ref<Tavu::UIEventListener> btn_lock;
    Tavu::Ref<Tavu::UI::UIText> text_id_l;
    Tavu::Ref<Tavu::UI::UIImage> image_item_l;
    Tavu::Ref<Tavu::Animator> ani_lock;
    Tavu::Ref<Tavu::GameObject> rt_perfect;
    int idx = 0;  // entry number
    int id = 0;   // handbook type
    bool isNew = false;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnEnable() override;
    void ScrollCellIndex(int index0, int listId) override;
    void InitCommon(std::int32_t num, const std::string& picture, const std::string& name, bool unlocked, bool isNewMark);

    void OnBtnFrame();
    void OnBtnLock();
};

}  // namespace layer
