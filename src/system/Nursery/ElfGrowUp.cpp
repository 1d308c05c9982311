/*
 * Result dialogs for an elf's growth. OnShowView stores the arguments and finds the elf by its key
 * in the player's map, and each dialog's Refresh, called from Start, fetches the record through
 * Shown and fills the texts. The state before the growth is not handed over: the level and
 * awakening results subtract upValue from the record as it stands, so the growth must already have
 * been applied to the player's data when the dialog opens. RefreshBase draws what all three share,
 * and RefreshAttribute adds the attribute rows.
 */
#include "system/Nursery/ElfGrowUp.h"

#include "cfg_msg/fairy.pb.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/Value.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComWidget/GradeShow.h"
#include "system/ComWidget/PropertyWidget.h"
#include "system/Data/GameData.h"
#include "util/tavu/qz.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
std::string Lv(std::int64_t level) { return "Lv." + IntegerText(level); }
// Stages count from 0 while the numerals start at 1, so stage 0 is shown with the numeral for 1
// and stage 2 with the numeral for 3.
std::string AwakenText(std::int64_t stage) { return "觉醒" + qz::ToRomanNumber(stage + 1); }
}  // namespace

// ---------------------------------------------------------------------------
// ElfGrowUpBase

void ElfGrowUpBase::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("img_elf", img_elf);
    b.Element("text_name", text_name);
    // The binder fills plain pointers, so locals receive the two badges and the members then hold
    // them as bound references.
    OstrelLvUpDialog::GradeShow* before = nullptr;
    OstrelLvUpDialog::GradeShow* after = nullptr;
    b.Script("ctl_before", before, Tavu::BinderKind::ScriptController);
    b.Script("ctl_after", after, Tavu::BinderKind::ScriptController);
    ctl_before = Tavu::BoundRef<OstrelLvUpDialog::GradeShow>(before);
    ctl_after = Tavu::BoundRef<OstrelLvUpDialog::GradeShow>(after);
}

void ElfGrowUpBase::OnShowView(const ViewArgs& args) {
    // A reopening by the chain brings no Args; shown_ then keeps the previous ones, and the elf is
    // looked up again from the same key.
    if (const Args* a = args.As<Args>()) shown_ = *a;
    showType = shown_.showType;
    ElfInfo* elf = nullptr;
    if (GameData::Player)
        if (auto it = GameData::Player->ElfDic.find(shown_.elfKey); it != GameData::Player->ElfDic.end())
            elf = it->second.get();
    // Emptied first, so that a key missing from the map does not leave the previously shown elf in
    // place.
    elfInfo = ElfRef();
    if (elf) elfInfo = elf;
    upValue = shown_.upValue;
}

// A record without its fairy row counts as missing too, which lets ElfGrowUpEvolution::Refresh
// read Cfg without a check of its own.
ElfInfo* ElfGrowUpBase::Shown() {
    ElfInfo* elf = elfInfo.get();
    if (elf && elf->Cfg) return elf;
    LogError(std::string(ClassName()) + ".Refresh: the elf of key", std::int64_t(shown_.elfKey),
             elf ? "has no fairy row; nothing shown" : "is not in the elf map; nothing shown");
    // Badges without texts; the rows keep their empty layout.
    if (auto* badge = ctl_before.get()) badge->GradeShowInit(std::nullopt, std::nullopt, std::nullopt);
    if (auto* badge = ctl_after.get()) badge->GradeShowInit(std::nullopt, std::nullopt, std::nullopt);
    return nullptr;
}

void ElfGrowUpBase::RefreshBase(const std::optional<std::string>& before, const std::optional<std::string>& after,
                                const std::optional<std::string>& beforeEx, const std::optional<std::string>& afterEx) {
    const ElfInfo* elf = elfInfo.get();
    if (elf && elf->Cfg) {
        set_text(text_name.get(), elf->Cfg->name());
        set_image_add_png(img_elf.get(), elf->Cfg->body_pic());
    }
    // The Ex text goes in the middle and the main text last, the reverse of this method's own
    // parameter order.
    if (auto* badge = ctl_before.get()) badge->GradeShowInit(std::nullopt, beforeEx, before);
    if (auto* badge = ctl_after.get()) badge->GradeShowInit(std::nullopt, afterEx, after);
}

