/*
 * Draws one area tile from the player's record and answers its tap. GatherAreaPreOpen fixes the
 * area type, and each later step looks the record up by that type. GatherAreaRefresh redraws the
 * whole tile and remembers what it read, so Stale can tell whether another full draw is due.
 * OnGatherAreaUpdate is the light path: it touches just what changes with the server clock, the
 * finished marker and the countdown. A tap either asks the server to settle a finished exploration
 * or opens the prepare dialog.
 */
#include "system/Gather/GatherArea.h"

#include <algorithm>

#include "cfg_msg/area.pb.h"
#include "client/gather.pb.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/ComController/ConditionController.h"
#include "system/ComWidget/LockTipWidget.h"
#include "system/ComWidget/UIEmojiWidget.h"
#include "system/Data/GameData.h"
#include "system/Gather/GatherMainView.h"
#include "system/Gather/GatherViewLinks.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/qz_presentation.h"
#include "util/tavu/qz_time.h"

namespace layer {

void GatherArea::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("title", title);
    b.Element("timer", timer);
    b.Script("gatherProgress", gatherProgress, Tavu::BinderKind::ViewEnvoy);
    b.Value("finishPath", finishPath);
    b.Node("cloud", cloud);
    b.Element("mapClicker", mapClicker);
    b.Element("anim", anim);
    b.Script("lockTip", lockTip);
}

const GatherAreaInfo* GatherArea::areaInfo() const {
    if (!areaType_ || !GameData::Player) return nullptr;
    const auto& areas = GameData::Player->GatherAreaDic;
    auto it = areas.find(*areaType_);
    return it == areas.end() ? nullptr : it->second.get();
}

void GatherArea::GatherAreaPreOpen(GatherMainView& window, std::optional<std::int32_t> areaType) {
    // Called without a type, the tile keeps the one it had.
    if (areaType) areaType_ = areaType;
    if (gatherProgress) gatherProgress->SetEIcon(finishPath);
    GatherAreaRefresh();
    if (mapClicker) {
        // The tile may be pre-opened again, so the earlier handler is dropped before the new one
        // is set.
        mapClicker->ClearClick();
        mapClicker->OnClick(window.InteractEventPacker([this](Tavu::UIEventListener*) { OnAreaClick(); }));
    }
}

// Needs areaType_ to be set. GatherAreaRefresh calls it only after a record was found, which
// already requires a type.
std::optional<std::string> GatherArea::UnlockText() const {
    const cfg_gen::area_row* first = VeltaraTool::FindAreaFirstCfg(*areaType_);
    if (!first) {
        LogError("GatherArea.UnlockText: no area row of type", *areaType_);
        return std::nullopt;
    }
    // GetCond stops the call for an unknown id: ask first, so the window still opens.
    const ConditionController* conditions = ConditionController::Ins;
    if (!conditions || conditions->Condition.count(first->unlock_condition()) == 0) {
        LogError("GatherArea.UnlockText: no condition", first->unlock_condition(), "for area type", *areaType_);
        return std::nullopt;
    }
    return conditions->GetCond(first->unlock_condition())
        .Desc(first->unlock_condition_parm1(), first->unlock_condition_parm2());
}

void GatherArea::ShowFinished(bool over) {
    if (gatherProgress && gatherProgress->sceneObject) gatherProgress->sceneObject->SetActive(over);
}

void GatherArea::ShowRemaining(const GatherAreaInfo& info, std::int64_t now) {
    // Once the end time has passed the difference is held at 0, so the label shows no negative
    // time.
    const std::int64_t left = TimeUtil::SecondsBetween(now, info.OverTime, "GatherArea.ShowRemaining");
    set_text(timer.get(), VeltaraTool::TimeFormatInZh(std::max<std::int64_t>(left, 0)));
}

// Without a record the result is all defaults, so a record that appears or vanishes also counts as
// a change. An unlocked area never reads as next. The player needs no check here, because areaInfo
// finds a record only when there is a player.
GatherArea::Drawn GatherArea::Read() const {
    const GatherAreaInfo* info = areaInfo();
    if (!info) return {};
    return {info, info->Cfg, !info->IsUnLock() && GameData::Player->IsNextUnlockArea(info->Type), info->StartTime,
            info->OverTime};
}

// Before the first draw the tile counts as stale. The record and its row are compared by address,
// so a record replaced by an equal one still asks for a redraw, while the mere passing of time
// does not.
bool GatherArea::Stale() const { return !drawn_ || *drawn_ != Read(); }

void GatherArea::GatherAreaRefresh() {
    // Remembered before the check for a record, so a tile hidden for lack of one is not stale
    // again until something changes.
    drawn_ = Read();
    const GatherAreaInfo* info = areaInfo();
    if (!info) {
        LogError("GatherArea.GatherAreaRefresh: the player has no record of area type", areaType_.value_or(0),
                 "; the tile is hidden");
        if (sceneObject) sceneObject->SetActive(false);
        return;
    }
    if (sceneObject) sceneObject->SetActive(true);
    const bool unlocked = info->IsUnLock();
    const bool next = drawn_->next;
    if (anim) anim->Play(unlocked ? "unlocking" : "locking");
    // Stays empty when the area is not next or its text can't be built; the lock tip then gets
    // false and an empty text.
    std::optional<std::string> unlockText;
    if (next) unlockText = UnlockText();
    if (lockTip) lockTip->LockTipInit(unlockText.has_value(), unlockText.value_or(""));
    if (cloud) cloud->SetActive(!next);
    // A locked tile keeps the title of its layout; it has nothing to collect.
    if (!unlocked) {
        ShowFinished(false);
        return;
    }
    // One clock reading serves both the finished test and the countdown, so the two can't disagree
    // within a draw.
    const std::int64_t now = TimeUtil::GetServerSecond();
    const bool explored = info->IsExplored();
    const bool over = info->IsOver(now);
    set_text(title.get(), info->Cfg->name());
    if (timer) timer->enabled = explored && !over;
    ShowFinished(over);
    if (explored && !over) ShowRemaining(*info, now);
}

// Tiles without a running or finished exploration are left as the last full draw made them. When
// the end time passes, this turns the marker on and the timer off without a full redraw.
void GatherArea::OnGatherAreaUpdate() {
    const GatherAreaInfo* info = areaInfo();
    if (!info || !info->IsExplored()) return;
    const std::int64_t now = TimeUtil::GetServerSecond();
    const bool over = info->IsOver(now);
    ShowFinished(over);
    if (timer) timer->enabled = !over;
    if (!over) ShowRemaining(*info, now);
}

void GatherArea::OnAreaClick() {
    const GatherAreaInfo* info = areaInfo();
    // A locked area answers nothing: the next one shows its condition.
    if (!info || !info->IsUnLock()) return;
    // Finished areas only send the request here; the record itself is not changed by the tap.
    if (info->IsOver(TimeUtil::GetServerSecond())) {
        Veltara::C2G_GatherOver request;
        request.set_type(info->Type);
        MessageMgr::SendOnce(Enum::Opcode::C2G_GatherOver, request, {GatherMainLink::Screen(), info->Type});
        return;
    }
    // Reached by idle areas and by those still exploring; the dialog gets just the type.
    if (UIManager::Ins)
        UIManager::Ins->OpenDialog(std::string(GatherPrepareLink::kClassName), ViewArgs::Of(GatherPrepareArgs{info->Type}));
}

LAYER_REGISTER_CLASS(GatherArea);

LAYER_MODULE("system/Gather/GatherArea", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
