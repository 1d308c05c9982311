/*
 * Fills the screen for a successful research from ids rather than pointers. OnShowView stores the
 * formula id and the two recipe ids, and OnPreOpen looks the formula up in the player's data, so
 * the arguments must arrive before OnPreOpen runs. The number of recipes decides between one panel
 * and an old and new pair; in a pair, the formula's useRefiningUID decides the animation and the
 * text. Closing hands control back to the alchemy window.
 */
#include "system/Metallurgy/Dialog/RefiningSuccessDialog.h"

#include "cfg_msg/desc.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/FormulaInfo.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/Dialog/ResultSteps.h"
#include "system/Metallurgy/Item/FormulaDetail.h"
#include "system/Metallurgy/MetallurgyArgs.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {

void SetShown(const Tavu::Ref<Tavu::GameObject>& node, bool shown) {
    if (Tavu::GameObject* g = node.get()) g->SetActive(shown);
}
void SetShown(const FormulaDetail* detail, bool shown) {
    if (detail && detail->sceneObject) detail->sceneObject->SetActive(shown);
}

// An id without a row gives an empty string, which clears the label instead of leaving earlier
// text.
std::string DescText(std::int32_t id) {
    const cfg_gen::desc_row* row = _cfg.get_desc(id);
    return row ? row->desc() : std::string();
}

}  // namespace

void RefiningSuccessDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Script("script_detail1", script_detail1);
    b.Script("script_detail2", script_detail2);
    b.Element("txt_other", txt_other);
    b.Element("animt", animt);
    b.Node("rt_large", rt_large);
    b.Node("rt_small", rt_small);
}

void RefiningSuccessDialog::OnShowView(const ViewArgs& args) {
    if (const RefiningSuccessArgs* a = args.As<RefiningSuccessArgs>()) {
        FormulaCfgID = a->formulaId;
        NewRefiningUID = a->refiningUid;
        OldRefiningUID = a->previousUid;
    }
}

void RefiningSuccessDialog::OnPreOpen() {
    const FormulaInfo* formula = nullptr;
    if (GameData::Player)
        if (auto f = GameData::Player->FormulaDic.find(FormulaCfgID); f != GameData::Player->FormulaDic.end())
            formula = f->second.get();
    if (!formula) {
        LogError("not formula");
        // Leaves before any panel, animation or frame is touched, as they all depend on the
        // formula.
        return;
    }
    const std::size_t recipes = formula->refinings ? formula->refinings->size() : 0;
    // Only exactly one recipe is shown alone. A missing map counts as 0 and goes to the pair
    // branch, as do 2 recipes or more.
    if (recipes == 1) {
        if (script_detail1) script_detail1->Refresh(formula, NewRefiningUID, false);
        SetShown(script_detail2, false);
        if (animt) animt->Play("yanfajiesuan_1", 0, 0);
    } else {
        if (!OldRefiningUID)
            LogError("RefiningSuccessDialog.OnPreOpen: formula", FormulaCfgID, "had no recipe in use before this one");
        // An empty old id makes Refresh fall back to the recipe in use, so the first panel is
        // still filled after the record above.
        if (script_detail1) script_detail1->Refresh(formula, OldRefiningUID, false);
        // Undoes the hiding done by the single-recipe branch, in case this instance showed a lone
        // recipe before.
        SetShown(script_detail2, true);
        if (script_detail2) script_detail2->Refresh(formula, NewRefiningUID, false);
        // With old recipe 7 and new recipe 12, a useRefiningUID of 12 plays yanfajiesuan_2 with
        // text 400017. A value of 7 plays yanfajiesuan_3 with text 400016 and adds the sound 1.4
        // later.
        if (formula->useRefiningUID == NewRefiningUID) {
            if (animt) animt->Play("yanfajiesuan_2", 0, 0);
            set_text(txt_other.get(), DescText(kNewInUseDesc));
        } else if (OldRefiningUID && formula->useRefiningUID == *OldRefiningUID) {
            if (animt) animt->Play("yanfajiesuan_3", 0, 0);
            set_text(txt_other.get(), DescText(kOldInUseDesc));
            // Scheduled on the dialog: the sound goes with its instance.
            if (ScheduleUtil* s = ScheduleUtil::Default())
                s->AddScheduleOnce(ScheduleUtil::Callback::Bind<&RefiningSuccessDialog::PlayLateSound>(this),
                                   kLateSoundDelay);
        } else {
            LogError("RefiningSuccessDialog");
        }
    }
    // Asked of the formula as a whole, not of either recipe shown; exactly one of the two frames
    // is switched on.
    const bool perfect = formula->IsPerfect();
    SetShown(rt_large, perfect);
    SetShown(rt_small, !perfect);
}

void RefiningSuccessDialog::PlayLateSound() { Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kLateSound)); }

void RefiningSuccessDialog::OnAftClose() { alchemyresult::ShowWindow("RefiningSuccessDialog.OnAftClose"); }

LAYER_REGISTER_CLASS(RefiningSuccessDialog);

LAYER_MODULE("system/Metallurgy/Dialog/RefiningSuccessDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