// ---------------------------------------------------------------------------
// ElfGrowUpAttribute

void ElfGrowUpAttribute::DeclareOutlets(Tavu::OutletBinder& b) {
    ElfGrowUpBase::DeclareOutlets(b);
    b.Script("ctl_metallurgy", ctl_metallurgy, Tavu::BinderKind::ScriptController);
    b.Script("ctl_cultivate", ctl_cultivate, Tavu::BinderKind::ScriptController);
    b.Script("ctl_gather", ctl_gather, Tavu::BinderKind::ScriptController);
    b.Script("ctl_lucky", ctl_lucky, Tavu::BinderKind::ScriptController);
}

void ElfGrowUpAttribute::Awake() {
    ElfGrowUpBase::Awake();
    // The order is that of the attribute ids, because RefreshAttribute takes index + 1 as the id;
    // moving an entry would put one attribute's numbers in another's row. The outlets must be
    // bound by now, as the pointers are copied here.
    AttributeRows = {Tavu::BoundRef<PropertyWidget>(ctl_gather), Tavu::BoundRef<PropertyWidget>(ctl_cultivate),
                     Tavu::BoundRef<PropertyWidget>(ctl_metallurgy), Tavu::BoundRef<PropertyWidget>(ctl_lucky)};
}

void ElfGrowUpAttribute::RefreshAttribute(std::optional<std::int64_t> beforeLevel,
                                          std::optional<std::int64_t> beforeAwakenStage,
                                          std::optional<std::int64_t> beforeEffortValue, const std::string& before,
                                          const std::string& after) {
    RefreshBase(before, after, std::nullopt, std::nullopt);
    const ElfInfo* elf = elfInfo.get();
    if (!elf) return;
    const ElfInfo::PropertyArgs then{beforeLevel, beforeAwakenStage, beforeEffortValue, std::nullopt};
    for (std::size_t i = 0; i < AttributeRows.size(); ++i) {
        const auto attribute = static_cast<std::int64_t>(i) + 1;
        // Both values are whole numbers as shown, so the value now minus the gain is exactly the
        // former number: 40 before and 46 now gives the row 46 and 6.
        const std::int64_t was = elf->ElfPanelShowProperty(attribute, then);
        const std::int64_t now = elf->ElfPanelShowProperty(attribute);
        if (PropertyWidget* row = AttributeRows[i].get()) row->PropertyWidgetInit(attribute, now, now - was);
    }
}

// ---------------------------------------------------------------------------
// The three results

void ElfGrowUpLevel::Refresh() {
    const ElfInfo* elf = Shown();
    if (!elf) return;
    // For an elf now at level 25 that rose by 10, this gives 15, and the badges read Lv.15 and
    // Lv.25.
    const std::int64_t was = elf->Level - upValue;
    RefreshAttribute(was, std::nullopt, std::nullopt, Lv(was), Lv(elf->Level));
    Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kSound));
}

void ElfGrowUpAwaken::Refresh() {
    const ElfInfo* elf = Shown();
    if (!elf) return;
    const std::int64_t was = elf->AwakenStage - upValue;
    RefreshAttribute(std::nullopt, was, std::nullopt, AwakenText(was), AwakenText(elf->AwakenStage));
}

// The same level against the new form's starting level and its new maximum.
void ElfGrowUpEvolution::Refresh() {
    const ElfInfo* elf = Shown();
    if (!elf) return;
    // Both limits come from the row the record has now, and the level is the same on both sides.
    // At level 30, with a starting level of 30 and a maximum of 50, the badges get Lv.30 with /30
    // and Lv.30 with /50. upValue plays no part.
    RefreshBase("/" + IntegerText(elf->Cfg->initlvl()), "/" + IntegerText(elf->Cfg->maxlvl()), Lv(elf->Level),
                Lv(elf->Level));
}

LAYER_REGISTER_CLASS(ElfGrowUpLevel);
LAYER_REGISTER_CLASS(ElfGrowUpAwaken);
LAYER_REGISTER_CLASS(ElfGrowUpEvolution);

LAYER_MODULE("system/Nursery/ElfGrowUp", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
