/*
 * Runs a view's life: joining the frame schedule, opening, closing and cleaning up, plus helpers
 * that compare scene objects and find or make a class's single instance. OpenView, CloseView and
 * OpenCloseManner first look for an operation replaced for the class and otherwise run the Own
 * variant. The Own variants of opening and closing call OpenCloseManner through that same lookup,
 * so a replacement of that step alone still applies. ViewState goes from Empty to Show on opening,
 * to Hide on closing and back to Empty in OnDestroy.
 */
#include "prepare_require/Base/UIFrame/BaseView.h"

#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer {

bool SameObject(const Tavu::Ref<Tavu::GameObject>& a, const Tavu::Ref<Tavu::GameObject>& b) {
    const auto& wa = a.owner();
    const auto& wb = b.owner();
    std::weak_ptr<Tavu::GameObject> none;
    // Ownership order still tells objects apart after they expire, which lock() could not. A
    // handle that never had an owner is equivalent to the default weak_ptr, and it matches
    // nothing, not even another empty handle.
    bool aEmpty = !wa.owner_before(none) && !none.owner_before(wa);
    if (aEmpty) return false;
    return !wa.owner_before(wb) && !wb.owner_before(wa);
}

Object* InsOfClass(std::string_view className) {
    const ClassRegistry::Entry* e = ClassRegistry::Find(className);
    return e && e->getIns ? e->getIns() : nullptr;
}

Object* CreateInsOfClass(std::string_view className) {
    const ClassRegistry::Entry* e = ClassRegistry::Find(className);
    if (!e || !e->getIns || !e->setIns || !e->create) return nullptr;
    if (Object* ins = e->getIns()) return ins;
    auto made = e->create();
    Object* raw = made.get();
    // raw was read before this move empties made. InsOwner takes the object over, and the Ins slot
    // is given only the plain pointer.
    InsOwner::Adopt(std::move(made));
    // A constructor may have made itself Ins already.
    if (e->getIns() != raw) e->setIns(raw);
    return raw;
}

void BaseView::Awake() {
    // A window or dialog keeps its layer object across openings: one opened
    // again while its earlier instance still closes must not get a second
    // per-frame call.
    ScheduleUtil* schedule = ScheduleUtil::Default();
    if (!schedule) {
        LogError("the frame schedule is not loaded; no per-frame hook for", ClassName());
        return;
    }
    auto cb = OwnsViewUpdate() ? ScheduleUtil::Callback::Bind<&BaseView::OnViewUpdate>(this)
                               : ScheduleUtil::Callback::Bind<&BaseView::IdleViewUpdate>(this);
    schedule->RemoveScheduleDelay(cb);
    schedule->AddSchedule(cb, 0, 0, 0);
}

void BaseView::OnDestroy() {
    // Removal goes by target, so it need not know which of the two callbacks Awake bound.
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleByTargetDelay(this);
    ViewState = Empty;
    EndRequests();
}

void BaseView::EndRequests() { MessageMgr::ScreenClosed(this); }

void BaseView::OpenView(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) {
    if (ViewOps* ops = ReplacedOps(); ops && ops->OpenView) {
        auto fn = ops->OpenView;  // a replacement may restore the original while it runs
        fn(*this, path, parent, args);
    } else {
        OpenViewOwn(path, parent, args);
    }
}

void BaseView::CloseView(const ViewArgs& args) {
    if (ViewOps* ops = ReplacedOps(); ops && ops->CloseView) {
        auto fn = ops->CloseView;
        fn(*this, args);
    } else {
        CloseViewOwn(args);
    }
}

void BaseView::OpenCloseManner(bool isOpen, const MannerArgs& manner) {
    if (ViewOps* ops = ReplacedOps(); ops && ops->OpenCloseManner) {
        auto fn = ops->OpenCloseManner;
        fn(*this, isOpen, manner);
    } else {
        OpenCloseMannerOwn(isOpen, manner);
    }
}

void BaseView::OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) {
    OpenCloseManner(true, MannerArgs{path, parent, {}});
    ViewState = Show;
    OnShowView(args);
}

void BaseView::CloseViewOwn(const ViewArgs& args) {
    EndRequests();
    OnHideView(args);
    // Set before the instance is destroyed, so that the Empty from OnDestroy comes last. Until
    // then the base CanViewOpen, which wants Empty, stays false.
    ViewState = Hide;
    OpenCloseManner(false, MannerArgs{std::nullopt, nullptr, sceneObject});
}

void BaseView::OpenCloseMannerOwn(bool isOpen, const MannerArgs& manner) {
    if (isOpen) {
        // Only an absent path is caught here; an empty string is passed on to the prefab call.
        if (!manner.path) {
            LogError("view path == nil");
            return;
        }
        Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(*manner.path, manner.parent);
    } else {
        Tavu::QZ::Destroy(manner.object);
    }
}

void BaseView::OnViewUpdate(double dt) { OnUpdateView(dt); }

LAYER_MODULE("prepare_require/Base/UIFrame/BaseView", &ModuleLoader::NoStep, &ViewHooks::Clear);

}  // namespace layer
