/*
 * Shows the outcome of a pot level-up from the pot's current row, which already stands at the new
 * level, so the state before it is worked out backwards. OnShowView keeps the pot handle and
 * collects the marker images; OnPreOpen then fills picture, badges and markers, and needs both to
 * be in place. A pot that has gone or has no row leaves the view as it was, with an error record.
 */
#include "system/Potting/PotLevelUpDialog.h"

#include <string>

#include "cfg_msg/pot.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ClientDataStruct/CulturePot.h"
#include "system/ComWidget/GradeShow.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/CultivatePotDetailDialog.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
std::string LvText(std::int64_t level) { return "Lv." + IntegerText(level); }
}  // namespace

void PotLevelUpDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("potImg", potImg);
    b.Node("posPa", posPa);
    // The binder writes raw pointers, so locals take them and the members keep handles made from
    // them.
    OstrelLvUpDialog::GradeShow* before = nullptr;
    OstrelLvUpDialog::GradeShow* after = nullptr;
    b.Script("ctl_before", before, Tavu::BinderKind::ScriptController);
    b.Script("ctl_after", after, Tavu::BinderKind::ScriptController);
    ctl_before = Tavu::BoundRef<OstrelLvUpDialog::GradeShow>(before);
    ctl_after = Tavu::BoundRef<OstrelLvUpDialog::GradeShow>(after);
}

void PotLevelUpDialog::OnShowView(const ViewArgs& args) {
    if (auto* const* pot = args.As<layer::CultivatePot*>()) CultivatePot = Tavu::BoundRef<layer::CultivatePot>(*pot);
    // Emptied first, so that a repeated showing does not append the same markers again.
    posWidgetArr.clear();
    if (!posPa) return;
    for (int i = 0; i < posPa->childCount(); ++i) {
        Tavu::GameObject* g = posPa->GetChild(i)->gameObject();
        // A child without an image gets one, so index i here stays child i of posPa.
        posWidgetArr.push_back(g->RefOf(g->GetOrAddComponent<Tavu::UI::UIImage>()));
    }
}

void PotLevelUpDialog::OnPreOpen() {
    const layer::CultivatePot* pot = CultivatePot.get();
    if (!pot) {
        LogError("PotLevelUpDialog.OnPreOpen: the pot is gone");
        return;
    }
    const CultureGrooveInfo* groove = pot->grooveInfo;
    const cfg_gen::pot_row* cur = groove && groove->CulturePot ? groove->CulturePot->Cfg : nullptr;
    if (!cur) {
        LogError("PotLevelUpDialog.OnPreOpen: the groove holds no pot row");
        return;
    }
    if (Tavu::UI::UIImage* img = potImg.get()) {
        set_image_add_png(img, cur->pic());
        // Follows the picture change, because the native size is that of the sprite now set.
        img->SetNativeSize();
    }
    const std::int64_t level = cur->level();
    // A row of level 3 gives "Lv.2" on the first badge and "Lv.3" on the second.
    if (OstrelLvUpDialog::GradeShow* badge = ctl_before.get()) badge->GradeShowInit(std::nullopt, LvText(level - 1), std::nullopt);
    if (OstrelLvUpDialog::GradeShow* badge = ctl_after.get()) badge->GradeShowInit(std::nullopt, std::nullopt, LvText(level));
    if (const cfg_gen::pot_row* prev = VeltaraTool::GetFrontLvPotCfg(cur->pot_id())) {
        ShowMarkers(PotPositionCount(*prev), PotPositionCount(*cur));
    } else {
        // Without the lower row the gain is unknown, so no marker is shown at all.
        LogError("PotLevelUpDialog.OnPreOpen: pot", cur->pot_id(), "has no row one level lower");
        for (auto& marker : posWidgetArr)
            if (marker) marker->gameObject()->SetActive(false);
    }
    Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kSound), 1, false, true);
}

// Takes position counts, with markers numbered from 1. From 2 to 4 positions, markers 1 to 3 are
// on and marker 3 is green, since firstNew is 3; the fourth position is the last marker's.
void PotLevelUpDialog::ShowMarkers(int last, int shown) {
    const int count = static_cast<int>(posWidgetArr.size());
    const int gained = shown - last;
    const int firstNew = last + 1;
    for (int i = 1; i <= count; ++i) {
        Tavu::UI::UIImage* marker = posWidgetArr[i - 1].get();
        if (!marker) continue;
        const bool on = i <= shown - 1;
        marker->gameObject()->SetActive(on);
        if (on) marker->color = i >= firstNew ? VeltaraTool::SwitchColor(84, 167, 86) : VeltaraTool::SwitchColor(146, 105, 113);
    }
    // Runs after the loop and overrides what it set for the last marker: a gain of 0 hides it, a
    // gain of 1 or more shows it.
    if (count > 0)
        if (Tavu::UI::UIImage* newest = posWidgetArr[count - 1].get()) newest->gameObject()->SetActive(gained >= 1);
}

LAYER_REGISTER_CLASS(PotLevelUpDialog);

LAYER_MODULE("system/Potting/PotLevelUpDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
