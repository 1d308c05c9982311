// A formula with the material rows of one of its recipes: the selection
// dialog shows the highlighted formula's recipe in use with held and
// required counts, the research success dialog an old and a new recipe with
// required counts alone.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/Tavu/Binders.h"
#include "host/Tavu/GameObject.h"
#include "prepare_require/class.h"

namespace layer {

class FormulaInfo;
class FormulaMatReqItem;
class FormulaShowWithProQua;

class FormulaDetail : public Object {
    LAYER_CLASS(FormulaDetail)
public:
    Tavu::Ref<Tavu::GameObject> rt_select;
    Tavu::Ref<Tavu::GameObject> rt_unselect;
    FormulaShowWithProQua* script_formula = nullptr;
    Tavu::Ref<Tavu::Transform> group_materials;
    std::vector<Tavu::BoundRef<FormulaMatReqItem>> materialItems;  // in child order

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // The recipe of that id, else the one in use; isFormula as the rows take it.
    void Refresh(const FormulaInfo* formula, std::optional<std::int64_t> refiningUid = std::nullopt,
                 std::optional<bool> isFormula = std::nullopt);
};

}  // namespace layer
