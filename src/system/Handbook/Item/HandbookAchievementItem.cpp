/*
 * Shows one achievement in a scroll list and handles its bonus button. ScrollCellIndex finds the
 * record by position through HandbookController and fills the whole cell, remembering the
 * achievement's id and whether its award can be claimed. A tap then either sends the claim, whose
 * reply HandbookController handles, or opens a preview of the reward.
 */
#include "system/Handbook/Item/HandbookAchievementItem.h"

#include <algorithm>

#include "cfg_msg/achievement.pb.h"
#include "client/handbook.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/Single.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/AchievementInfo.h"
#include "system/ComController/ConditionController.h"
#include "system/CommonView/ItemsDisplayDialog.h"
#include "system/Handbook/HandbookController.h"
#include "system/Handbook/HandbookDialog.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void HandbookAchievementItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("node_doing", node_doing);
    b.Node("doing", doing);
    b.Node("node_done", node_done);
    b.Node("done", done);
    b.Element("image", image);
    b.Element("img_fx", img_fx);
    b.Element("text_title", text_title);
    b.Element("text_condition", text_condition);
    b.Element("text_explain", text_explain);
    b.Element("text_progress", text_progress);
    b.Element("progress", progress);
    b.Element("btn_bonus", btn_bonus);
    b.Element("btn_bonus/img_bonus", img_bonus);
    b.Node("btn_bonus/t_fix", t_fix);
    b.Node("btn_bonus/canget", canget);
    // The two bonus pictures' names come from the bound values; ScrollCellIndex picks between
    // them.
    b.Value("nomralBonus", nomralBonus);
    b.Value("awardBonus", awardBonus);
}

void HandbookAchievementItem::Awake() {
    if (btn_bonus) btn_bonus->OnClick([this](Tavu::UIEventListener*) { OnBtnBonus(); });
}

// The list counts from 0 and AchievementAt from 1, so cell 0 asks for position 1. A cell can be
// filled again for another achievement, so each part is set both ways and not just switched on.
void HandbookAchievementItem::ScrollCellIndex(int index0, int listId) {
    idx = index0 + 1;
    id = listId;
    const AchievementInfo* info = HandbookController::AchievementAt(idx, "HandbookAchievementItem.ScrollCellIndex");
    // Set to 0 when there is no record, so the cell does not hold on to the id it showed before.
    achievementId_ = info ? info->Cfg->id() : 0;
    if (!info) return;
    const cfg_gen::achievement_row& row = *info->Cfg;
    isAward = info->IsAward();
    const bool isDone = info->IsCompleted();
    for (const auto& face : {node_doing, doing})
        if (Tavu::GameObject* g = face.get()) g->SetActive(!isDone);
    for (const auto& face : {node_done, done})
        if (Tavu::GameObject* g = face.get()) g->SetActive(isDone);
    // A completed achievement has nothing left to claim or preview, so its button takes no
    // touches.
    if (btn_bonus) btn_bonus->touchEnabled = !isDone;
    for (const auto& icon : {image, img_fx})
        if (Tavu::UI::UIImage* picture = icon.get()) set_image_add_png(picture, row.icon());
    for (const auto& mark : {t_fix, canget})
        if (Tavu::GameObject* g = mark.get()) g->SetActive(isAward);
    if (Tavu::UI::UIImage* bonus = img_bonus.get()) set_image_add_png(bonus, isAward ? awardBonus : nomralBonus);
    Tavu::QZ::SetText(text_title.get(), row.name());
    Tavu::QZ::SetText(text_explain.get(), row.desc());
    // The text shows the raw value while the bar below is capped: a value of 12 with a target of
    // 10 reads "12/10" beside a full bar, and 5 of 10 gives 0.5. A completed achievement has its
    // bar at 0.
    Tavu::QZ::SetText(text_progress.get(), std::to_string(info->value) + "/" + std::to_string(row.condition_parm1()));
    if (Tavu::UI::UIProgress* bar = progress.get()) {
        // A target of 0 is reached by any value: a full bar, never a division by zero.
        const double target = row.condition_parm1();
        bar->value = isDone ? 0.0 : target <= 0 ? 1.0 : std::min(1.0, static_cast<double>(info->value) / target);
    }
    std::string condition;
    // The condition is looked for before GetCond is called with it. An unknown one is logged and
    // leaves the text empty, which still replaces the text of the cell's last achievement.
    const ConditionController* conditions = GetIns<ConditionController>();
    if (conditions && conditions->Condition.contains(row.achievement_condition()))
        condition = conditions->GetCond(row.achievement_condition()).Desc(row.condition_parm1(), row.condition_parm2()).value_or("");
    else
        LogError("HandbookAchievementItem.ScrollCellIndex: no condition " + std::to_string(row.achievement_condition()) +
                     " for achievement",
                 row.id());
    Tavu::QZ::SetText(text_condition.get(), condition);
}

// The choice rests on the state stored when the cell was last filled.
void HandbookAchievementItem::OnBtnBonus() {
    if (isAward) Award();
    else ShowAward();
}

// Uses the stored id and not the position, because AchievementSort may have reordered the list
// since the cell was filled. The dialog and the id are passed along, so claims for two
// achievements differ.
void HandbookAchievementItem::Award() {
    Veltara::C2G_AchievementAward request;
    request.set_cfgid(achievementId_);
    MessageMgr::SendOnce(Enum::Opcode::C2G_AchievementAward, request, {HandbookDialog::Ins, achievementId_});
}

// Reads the table row by id, as the reward depends on the configuration and not on the player's
// record. The preview is skipped without a row or a preview dialog.
void HandbookAchievementItem::ShowAward() {
    const cfg_gen::achievement_row* row = _cfg.get_achievement(achievementId_);
    if (!row) return;
    if (ItemsDisplayDialog* preview = GetIns<ItemsDisplayDialog>())
        preview->OpenDialogInItemCfg(VeltaraTool::RandomDropShowDic(row->reward()), nullptr, std::string(kPreviewTitle));
}

LAYER_REGISTER_CLASS(HandbookAchievementItem);
LAYER_MODULE("system/Handbook/Item/HandbookAchievementItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
