/*
 * Lets a list cell hide and show by scale alone: Start hides it and schedules PopIn, which opens
 * it with its opening animation.
 */
#include "prepare_require/Base/UIFrame/UIItem.h"

#include "prepare_require/ModuleLoader.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer {

void UIItem::Start() {
    // Read before CloseView scales the cell to zero, or the cell would later open at zero size.
    if (transform) oriScale = transform->localScale;
    CloseView();
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->AddScheduleOnce(ScheduleUtil::Callback::Bind<&UIItem::PopIn>(this), activeDelay);
}

void UIItem::PopIn() { OpenView(std::nullopt, nullptr); }

void UIItem::OpenViewOwn(const std::optional<std::string>&, Tavu::Transform*, const ViewArgs& args) {
    OpenCloseManner(true, {});
    ViewState = Show;
    OnShowView(args);
    PlayViewAni(true);
}

void UIItem::CloseViewOwn(const ViewArgs&) {
    OpenCloseManner(false, {});
    ViewState = Hide;
    // No closing animation plays here, so the cell is at rest at once.
    AniState = Normal;
}

void UIItem::OpenCloseMannerOwn(bool isOpen, const MannerArgs&) {
    if (transform) transform->localScale = isOpen ? oriScale : Tavu::Vector3{0, 0, 0};
}

void UIItem::ScrollCellIndex(int index0, int listId) {
    // The list's index 0 becomes idx 1; both fields are set before the hook reads them.
    idx = index0 + 1;
    id = listId;
    OnScrollCellIndex();
}

LAYER_MODULE("prepare_require/Base/UIFrame/UIItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
