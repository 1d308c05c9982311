/*
 * Shows one formula together with the material rows of one recipe. Awake collects the rows that
 * already exist under group_materials, and Refresh then reuses them for each formula without
 * creating or removing any. Awake therefore has to run before Refresh for materials to appear.
 */
#include "system/Metallurgy/Item/FormulaDetail.h"

#include "cfg_msg/formula.pb.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/FormulaInfo.h"
#include "system/ClientDataStruct/GoodsInfo.h"
#include "system/Metallurgy/Dialog/FormulaSelectDialog.h"
#include "system/Metallurgy/Item/FormulaItem.h"
#include "util/tavu/VeltaraTool.h"

namespace layer {

namespace {
void SetShown(const Tavu::Ref<Tavu::GameObject>& node, bool shown) {
    if (Tavu::GameObject* g = node.get()) g->SetActive(shown);
}
}  // namespace

void FormulaDetail::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("rt_select", rt_select);
    b.Node("rt_unselect", rt_unselect);
    b.Script("rt_select/script_formula", script_formula, Tavu::BinderKind::ViewEnvoy);
    b.Node("rt_select/group_materials", group_materials);
}

// Makes one entry per child, in child order; Refresh skips an entry that resolves to nothing, so
// the other rows keep their index.
void FormulaDetail::Awake() {
    materialItems.clear();
    if (!group_materials) return;
    for (int i = 0; i < group_materials->childCount(); ++i)
        materialItems.emplace_back(Tavu::BoundOn<FormulaMatReqItem>(group_materials->GetChild(i)->gameObject()));
}

void FormulaDetail::Refresh(const FormulaInfo* formula, std::optional<std::int64_t> refiningUid,
                            std::optional<bool> isFormula) {
    // Exactly one of the two nodes is visible. The rows lie under rt_select, so without a formula
    // they are hidden and need no clearing.
    SetShown(rt_select, formula != nullptr);
    SetShown(rt_unselect, formula == nullptr);
    if (!formula) return;
    const FormulaInfo::Refining* recipe = nullptr;
    // A given id must match a recipe of this formula: an unknown id ends in the record below and
    // never falls back to the recipe in use. The pointer leads into the formula's own data and is
    // not kept after the call.
    if (refiningUid) {
        if (formula->refinings)
            if (auto found = formula->refinings->find(*refiningUid); found != formula->refinings->end())
                recipe = &found->second;
    } else {
        recipe = formula->UseRefining();
    }
    if (!recipe) {
        LogError("FormulaDetail.Refresh: formula", formula->cfg ? formula->cfg->id() : 0, "has no recipe",
                 refiningUid.value_or(formula->useRefiningUID));
        // No rows of another recipe stay beside this formula.
        for (const auto& item : materialItems)
            if (FormulaMatReqItem* row = item.get()) row->FormulaMatItemInit(nullptr, 0, isFormula);
        return;
    }
    if (script_formula) script_formula->FormulaShowWithProQuaInit(formula, recipe);
    // The map is ordered by item id: the rows come in ascending id.
    const std::vector<std::unique_ptr<GoodsInfo>> materials = VeltaraTool::ItemTableToArray(recipe->materials);
    // Runs over the rows, not the materials, so leftovers from a longer recipe are cleared. With 5
    // rows and 3 materials, rows 0 to 2 are filled and rows 3 and 4 emptied; materials beyond the
    // last row are not shown.
    for (std::size_t i = 0; i < materialItems.size(); ++i) {
        FormulaMatReqItem* row = materialItems[i].get();
        if (!row) continue;
        if (i < materials.size())
            row->FormulaMatItemInit(materials[i]->itemCfg, materials[i]->num, isFormula);
        else
            row->FormulaMatItemInit(nullptr, 0, isFormula);
    }
}

LAYER_REGISTER_CLASS(FormulaDetail);

LAYER_MODULE("system/Metallurgy/Item/FormulaDetail", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
