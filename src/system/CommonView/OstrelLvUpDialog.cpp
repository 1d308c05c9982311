#include "system/CommonView/OstrelLvUpDialog.h"

#include <optional>
#include <string>
#include <utility>

#include "cfg_msg/witch.pb.h"
#include "config_tables/cfg.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComWidget/GradeShow.h"

namespace layer {

namespace {
// The witch table has no picture column: the badges keep their layout's.
std::optional<std::string> Title(const cfg_gen::witch_row* row) {
    return row ? std::optional<std::string>(row->name()) : std::nullopt;
}
}  // namespace

void OstrelLvUpDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    GradeShow* before = nullptr;
    GradeShow* after = nullptr;
    b.Script("ctl_before", before, Tavu::BinderKind::ScriptController);
    b.Script("ctl_after", after, Tavu::BinderKind::ScriptController);
    ctl_before = Tavu::BoundRef<GradeShow>(before);
    ctl_after = Tavu::BoundRef<GradeShow>(after);
}

void OstrelLvUpDialog::OnShowView(const ViewArgs& args) {
    if (const Args* a = args.As<Args>()) shown = *a;
    LogInfo("OstrelLvUpDialog: level", shown.preLv, "to", shown.aftLv);
    // A missing row is reported by the store; its badge shows no title.
    const cfg_gen::witch_row* pre = _cfg.get_witch(shown.preLv);
    const cfg_gen::witch_row* aft = _cfg.get_witch(shown.aftLv);
    if (GradeShow* badge = ctl_before.get()) badge->GradeShowInit(std::nullopt, Title(pre), std::nullopt);
    if (GradeShow* badge = ctl_after.get()) badge->GradeShowInit(std::nullopt, std::nullopt, Title(aft));
    OnDisAppear = shown.onDisAppear;
    Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kSound), 1, false, true);
}

void OstrelLvUpDialog::RunDisAppear() {
    std::function<void()> call = std::move(OnDisAppear);
    OnDisAppear = nullptr;
    shown.onDisAppear = nullptr;
    if (call) call();
}

void OstrelLvUpDialog::OnAftClose() { RunDisAppear(); }

// Gone without its close clip (the chain cleared under it): the opener is
// still called back once, so the flow that waits for it goes on.
void OstrelLvUpDialog::OnInstanceGone(bool wasShown) {
    ChainDialog::OnInstanceGone(wasShown);
    if (!Retiring()) RunDisAppear();
}

LAYER_REGISTER_CLASS(OstrelLvUpDialog);

LAYER_MODULE("system/CommonView/OstrelLvUpDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
