/*
 * Drives one cell of a scrolling material list. ScrollCellIndex finds the controller's record for
 * the position, and Refresh draws it and keeps only its item id, which OnClick uses to find the
 * current record before adding a unit. Separately, Start reads the viewport width and schedules
 * UpdateArc, which raises or lowers the cell's base as the list scrolls. OnDisable ends that
 * schedule and OnEnable renews it.
 */
#include "system/Metallurgy/Item/MaterialItem.h"

#include <cmath>
#include <numbers>

#include "cfg_msg/item.pb.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
// Without the game definitions the limit falls back to 2, which also keeps the division in Refresh
// away from zero.
int SelectedMax() { return GameData::GameDefine ? GameData::GameDefine->RefiningSelectedMax : 2; }
// Adding and removing both build the callback here, so they refer to the same method and cell.
ScheduleUtil::Callback ArcStep(MaterialItem* cell) { return ScheduleUtil::Callback::Bind<&MaterialItem::UpdateArc>(cell); }
}  // namespace

void MaterialItem::DeclareOutlets(Tavu::OutletBinder& b) {
    // The cell body is the cell itself: the list places it in its content.
    rt_main = b.root()->TransformRef();
    b.Node("rt_base", rt_base);
    b.Element("rt_base/img_icon", img_icon);
    b.Element("rt_base/progress", progress);
    b.Element("btn_click", btn_click);
    b.Value("OffsetY", OffsetY);
    b.Value("Correction", Correction);
}

void MaterialItem::Awake() {
    if (sceneObject) listCell = sceneObject->RefOf(sceneObject->GetOrAddComponent<Tavu::ScrollListCell>());
    if (btn_click) btn_click->OnClick([this](Tavu::UIEventListener*) { OnClick(); });
}

void MaterialItem::Start() {
    started_ = true;
    const double width = listCell ? listCell->ViewportWidth() : 0;
    // A width of 0 means the list has not told it: the arc waits.
    if (width > 0 && std::isfinite(width))
        ViewportWidth = width;
    else
        ViewportWidth.reset();
    AddArc();
}

void MaterialItem::OnEnable() {
    // Before Start has run the width has not been read, so enabling does nothing yet; Start makes
    // the first call itself.
    if (started_) AddArc();
}

void MaterialItem::OnDisable() {
    if (ScheduleUtil* s = ScheduleUtil::Default()) s->RemoveScheduleByTargetDelay(this);
}

void MaterialItem::AddArc() {
    if (!ViewportWidth) return;
    if (ScheduleUtil* s = ScheduleUtil::Default()) {
        // Removing first keeps a single step per cell, however often AddArc is called.
        s->RemoveScheduleDelay(ArcStep(this));
        s->AddSchedule(ArcStep(this));
    }
}

void MaterialItem::UpdateArc(double) {
    // Positions are 1-based, so 0 means the list has not placed this cell yet.
    if (idx == 0) return;
    if (!ViewportWidth) {
        if (ScheduleUtil* s = ScheduleUtil::Default()) s->RemoveScheduleDelay(ArcStep(this));
        return;
    }
    if (!rt_main || !rt_base || !listCell) return;
    const double contentX = listCell->ContentX();
    const double mainX = rt_main->anchoredPosition.x;
    // Skips the work while neither the list nor the cell has moved. Both stored values start
    // empty, so the first step is not skipped.
    if (ContentX == contentX && MainX == mainX) return;
    ContentX = contentX;
    MainX = mainX;
    // The cell's centre across the viewport maps to angles from 45 to 135 degrees. With width 600,
    // a centre at 300 gives 0.5 * 90 + 45 = 90 degrees, sine 1 and the full OffsetY subtracted
    // from Correction. Centres at 0 and 600 give a sine of about 0.707.
    const double angle = (mainX + rt_main->sizeDelta.x / 2 + contentX) / *ViewportWidth * std::numbers::pi / 2 +
                         std::numbers::pi / 4;
    rt_base->anchoredPosition = {0, Correction - std::sin(angle) * OffsetY};
}

void MaterialItem::ScrollCellIndex(int index0, int listId) {
    idx = index0 + 1;
    id = listId;
    const MetallurgyController* ctrl = MetallurgyController::Ins;
    const RefiningMaterial* material = nullptr;
    if (ctrl && ctrl->Materials && idx >= 1 && idx <= static_cast<int>(ctrl->Materials->size()))
        material = (*ctrl->Materials)[static_cast<std::size_t>(idx - 1)];
    Refresh(material);
}

void MaterialItem::Refresh(const RefiningMaterial* material) {
    if (!material || !material->itemCfg) {
        // Clearing the id makes a tap on this cell end in a record instead of adding the previous
        // material.
        Material.reset();
        return;
    }
    Material = material->itemCfg->id();
    set_image_add_png(img_icon.get(), material->itemCfg->icon());
    // The cast avoids integer division: 1 unit with a limit of 2 gives 0.5, not 0.
    if (progress) progress->value = static_cast<double>(material->num) / SelectedMax();
}

void MaterialItem::OnClick() {
    if (!Material) {
        LogError("OnClick");
        return;
    }
    // Adding a material requires a current alchemist; without one the player gets a message and no
    // amount changes.
    if (!GameData::Player || !GameData::Player->AlchemyElf()) {
        MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::noFairy));
        return;
    }
    MetallurgyController* ctrl = MetallurgyController::Ins;
    RefiningMaterial* current = ctrl ? ctrl->MaterialOf(*Material) : nullptr;
    if (!current) {
        LogError("MaterialItem.OnClick: item", *Material, "is no longer a refining material");
        return;
    }
    if (current->num >= SelectedMax()) return;
    // The controller is known to exist here, because current was obtained from it. The bar is not
    // changed by this method; it follows with the next Refresh.
    ctrl->MaterialChange(current, 1);
}

LAYER_REGISTER_CLASS(MaterialItem);

}  // namespace layer
