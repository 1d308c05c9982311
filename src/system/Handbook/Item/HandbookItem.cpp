/*
 * Fills one cell of a handbook grid and answers its taps. ScrollCellIndex turns a list position
 * into an entry number, takes the unlocked record or else the catalogue row, and hands the result
 * to InitCommon, which shows one of two faces. Each fill leaves idx, id and isNew behind for the
 * tap handlers, so a tap acts on the entry filled last. Opening an entry goes through
 * HandbookController::ShowNumber and a trigger, not through a direct call to the page.
 */
#include "system/Handbook/Item/HandbookItem.h"

#include <string>

#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/FormulaInfo.h"
#include "system/ClientDataStruct/HandbookItemData.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Data/PlayerData.h"
#include "system/Handbook/HandbookController.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void HandbookItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("node_normal", node_normal);
    b.Element("node_normal/text_id_n", text_id_n);
    b.Element("node_normal/text_name", text_name);
    b.Element("node_normal/image_item_n", image_item_n);
    b.Node("node_normal/new", newMark);
    b.Element("node_normal/btn_frame", btn_frame);
    b.Element("btn_lock", btn_lock);
    b.Element("btn_lock/text_id_l", text_id_l);
    b.Element("btn_lock/image_item_l", image_item_l);
    b.Element("btn_lock/ani_lock", ani_lock);
    b.Node("rt_perfect", rt_perfect);
}

void HandbookItem::Awake() {
    if (btn_frame) btn_frame->OnClick([this](Tavu::UIEventListener*) { OnBtnFrame(); });
    if (btn_lock) btn_lock->OnClick([this](Tavu::UIEventListener*) { OnBtnLock(); });
}

void HandbookItem::OnEnable() {
    // The lock animation stays off until OnBtnLock turns it on; enabling the cell puts it back to
    // rest.
    if (Tavu::Animator* animator = ani_lock.get()) animator->SetEnabled(false);
}

void HandbookItem::ScrollCellIndex(int index0, int listId) {
    // Every fill sets the tilt anew: a reused cell carries its new position's.
    if (transform) transform->localEulerAngles.z = VeltaraTool::RandomRotation(index0);
    // Positions count from 0 and entries from 1: position 4 is entry 5, shown as "No.5".
    idx = index0 + 1;
    id = listId;
    const HandbookItemData* unlocked = HandbookController::UnlockedEntry(id, idx);
    // A record brings its own row in Cfg, and the catalogue is asked only without one. A record
    // with a null Cfg also ends in the error branch below.
    const HandBookEntry* entry = unlocked ? unlocked->Cfg : HandbookController::CatalogueEntry(id, idx);
    if (!entry) {
        // The store leaves bad book rows out: the number has no entry to show.
        LogError("HandbookItem.ScrollCellIndex: no handbook entry of type " + std::to_string(id) + " at number", idx);
        // The empty locked face clears what an earlier fill left. The perfect mark is not part of
        // InitCommon, so it is hidden separately.
        InitCommon(idx, "", "", false, false);
        if (Tavu::GameObject* perfect = rt_perfect.get()) perfect->SetActive(false);
        return;
    }
    // An unset IsNew counts as not new, and a locked entry never gets the mark.
    const bool fresh = unlocked && unlocked->IsNew.value_or(false) && !HandbookController::IsDelNew(id, idx);
    InitCommon(idx, entry->Image, entry->Name, unlocked != nullptr, fresh);
    bool perfect = false;
    // Only a product can be perfect. Its formula is looked up by the row's ID, not by the entry
    // number, and a missing or null formula leaves the mark off.
    if (id == Enum::HandbookType::HtProduct && GameData::Player) {
        auto known = GameData::Player->FormulaDic.find(entry->ID);
        if (known != GameData::Player->FormulaDic.end() && known->second) perfect = known->second->IsPerfect();
    }
    if (Tavu::GameObject* mark = rt_perfect.get()) mark->SetActive(perfect);
}

void HandbookItem::InitCommon(std::int32_t num, const std::string& picture, const std::string& name, bool unlocked,
                              bool isNewMark) {
    if (Tavu::GameObject* normal = node_normal.get()) normal->SetActive(unlocked);
    if (btn_lock) btn_lock->gameObject()->SetActive(!unlocked);
    const std::string number = "No." + std::to_string(num);
    if (unlocked) {
        Tavu::QZ::SetText(text_id_n.get(), number);
        Tavu::QZ::SetText(text_name.get(), name);
        if (Tavu::GameObject* mark = newMark.get()) mark->SetActive(isNewMark);
        if (Tavu::UI::UIImage* image = image_item_n.get()) {
            set_image_add_png(image, picture);
            image->SetNativeSize();
        }
        // Kept for OnBtnFrame, which reports the entry as seen only if the mark was shown.
        isNew = isNewMark;
        return;
    }
    isNew = false;
    Tavu::QZ::SetText(text_id_l.get(), number);
    if (Tavu::UI::UIImage* image = image_item_l.get()) {
        if (picture.empty()) {
            image->sprite.clear();  // an entry without a row: no picture of an earlier fill
            return;
        }
        set_image_add_png(image, picture);
        image->SetNativeSize();
    }
}

void HandbookItem::OnBtnFrame() {
    // Set before the trigger, because the detail view reads ShowNumber as it is enabled.
    HandbookController::ShowNumber = idx;
    if (isNew)
        if (const HandBookEntry* entry = HandbookController::CatalogueEntry(id, idx))
            HandbookController::AddDelNew(entry->ID, id, idx);
    // The false argument asks HandbookPanel::OnDetailToList for the detail instead of the list.
    TriggerMgr::Trigger(Enum::TriggerMgr::HandBookDetailToList, {false});
}

void HandbookItem::OnBtnLock() {
    Tavu::Animator* animator = ani_lock.get();
    if (!animator) return;
    // OnEnable left the animator off, so it is turned on before the state is played.
    animator->SetEnabled(true);
    animator->Play(kLockState, 0, 0);
}

LAYER_REGISTER_CLASS(HandbookItem);
LAYER_MODULE("system/Handbook/Item/HandbookItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
