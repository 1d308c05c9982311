/*
 * Fills the fields shared by the handbook's detail views and leaves the rest to each view's own
 * Refresh. Start and OnEnable go through RefreshShown, which reads the chosen type and number from
 * HandbookController and calls the virtual Refresh. An override looks its entry up with ShownEntry
 * and hands the common texts and picture to RefreshBase.
 */
#include "system/Handbook/Detail/HandbookDetailBase.h"

#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/HandbookItemData.h"
#include "system/Handbook/HandbookController.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void HandbookDetailBase::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_tolist", btn_tolist);
    b.Element("text_num", text_num);
    b.Element("text_name", text_name);
    b.Element("image", image);
    b.Element("text_introduce", text_introduce);
    b.Element("text_speciality", text_speciality);
}

void HandbookDetailBase::Awake() {
    if (btn_tolist)
        btn_tolist->OnClick(
            [](Tavu::UIEventListener*) { TriggerMgr::Trigger(Enum::TriggerMgr::HandBookDetailToList, {true}); });
}

void HandbookDetailBase::Start() {
    IsStart = true;
    RefreshShown();
}

// An enable that comes before Start is skipped, since Start fills the view itself; without the
// flag that first showing would be filled twice.
void HandbookDetailBase::OnEnable() {
    if (IsStart) RefreshShown();
}

void HandbookDetailBase::RefreshShown() {
    Refresh(HandbookController::ShowType.value_or(0), HandbookController::ShowNumber.value_or(0));
}

// A record without its Cfg counts as locked too, so a caller has a single null to test and need
// not log again.
const HandBookEntry* HandbookDetailBase::ShownEntry(std::int32_t type, std::int32_t num) const {
    const HandbookItemData* unlocked = HandbookController::UnlockedEntry(type, num);
    if (!unlocked || !unlocked->Cfg) {
        LogError(std::string(ClassName()) + ".Refresh: no unlocked entry of type " + std::to_string(type) + " at number",
                 num);
        return nullptr;
    }
    return unlocked->Cfg;
}

void HandbookDetailBase::RefreshBase(std::int32_t num, const std::string& name, const std::string& picture,
                                     const std::string& introduce, const std::string& speciality) {
    // Entry number 7 reads "No.7".
    Tavu::QZ::SetText(text_num.get(), "No." + std::to_string(num));
    Tavu::QZ::SetText(text_name.get(), name);
    if (Tavu::UI::UIImage* img = image.get()) set_image_add_png(img, picture);
    Tavu::QZ::SetText(text_introduce.get(), introduce);
    Tavu::QZ::SetText(text_speciality.get(), speciality);
}

LAYER_MODULE("system/Handbook/Detail/HandbookDetailBase", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
