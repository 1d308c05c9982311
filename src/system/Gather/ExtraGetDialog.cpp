/*
 * Steps a reward reveal through a counter that taps on the background advance. OnShowView stores
 * the item, title and close action, and OnPreOpen draws them and resets the counter. The tap that
 * starts the animation also schedules ToSkip, which moves the counter on once the animation has
 * run its length, so the following tap closes. The stored action runs from OnAftClose, after the
 * dialog has gone.
 */
#include "system/Gather/ExtraGetDialog.h"

#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
// Scheduling and removal both build the callback here, so the removal names the same method and
// instance as the add.
ScheduleUtil::Callback SkipOf(ExtraGetDialog* d) { return ScheduleUtil::Callback::Bind<&ExtraGetDialog::ToSkip>(d); }
}  // namespace

void ExtraGetDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("title", title);
    b.Element("icon", icon);
    b.Element("numLabel", numLabel);
    b.Element("ani", ani);
    b.Value("aniName", aniName);
}

void ExtraGetDialog::OnShowView(const ViewArgs& args) {
    // Without these args the dialog keeps the item, title and action it already holds.
    if (const GatherExtraGetArgs* a = args.As<GatherExtraGetArgs>()) {
        extraGetItem = a->item;
        titleName = a->title;
        closeAction = a->closeAction;
    }
}

void ExtraGetDialog::OnPreOpen() {
    step = none;
    if (titleName) set_text(title.get(), *titleName);
    if (const cfg_gen::item_row* row = _cfg.get_item(extraGetItem.itemId)) {
        set_image_add_png(icon.get(), row->icon());
    } else if (icon && icon->gameObject()) {
        icon->gameObject()->SetActive(false);
    }
    set_text(numLabel.get(), IntegerText(extraGetItem.num));
    // The reveal's first frame is held until the first tap.
    Tavu::QZ::PlayAnimation(ani.get(), aniName, 0, 0.0);
    Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kOpenSound));
}

void ExtraGetDialog::OnBgClick() {
    ++step;
    // The counter is raised before the choice: from 0 the first tap lands on playAni, and once
    // ToSkip has set 2 the next lands on close. Taps beyond 3 do nothing.
    switch (step) {
        case playAni: {
            const double length = Tavu::QZ::PlayAnimation(ani.get(), aniName, 0);
            Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kRevealSound));
            if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->AddScheduleOnce(SkipOf(this), length);
            break;
        }
        case skipAni: Tavu::QZ::PlayAnimation(ani.get(), aniName, 1); break;
        case close:
            if (UIManager::Ins) UIManager::Ins->CloseDialog<ExtraGetDialog>();
            break;
        default: break;
    }
}

void ExtraGetDialog::OnAftClose() {
    // The action leaves the member before it runs, so a nested or repeated close finds none to run
    // again.
    std::function<void()> action = std::move(closeAction);
    closeAction = nullptr;
    if (action) action();
}

// The reveal's one-shot goes with the instance: a dialog closed during the
// reveal is not touched later, and a later opening never sees it.
void ExtraGetDialog::OnDestroy() {
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleDelay(SkipOf(this));
    ChainDialog::OnDestroy();
}

LAYER_REGISTER_CLASS(ExtraGetDialog);

LAYER_MODULE("system/Gather/ExtraGetDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
