/*
 * Drives the reward shelf through its steps, from display to bounce to flight to close. OnShowView
 * collects the tiles of the layout, OnPreOpen fills them, and the first background tap starts the
 * sequence. After that each step schedules the next one through ScheduleUtil, using the bounce
 * length and then the flight time. The end callback waits for the close, or for the loss of the
 * instance, and RunEnd makes sure it runs once.
 */
#include "system/CommonView/ItemDisplayShelfDialog.h"

#include <algorithm>

#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/Tween.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "system/CommonView/AwardShowWidget.h"
#include "util/tavu/ScheduleUtil.h"

namespace layer {


void ItemDisplayShelfDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Node("content", content);
    b.Node("packageTran", packageTran);
    b.Value("HARVEST_FLY_TIME", HARVEST_FLY_TIME);
}

void ItemDisplayShelfDialog::OnShowView(const ViewArgs& args) {
    // Without arguments the former list and callback stay as they are.
    if (const Args* a = args.As<Args>()) {
        itemList = a->itemList;
        EndFunc = a->EndFunc;
    }
    // The two arrays are filled together and share their index: entry i of both is the same tile.
    // Children without an award widget are skipped in both.
    awardItemArr.clear();
    tileObjects_.clear();
    if (!content) return;
    for (int i = 0; i < content->childCount(); ++i) {
        Tavu::GameObject* g = content->GetChild(i)->gameObject();
        if (AwardShowWidget* w = Tavu::BoundOn<AwardShowWidget>(g)) {
            awardItemArr.push_back(w);
            tileObjects_.push_back(g->SelfRef());
        }
    }
}

// Five rewards on three tiles give 3, two rewards on three tiles give 2. The loops in SetStep rely
// on this to stay inside both arrays.
std::size_t ItemDisplayShelfDialog::Shown() const { return std::min(itemList.size(), awardItemArr.size()); }

void ItemDisplayShelfDialog::OnPreOpen() {
    step = display;
    // Runs over all tiles, not just Shown(), so that surplus ones are hidden.
    for (std::size_t i = 0; i < awardItemArr.size(); ++i) {
        const bool shown = i < itemList.size();
        if (tileObjects_[i]) tileObjects_[i]->SetActive(shown);
        if (shown) awardItemArr[i]->AwardShowWidgetInit(itemList[i].itemId, itemList[i].num, true);
    }
    Veltara::SoundManager::Instance().PlayAudioEffect("sounds/reward_1.mp3");
}

// The dimmer only starts the collection; it never closes the shelf itself.
void ItemDisplayShelfDialog::OnBgClick() {
    // Further taps during the bounce or the flight are ignored, so no step is scheduled twice.
    if (step == display) SetStep(itemDuang);
}

void ItemDisplayShelfDialog::SetStep(Step next) {
    step = next;
    ScheduleUtil* schedule = ScheduleUtil::Default();
    switch (next) {
        case itemDuang: {
            // With nothing to collect there is no bounce to wait for, and the shelf closes at
            // once.
            if (itemList.empty()) return Close();
            double bounce = 0;
            // Keeps the length of the last tile's bounce as the wait for all; with no tiles it
            // stays 0.
            for (std::size_t i = 0; i < Shown(); ++i) bounce = awardItemArr[i]->PlayDuangAni();
            Veltara::SoundManager::Instance().PlayAudioEffect("sounds/sfx_ui_se_gacha_open01.wav", 1, false, true);
            if (schedule) schedule->AddScheduleOnce(ScheduleUtil::Callback::Bind<&ItemDisplayShelfDialog::ToFly>(this), bounce);
            break;
        }
        case itemFly: {
            if (itemList.empty()) return Close();
            const Tavu::Vector3 target = packageTran ? packageTran->position() : Tavu::Vector3{};
            for (std::size_t i = 0; i < Shown(); ++i) {
                Tavu::GameObject* tile = tileObjects_[i].get();
                if (!tile || !sceneObject) continue;
                // The copy hangs under the dialog's root instead of content, and takes the tile's
                // place only after it has its parent.
                Tavu::GameObject* copy =
                    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kTilePrefab, sceneObject->transform());
                if (copy) {
                    if (AwardShowWidget* w = Tavu::BoundOn<AwardShowWidget>(copy)) w->AwardShowWidgetInit(itemList[i].itemId, itemList[i].num, true);
                    copy->SetActive(true);
                    copy->transform()->SetPosition(tile->transform()->position());
                    // The tween's end captures this reference and not the dialog, so it can remove
                    // the copy without touching the shelf.
                    Tavu::Ref<Tavu::GameObject> held = copy->SelfRef();
                    Tavu::DOMove(copy->transform(), target, HARVEST_FLY_TIME)->OnComplete([held] {
                        Tavu::QZ::Destroy(held);
                        Veltara::SoundManager::Instance().PlayAudioEffect("sounds/collect2.wav");
                    });
                }
                // Hidden even when no copy could be made, so the shelf empties either way.
                tile->SetActive(false);
            }
            // The wait equals the flight time of the copies, so the close is asked for about when
            // they land.
            if (schedule)
                schedule->AddScheduleOnce(ScheduleUtil::Callback::Bind<&ItemDisplayShelfDialog::ToFlyOver>(this),
                                          HARVEST_FLY_TIME);
            break;
        }
        case flyOver: Close(); break;
        default: break;
    }
}

void ItemDisplayShelfDialog::Close() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<ItemDisplayShelfDialog>();
}

// Both OnAftClose and OnInstanceGone may arrive for one showing. The callback is moved out and the
// field cleared before the call, so the second finds nothing, and a callback that opens the shelf
// again does not lose its new EndFunc.
void ItemDisplayShelfDialog::RunEnd() {
    step = none;
    std::function<void()> end = std::move(EndFunc);
    EndFunc = nullptr;
    if (end) end();
}

void ItemDisplayShelfDialog::OnAftClose() { RunEnd(); }

// Gone without its close (the chain cleared under it): the caller still gets
// its end once, so a flow that waits for it goes on.
void ItemDisplayShelfDialog::OnInstanceGone(bool wasShown) {
    ChainDialog::OnInstanceGone(wasShown);
    if (!Retiring()) RunEnd();
}

void ItemDisplayShelfDialog::OnDestroy() {
    // Pending steps are bound to this object and must not fire after it is gone. The same method
    // and object are bound again here to name the entries to remove; a new scheduled step needs
    // its own removal.
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) {
        schedule->RemoveScheduleDelay(ScheduleUtil::Callback::Bind<&ItemDisplayShelfDialog::ToFly>(this));
        schedule->RemoveScheduleDelay(ScheduleUtil::Callback::Bind<&ItemDisplayShelfDialog::ToFlyOver>(this));
    }
    ChainDialog::OnDestroy();
}

LAYER_REGISTER_CLASS(ItemDisplayShelfDialog);

LAYER_MODULE("system/CommonView/ItemDisplayShelfDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
