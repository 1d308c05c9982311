/*
 * Shows one offered formula as a question and sends it when tapped. StudyDialog hands over an id
 * through Init; OnAsk sends that id, and the reply goes to StudyDialog, which redraws the slots.
 */
#include "system/Town/Study/StudyItem.h"

#include "cfg_msg/formula.pb.h"
#include "client/town.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/ModuleLoader.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "system/Town/Study/StudyDialog.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void StudyItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text", text);
    b.Element("btn", btn);
}

void StudyItem::Awake() {
    if (btn) btn->OnClick([this](Tavu::UIEventListener*) { OnAsk(); });
}

void StudyItem::Init(std::int32_t cfgID) {
    CfgID = cfgID;
    Refresh();
}

void StudyItem::Refresh() {
    const cfg_gen::formula_row* row = _cfg.get_formula(CfgID);
    // A formula id without a row leaves the name blank in the question text.
    set_text(text.get(), MessageController::FillText(kQuestion, {row ? row->name() : std::string()}));
}

void StudyItem::OnAsk() {
    const PlayerData* player = GameData::Player.get();
    // A missing player or study record is treated like a used-up count: the notice appears and no
    // request goes out.
    if (!player || !player->StudyData || player->StudyData->CanStudyCount <= 0) {
        MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::noTimes));
        return;
    }
    Veltara::C2G_Study ask;
    // CfgID is read at the tap, so a slot refilled by Init asks its present question.
    ask.set_cfgid(CfgID);
    MessageMgr::SendOnce(Enum::Opcode::C2G_Study, ask, {StudyDialog::Ins, CfgID});
}

LAYER_REGISTER_CLASS(StudyItem);

LAYER_MODULE("system/Town/Study/StudyItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
