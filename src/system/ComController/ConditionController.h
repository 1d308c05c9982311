// The condition service: one condition object per row of the condition table,
// built once; callers ask GetCond(id).Desc(value, param) for a display text.
// It only builds texts and never tests whether a condition is met.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "prepare_require/Base/Single.h"
#include "system/ComController/BaseCond.h"

namespace layer {

class ConditionController : public Single<ConditionController> {
    LAYER_CLASS(ConditionController)

public:
    // Builds Condition from every condition row in table order.
    ConditionController();

    // The condition object of that id; stops the call when there is none.
    [[nodiscard]] const BaseCond& GetCond(std::int64_t id) const;

    std::map<std::int32_t, std::unique_ptr<BaseCond>> Condition;
};

}  // namespace layer
